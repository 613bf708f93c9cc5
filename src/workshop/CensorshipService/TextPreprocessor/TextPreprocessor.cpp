#include "workshop/CensorshipService/TextPreprocessor/TextPreprocessor.h"

#include <stdexcept>
#include <unicode/translit.h>
#include <unicode/unistr.h>

/// An ICU transliterator made once; ICU's are not safe to share between threads, and the game checks on one.
class TextFolding {
public:
    explicit TextFolding(const char* id) {
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(
            icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !transliterator)
            throw std::runtime_error(std::string("the text folding \"") + id + "\" is missing: " + u_errorName(status));
    }

    std::string Apply(std::string_view text) const {
        icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
        transliterator->transliterate(unicode);
        std::string result;
        unicode.toUTF8String(result);
        return result;
    }

private:
    std::unique_ptr<icu::Transliterator> transliterator;
};

std::shared_ptr<TextPreprocessor> TextPreprocessor::SetNext(std::shared_ptr<TextPreprocessor> next) {
    Next = next;
    return next;
}

std::string TextPreprocessor::Process(std::string_view text) const {
    std::string result = OnProcessText(text);
    return Next ? Next->Process(result) : result;
}

TextFoldingPreprocessor::TextFoldingPreprocessor(const char* id) : folding(std::make_unique<TextFolding>(id)) {}
TextFoldingPreprocessor::~TextFoldingPreprocessor() = default;

std::string TextFoldingPreprocessor::OnProcessText(std::string_view text) const {
    return folding->Apply(text);
}

// Only the full-width block and the ideographic space: the library's own rule would also narrow every katakana.
ToDBC::ToDBC() : TextFoldingPreprocessor("[\\u3000\\uFF01-\\uFF5E] Fullwidth-Halfwidth") {}

ToSimplifiedChinese::ToSimplifiedChinese() : TextFoldingPreprocessor("Traditional-Simplified") {}
