#include "story/services/QKTextManager.h"

#include "novel/text/ManagedText.h"

#include "engine/assets/Catalogue.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

novel::ManagedTextDocument Document(const std::string& name) {
    auto text = engine::Catalogue::Instance().ReadText(name);
    return text ? QKTextManager::ParseDocument(*text) : novel::ManagedTextDocument{};
}

/// Ideographs, CJK punctuation and full-width forms.
bool HoldsChinese(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 3 && i + 2 < text.size()) {
            const char32_t c = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
                return true;
        }
        i += length;
    }
    return false;
}

/// What a translation must keep: placeholders, icons, line breaks.
std::multiset<std::string> Marks(const std::string& text) {
    static const std::regex mark(R"(\{\d+[^}]*\}|<sprite=\d+>|<br>|\n)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

} // namespace

// Every text that code shows through a managed field reads the same in Chinese as the code wrote it, and has its
// English, with the same placeholders, icons and line breaks.
TEST(ShownTexts, EveryManagedFieldHasItsRecordInBothLocales) {
    const auto source = Document("Text/UI");
    const auto english = Document("Localization/en/Text/UI");
    // Each language is named in its own words.
    const std::set<std::string> ownWords = {"简体中文", "繁体中文", "日语"};
    const auto& fields = novel::ManagedTextFields::All();
    ASSERT_GT(fields.size(), 300u);
    for (const auto& field : fields) {
        SCOPED_TRACE(field.key);
        EXPECT_EQ(source.Find(field.key), field.source);
        const auto translated = english.Find(field.key);
        ASSERT_TRUE(translated && !translated->empty());
        if (!ownWords.contains(field.key))
            EXPECT_FALSE(HoldsChinese(*translated)) << *translated;
        EXPECT_EQ(Marks(*translated), Marks(field.source)) << *translated;
    }
}
