#include "engine/widgets/CanvasGroup.h"

#include "engine/assets/FieldReaders.h"

namespace engine {

VRELLIN_COMPONENT(CanvasGroup) {
    VRELLIN_FIELD(alpha);
    VRELLIN_FIELD(interactable);
    VRELLIN_FIELD(blocksRaycasts);
    VRELLIN_FIELD(ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        bool stop = false;
        for (auto* group : at->GetComponents<CanvasGroup>()) {
            if (!group->Enabled())
                continue;
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return effect;
}

} // namespace engine
