#pragma once

#include "engine/render/Rect.h"

#include <string>
#include <string_view>

namespace engine {

/// The system's clipboard. The host hands in its own at start-up, and tests a fake; SDL's serves until then.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    /// Empty when the clipboard holds no text.
    virtual std::string GetText() = 0;
    virtual void SetText(std::string_view text) = 0;

    static IClipboard& Current();
    /// Null brings SDL's back. The clipboard is not owned.
    static void Install(IClipboard* clipboard);
};

/// The system's text input and input method, on while a text field has the caret.
class ITextInputHost {
public:
    virtual ~ITextInputHost() = default;
    /// `area` is the field's rectangle in canvas units, where the input method may show its candidates.
    virtual void StartTextInput(const Rect& area) = 0;
    virtual void StopTextInput() = 0;

    static ITextInputHost& Current();
    /// Null brings SDL's back. The host is not owned.
    static void Install(ITextInputHost* host);
};

} // namespace engine
