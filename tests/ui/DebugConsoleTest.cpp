/*
 * Plays one session at the debug console: the toggle key opens it, a typed line is sent with
 * Enter, and the echo, the command's log and its answer are looked up among the shown lines. The
 * greet command sits in the shared Console and debug mode in the shared TmpData, so TearDown puts
 * both back.
 */
#include "UITest.h"

#include "ui/DebugConsoleUI.h"

#include "state/TmpData.h"

#include "engine/Log.h"
#include "engine/io/Console.h"

#include <algorithm>

namespace {

class DebugConsoleTest : public UITest {
protected:
    DebugConsoleTest() {
        // The words are the arguments without the command's own name: for "greet 汤", words[0] is
        // 汤. With no argument the span is empty and is not indexed.
        engine::Console::Instance().Register("greet", "Says hello", [](std::span<const std::string> words) {
            engine::Log::Info("[greet] hello {}", words.empty() ? "" : words[0]);
            return std::string("greeted");
        });
    }
    void TearDown() override {
        engine::Console::Instance().Unregister("greet");
        TmpData::Reset();
        UITest::TearDown();
    }
    bool Shows(const DebugConsoleUI& console, const std::string& line) {
        return std::ranges::find(console.Lines(), line) != console.Lines().end();
    }
};

TEST_F(DebugConsoleTest, TheKeyOpensTheConsoleOnlyInDebugModeAndALineRunsItsCommand) {
    auto& console = Load<DebugConsoleUI>("DebugConsoleUI");
    Key(DebugConsoleUI::ToggleKey);
    RunSeconds(0.2);
    EXPECT_FALSE(console.Visible()) << "outside debug mode the key does nothing";

    TmpData::Instance().debugMode = true;
    Key(DebugConsoleUI::ToggleKey);
    RunSeconds(0.2);
    ASSERT_TRUE(console.Visible());
    EXPECT_EQ(engine::EventSystem::Instance().Selected(), &console.input->GetGameObject()) << "ready to type";
    console.input->SetText("greet 汤");
    Key(engine::Key::Enter);
    EXPECT_TRUE(Shows(console, "> greet 汤"));
    EXPECT_TRUE(Shows(console, "[greet] hello 汤"));
    EXPECT_TRUE(Shows(console, "greeted"));
    EXPECT_EQ(console.input->Text(), "");
    console.Submit("nosuch");
    EXPECT_NE(console.output->text.find("nosuch"), std::string::npos) << "an unknown command answers with its name";

    Key(DebugConsoleUI::ToggleKey);
    RunSeconds(0.2);
    EXPECT_FALSE(console.Visible());
}

} // namespace
