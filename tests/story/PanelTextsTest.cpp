/*
 * Checks that the labels under a panel follow the locale through a lookup, while text set by code
 * is left alone. The same tree is localized in English, Chinese and English again, so the later
 * passes must work from each label's source text and not from what it shows by then.
 */
#include "story/ui/PanelTexts.h"

#include "engine/EngineTest.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <map>

namespace {

struct PanelTextsTest : EngineTest {
    engine::Label& label(engine::GameObject& parent, const char* name, const char* text) {
        auto& object = engine::GameObject::Create(name, parent);
        object.AddComponent<engine::RectTransform>();
        auto& made = object.AddComponent<engine::Label>();
        // Written straight to the field as the source text; SetText is kept for the later rewrite
        // by code.
        made.text = text;
        return made;
    }
    // The lookup refers to the map without copying it, so the map must outlive it. A missing key
    // gives no value, an empty record gives an empty string, and both must leave the source text
    // showing.
    PanelTexts::Lookup in(const std::map<std::string, std::string>& document) {
        return [&document](const std::string& key) -> std::optional<std::string> {
            auto found = document.find(key);
            return found == document.end() ? std::nullopt : std::optional(found->second);
        };
    }
};

} // namespace

TEST_F(PanelTextsTest, LabelsFollowTheLocaleUntilCodeRewritesThem) {
    const std::map<std::string, std::string> english{{"是", "Yes"}, {"确认", "OK"}, {"未译", ""}};
    const std::map<std::string, std::string> chinese{{"是", "是"}, {"确认", "确认"}};
    auto& root = engine::GameObject::Create("Panel");
    root.AddComponent<engine::RectTransform>();
    auto& yes = label(root, "Yes", "是");
    auto& hidden = label(root, "Hidden", "确认");
    hidden.GetGameObject().SetActive(false);
    auto& counter = label(root, "Counter", "是");
    auto& untranslated = label(root, "Untranslated", "未译");
    auto& unknown = label(root, "Unknown", "没有这条");

    PanelTexts::Localize(root, in(english));
    EXPECT_EQ(yes.text, "Yes");
    EXPECT_EQ(hidden.text, "OK") << "a hidden label is shown later in the same locale";
    EXPECT_EQ(untranslated.text, "未译") << "an empty record shows the source text";
    EXPECT_EQ(unknown.text, "没有这条");

    counter.SetText("7 left");
    // The first label reads "Yes" by now, which is no key in the Chinese map, so it can return to
    // its Chinese text only through the source remembered from the first pass.
    PanelTexts::Localize(root, in(chinese));
    EXPECT_EQ(yes.text, "是");
    EXPECT_EQ(hidden.text, "确认");
    EXPECT_EQ(counter.text, "7 left") << "code's text is never replaced by the template's";
    PanelTexts::Localize(root, in(english));
    EXPECT_EQ(counter.text, "7 left");
    EXPECT_EQ(yes.text, "Yes");
}
