#include "EngineTest.h"

#include "engine/Log.h"

#include <string>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

using TaskTest = EngineTest;

/// Records what a flow did, and that its scope guard ran.
struct Trace {
    std::vector<std::string> steps;
    struct Guard {
        Trace& trace;
        ~Guard() { trace.steps.push_back("unwound"); }
    };
};

Task<int> Answer() {
    co_return 42;
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotYieldButAZeroDelayYieldsOneFrame) {
    Trace trace;
    auto flow = [](Trace& trace) -> Task<> {
        trace.steps.push_back(std::to_string(co_await Answer()));
        co_await Delay(0s);
        trace.steps.push_back("after delay");
    }(trace);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"42"}));
    RunFrames();
    EXPECT_TRUE(flow.IsDone());
    EXPECT_EQ(trace.steps.back(), "after delay");
}

} // namespace
