/*
 * Chooses between the long-press and the hold-Ctrl hint by the current input mode, asked anew on
 * each call so that the text follows a mode change.
 */
#include "story/input/FastForwardHint.h"

#include "story/input/QKInputManager.h"

#include "state/UIStrings.h"

#include "core/Utils.h"

#include "novel/services/ServiceContainer.h"

namespace Utils {

bool IsTouchInputMode() {
    auto* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<QKInputManager>() : nullptr;
    return input ? input->GetInputMode() == InputMode::Touch : IsTouchPlatform();
}

std::string GetFastForwardHintText() {
    return IsTouchInputMode() ? UIStrings::长按空白处加速提示 : UIStrings::按住Ctrl加速提示;
}

} // namespace Utils
