/*
 * Expands one macro list into the table of keys and text pointers given to the managed-text
 * service and into the reset of those texts, and fills numbered placeholders in a given text.
 */
#include "state/UIStrings.h"

#include "novel/text/ManagedText.h"

namespace {

// The managed-text service refills the table from the document "UI" on every locale change.
const novel::ManagedTextFields::Registration registration(UIStrings::Fields());

} // namespace

const std::vector<std::pair<const char*, std::string*>>& UIStrings::Fields() {
#define VRELLIN_UI_STRING_ENTRY(key, text) {#key, &UIStrings::key},
    // Built on the first call, so the registration object above already gets a complete list
    // during static initialisation.
    static const std::vector<std::pair<const char*, std::string*>> fields{VRELLIN_UI_STRINGS(VRELLIN_UI_STRING_ENTRY)};
#undef VRELLIN_UI_STRING_ENTRY
    return fields;
}

void UIStrings::Reset(){
#define VRELLIN_UI_STRING_RESET(key, text) key = text;
    VRELLIN_UI_STRINGS(VRELLIN_UI_STRING_RESET)
#undef VRELLIN_UI_STRING_RESET
}

std::string UIStrings::formatNumbered(const std::string& text, const std::vector<std::string>& arguments) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A colon and what follows it inside the braces are dropped: "{0:D2}" with the argument
        // "7" gives "7", while "{1}" with one argument stays as written.
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            const std::string inside = text.substr(i + 1, close - i - 1);
            const std::string number = inside.substr(0, inside.find(':'));
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
                std::stoul(number) < arguments.size()) {
                result += arguments[std::stoul(number)];
                i = close;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}
