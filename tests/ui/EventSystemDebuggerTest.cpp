/*
 * Points the mouse at a small scene and checks which object path the debugger notes at its one
 * second samples. The debug flag lives in the shared TmpData, so TearDown resets it.
 */
#include "UITest.h"

#include "ui/EventSystemDebugger.h"

#include "state/TmpData.h"

namespace {

class EventSystemDebuggerTest : public UITest {
protected:
    void TearDown() override {
        TmpData::Reset();
        UITest::TearDown();
    }
    EventSystemDebugger& Make() {
        auto& root = Build(R"(<Node name="Debug" transform="RectTransform" anchor="stretch" size="0,0">
  <EventSystemDebugger output="Info"/>
  <Node name="Info" position="-600,0" size="400,200"><Label/></Node>
  <Node name="Start" position="0,0" size="200,100"><Image/><Button/></Node>
</Node>)");
        return *root.GetComponent<EventSystemDebugger>();
    }
    void Point(glm::vec2 at) { Frame({engine::MouseMoved{at}}); }
};

TEST_F(EventSystemDebuggerTest, InDebugModeItNotesWhatThePointerIsOverOnceASecond) {
    // Set before the debugger is made, since with debug mode off it ends up disabled and takes no
    // samples.
    TmpData::Instance().debugMode = true;
    auto& debugger = Make();
    const glm::vec2 start = CenterOf(*debugger.GetGameObject().Find("Start"));
    Point(start);
    EXPECT_EQ(debugger.debugInfo.hoveredPath, "无") << "the first sample comes after a second";
    RunSeconds(1);
    EXPECT_EQ(debugger.debugInfo.hoveredPath, "Debug/Start");
    // The rename tells a kept path from a rebuilt one: a path built anew at the next sample would
    // read Debug/Begin.
    debugger.GetGameObject().Find("Start")->SetName("Begin");
    RunSeconds(1);
    EXPECT_EQ(debugger.debugInfo.hoveredPath, "Debug/Start") << "the same object keeps its noted path";
    // This point lies off the button, so the next sample has to clear the noted path.
    Point({1900, 1000});
    RunSeconds(1);
    EXPECT_EQ(debugger.debugInfo.hoveredPath, "无");
    EXPECT_NE(debugger.output->text.find("悬停: 无"), std::string::npos);
}

TEST_F(EventSystemDebuggerTest, OutsideDebugModeItNeverSamples) {
    auto& debugger = Make();
    Point(CenterOf(*debugger.GetGameObject().Find("Start")));
    RunSeconds(2);
    EXPECT_FALSE(debugger.Enabled());
    EXPECT_EQ(debugger.debugInfo.hoveredPath, "无");
}

} // namespace
