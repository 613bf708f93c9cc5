/*
 * Checks how named actions, loaded from JSON as maps of key names, follow the keys pushed through
 * Input. Frame pushes key changes and runs one frame, after which a test reads the state of the
 * actions or what their events reported. The InputActions object and the typing flag outlive a
 * single test, so TearDown puts both back.
 */
#include "EngineTest.h"

#include "engine/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"

#include <string>
#include <vector>

namespace engine {
namespace {

class InputActionsTest : public EngineTest {
protected:
    InputActionsTest() {
        // Next stands in both maps, so the tests look it up as map/action, while Skip is found by
        // its bare name. Ctrl stands for a modifier that LeftCtrl satisfies.
        actions.Load(R"({"Novel": {"Skip": ["Ctrl", "PadEast"], "Next": ["Space", "MouseLeft"]},
                         "Stage": {"Next": ["Enter"]}})");
    }
    void TearDown() override {
        actions.Clear();
        Input::Instance().typing = false;
        EngineTest::TearDown();
    }
    void Frame(std::vector<InputEvent> events = {}) {
        for (auto& event : events)
            Input::Instance().Push(std::move(event));
        RunFrames(1);
    }

    InputActions& actions = InputActions::Instance();
};

TEST_F(InputActionsTest, AnActionIsPerformedByAnyOfItsKeysAndCancelledWhenTheLastIsLetGo) {
    actions.Enable("Novel");
    InputAction& skip = *actions.Find("Skip");
    std::vector<std::string> heard;
    auto on = skip.performed.Listen([&] { heard.push_back("performed"); });
    auto off = skip.cancelled.Listen([&] { heard.push_back("cancelled"); });

    Frame({KeyChanged{Key::LeftCtrl, true}});
    EXPECT_TRUE(skip.WasPerformedThisFrame());
    Frame({KeyChanged{Key::PadEast, true}});
    EXPECT_FALSE(skip.WasPerformedThisFrame()) << "already held";
    // PadEast is still down, so letting go of Ctrl does not end the action. Four key changes thus
    // give one performed and one cancelled.
    Frame({KeyChanged{Key::LeftCtrl, false}});
    EXPECT_TRUE(skip.IsPressed());
    Frame({KeyChanged{Key::PadEast, false}});
    EXPECT_TRUE(skip.WasCancelledThisFrame());
    EXPECT_EQ(heard, (std::vector<std::string>{"performed", "cancelled"}));
}

TEST_F(InputActionsTest, MapsSwitchOnAndOffByNameAndTypingKeepsKeysToTheField) {
    InputAction& story = *actions.Find("Novel/Next");
    InputAction& scene = *actions.Find("Stage/Next");
    actions.Enable("Stage");
    Frame({KeyChanged{Key::Space, true}, KeyChanged{Key::Enter, true}});
    EXPECT_FALSE(story.IsPressed()) << "its map is off";
    EXPECT_TRUE(scene.WasPerformedThisFrame());

    int cancelled = 0;
    auto counted = scene.cancelled.Listen([&] { ++cancelled; });
    // Enter is still held here, and no frame runs before the check, so Disable itself has to
    // report the cancel.
    actions.Disable("Stage");
    EXPECT_EQ(cancelled, 1) << "a map going off lets go of its actions";
    actions.Enable("Novel");
    // No key change is pushed: Space has been down since the first frame, when its map was off.
    Frame();
    EXPECT_TRUE(story.IsPressed()) << "a key already held counts once the map is on";
    // Lets both keys go, so the Space pushed next is a new press.
    Frame({KeyChanged{Key::Space, false}, KeyChanged{Key::Enter, false}});

    Input::Instance().typing = true;
    Frame({KeyChanged{Key::Space, true}});
    EXPECT_FALSE(story.IsPressed()) << "the space goes to the text field";
    Frame({KeyChanged{Key::MouseLeft, true}});
    EXPECT_TRUE(story.IsPressed()) << "the mouse still acts";
}

TEST_F(InputActionsTest, AnUnknownKeyNamesItsMapAndAction) {
    actions.Clear();
    try {
        actions.Load(R"({"UI": {"Submit": ["Enter", "Return"]}})");
        // Reached only if Load throws nothing, which must not pass unnoticed.
        FAIL() << "loaded";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(), "UI/Submit: no key \"Return\"");
    }
    // An unknown name gives null and does not throw, so a caller has to check before using the
    // result.
    EXPECT_EQ(actions.Find("Missing"), nullptr);
}

} // namespace
} // namespace engine
