/*
 * Clicks single characters of a label with link tags and checks which actions follow. A link's id
 * is looked up in the handler's list, and each matching item either opens a web address, which the
 * fake dialogs record, or calls a component method, which the listener records.
 */
#include "BrowserDialogs.h"
#include "UITest.h"

#include "ui/LinkTextHandler.h"

#include "state/Dialogs.h"
#include "state/GlobalBehavior.h"

#include "engine/Errors.h"
#include "engine/assets/Reflection.h"
#include "engine/widgets/Label.h"

namespace {

/// Writes down the objects whose links it was told about.
class LinkListener : public engine::Component {
public:
    void Heard(engine::GameObject& from) { heard.push_back(from.Name()); }
    std::vector<std::string> heard;
};

// Registering the class and its method by name is what lets the XML below use the LinkListener tag
// and call "LinkListener.Heard".
VRELLIN_COMPONENT(LinkListener) {
    VRELLIN_METHOD(Heard);
}

class LinkTextHandlerTest : public UITest {
protected:
    LinkTextHandlerTest() {
        root = &engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
        RunFrames(1);
        // The fixture owns the dialogs; the root is only given their address. They are set after
        // the first frame, so they replace whatever was there by then.
        root->dialogs = &dialogs;
    }

    /// Clicks the middle of the character at `index` of the label.
    void ClickCharacter(engine::Label& label, std::size_t index) {
        // The cell centre is added straight to the world corner, which holds as long as the label
        // is neither scaled nor rotated.
        const auto corner = label.GetComponent<engine::RectTransform>()->WorldBounds().min;
        const glm::vec2 at = corner + label.Layout().characters.at(index).cell.Center();
        Frame({engine::MouseMoved{at}, engine::KeyChanged{engine::Key::MouseLeft, true}});
        Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});
    }

    BrowserDialogs dialogs;
    GlobalBehavior* root = nullptr;
};

TEST_F(LinkTextHandlerTest, EveryItemOfTheClickedLinkActsInListOrder) {
    // The tags are escaped because they sit inside an XML attribute. They take no character index,
    // so 0 is plain text, 2 and 3 belong to site, and 5 and 6 to help. The id site is listed
    // twice, and one click must run both items.
    auto& stage = Build(R"(<Node name="Stage" transform="RectTransform">
  <Canvas/>
  <LinkListener/>
  <Node name="Notice" anchor="center" size="1200,200">
    <Label text="请看&lt;link=site&gt;官网&lt;/link&gt;或&lt;link=help&gt;帮助&lt;/link&gt;" style="Title"/>
    <LinkTextHandler links="site=web:https://example.org/news; site=LinkListener.Heard; help=web:https://example.org/help"/>
  </Node>
</Node>)");
    auto& label = *stage.Find("Notice")->GetComponent<engine::Label>();
    auto& listener = *stage.GetComponent<LinkListener>();

    ClickCharacter(label, 0);
    EXPECT_TRUE(dialogs.opened.empty()) << "plain text is no link";
    EXPECT_TRUE(listener.heard.empty());

    ClickCharacter(label, 3);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"https://example.org/news"});
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Notice"});

    ClickCharacter(label, 5);
    EXPECT_EQ(dialogs.opened.back(), "https://example.org/help");
    // The help link has no listener item, so the count stays at one from the click before.
    EXPECT_EQ(listener.heard.size(), 1u);
}

// The item has an action but no "id=" in front, and this already fails while the tree is built,
// not at the first click.
TEST_F(LinkTextHandlerTest, ALinkItemWithoutItsIdIsRefusedWhenLoaded) {
    EXPECT_THROW(Build(R"(<Node name="Bad" transform="RectTransform">
  <Label text="x"/>
  <LinkTextHandler links="web:https://example.org"/>
</Node>)"),
                 engine::AssetError);
}

} // namespace
