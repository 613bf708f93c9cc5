/*
 * Wraps tasks with progress text and steps frames by hand, checking what lands in a ProgressInfo
 * shared between the test and the wrapper. While a task runs, the text shows elapsed whole
 * seconds; success replaces it with a completion text and failure leaves it alone. The last test
 * covers a separate helper that hands out pooled waits by rounded milliseconds.
 */
#include "core/Extensions/TaskProgressExtension.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

using namespace std::chrono_literals;

namespace {

using TaskProgressTest = EngineTest;

engine::Task<int> Work(std::chrono::milliseconds duration, bool fail) {
    co_await engine::Delay(duration);
    if (fail)
        throw std::runtime_error("the service did not answer");
    co_return 7;
}

TEST_F(TaskProgressTest, ReportsTheTimeTakenThenCompletion) {
    auto info = std::make_shared<ProgressInfo>();
    auto watched = TaskProgressExtension::WithProgressInfo(Work(2500ms, false), info);
    std::vector<std::string> messages;
    for (int frame = 0; frame < 200 && !watched.IsDone(); ++frame) {
        RunFrames();
        // Only changes are recorded, so a text that stands for many frames appears once. A 2500 ms
        // task passes the marks at 1 s and 2 s, giving four texts with the empty start and the
        // completion.
        if (messages.empty() || messages.back() != info->Message)
            messages.push_back(info->Message);
    }
    ASSERT_TRUE(watched.IsDone());
    EXPECT_EQ(messages, (std::vector<std::string>{"", "正在处理...（已耗时: 1.0s）", "正在处理...（已耗时: 2.0s）",
                                                  "正在处理...：完成！"}));
}

TEST_F(TaskProgressTest, AFailedTaskPassesItsErrorOnWithoutCompletion) {
    auto info = std::make_shared<ProgressInfo>();
    auto watched = TaskProgressExtension::WithProgressInfo(Work(500ms, true), info, "上传");
    RunFrames(120);
    ASSERT_TRUE(watched.IsFaulted());
    // The task throws at 500 ms, before the first whole second, so no elapsed time was ever
    // written.
    EXPECT_EQ(info->Message, "");
    auto done = TaskProgressExtension::WithProgressInfo(engine::FromResult(1), info, "上传");
    EXPECT_TRUE(done.IsDone());
    EXPECT_EQ(info->Message, "上传：完成！");
    engine::LogCapture quiet;
    // The capture has to exist before the faulted task is dropped, so that anything logged at that
    // moment lands in it.
    watched = {};
}

} // namespace

#include "core/Extensions/RoutineExtension.h"

namespace {

TEST(RoutineExtension, SharesOneWaitPerWholeMillisecondRoundingHalvesToEven) {
    // 0.5 ms goes to 0 and 2.5 ms to 2, while 1.5 ms goes up to 2: halves move to the even
    // neighbour.
    for (auto [seconds, milliseconds] : {std::pair{0.0005f, 0}, {0.0015f, 2}, {0.0025f, 2}, {1.25f, 1250}})
        EXPECT_EQ(RoutineExtension::GetPooledSecondsWait(seconds).count(), milliseconds) << seconds;
    // Addresses are compared, since the point is that equal rounded times share one object and not
    // merely an equal count.
    EXPECT_EQ(&RoutineExtension::GetPooledSecondsWait(0.0005f), &RoutineExtension::GetPooledSecondsWait(0));
    EXPECT_EQ(&RoutineExtension::GetPooledSecondsWait(0.002f), &RoutineExtension::GetPooledSecondsWait(0.0015f));
}

} // namespace
