/*
 * Works out how visible, usable and ray-blocking an object is by walking from it up through its
 * parents and folding in each enabled group on the way.
 */
#include "engine/widgets/CanvasGroup.h"

#include "engine/assets/FieldReaders.h"
#include "engine/scene/ComponentCast.h"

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
        ForEachComponentOf<CanvasGroup>(*at, [&effect, &stop](const CanvasGroup& group) {
            if (!group.Enabled())
                return;
            effect.alpha *= group.alpha;
            effect.interactable = effect.interactable && group.interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group.blocksRaycasts;
            // The walk stops only once this whole object is read; until then alphas multiply, so
            // 0.5 under 0.5 gives 0.25.
            stop = stop || group.ignoreParentGroups;
        });
        if (stop)
            break;
    }
    return effect;
}

} // namespace engine
