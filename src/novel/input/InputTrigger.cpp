/*
 * Registers the object with the named sampler while the component is enabled, and removes it again
 * on disable.
 */
#include "novel/input/InputTrigger.h"

#include "novel/input/InputService.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"

namespace novel {

VRELLIN_COMPONENT(InputTrigger) {
    VRELLIN_FIELD(sampler);
}

namespace {

// Null when there is no container, no input service or no such sampler; the trigger then does
// nothing.
IInputSampler* findSampler(const std::string& name) {
    auto* services = ServiceContainer::Current();
    auto* input = services ? services->TryGet<IInputService>() : nullptr;
    return input ? input->GetSampler(name) : nullptr;
}

} // namespace

void InputTrigger::OnEnable() {
    if (auto* found = findSampler(sampler))
        found->AddObjectTrigger(GetGameObject());
}

void InputTrigger::OnDisable() {
    if (auto* found = findSampler(sampler))
        found->RemoveObjectTrigger(GetGameObject());
}

} // namespace novel
