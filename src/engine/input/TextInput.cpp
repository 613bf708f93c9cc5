/*
 * Gives the engine one current clipboard and one text input host, each a pointer that starts at an
 * SDL implementation and that Install can redirect. An installed object has to live until it is
 * replaced.
 */
#include "engine/input/TextInput.h"

#include <SDL.h>

namespace engine {
namespace {

class SdlClipboard : public IClipboard {
public:
    std::string GetText() override {
        char* text = SDL_GetClipboardText();
        // SDL's text is copied before it is freed; null becomes an empty string.
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    void SetText(std::string_view text) override { SDL_SetClipboardText(std::string(text).c_str()); }
};

class SdlTextInputHost : public ITextInputHost {
public:
    // The field's area is not passed on to SDL.
    void StartTextInput(const Rect&) override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }
};

SdlClipboard sdlClipboard;
SdlTextInputHost sdlTextInput;
IClipboard* clipboard = &sdlClipboard;
ITextInputHost* textInput = &sdlTextInput;

} // namespace

IClipboard& IClipboard::Current() {
    return *clipboard;
}

void IClipboard::Install(IClipboard* installed) {
    clipboard = installed ? installed : &sdlClipboard;
}

ITextInputHost& ITextInputHost::Current() {
    return *textInput;
}

void ITextInputHost::Install(ITextInputHost* installed) {
    textInput = installed ? installed : &sdlTextInput;
}

} // namespace engine
