/*
 * Tests how the game's services start and how stopping the game ends flows that still wait. Both
 * tests start coroutines and then drive them with `RunFrames`, so the number of frames decides how
 * far a flow has come. The first test looks at the order of the services and at the global record
 * they leave; the second watches a shared object that only a waiting flow owns.
 */
#include "app/Boot.h"

#include "platform/PlatformManager.h"
#include "state/GlobalData.h"
#include "state/GlobalDataManager.h"
#include "state/InventoryGrowthService.h"
#include "story/camera/QKCameraManager.h"
#include "workshop/CensorshipService/CensorshipService.h"

#include "novel/input/InputService.h"
#include "novel/state/StateManager.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The index of the first service that is a `Service`, or -1 when there is none. The test takes the
// index as the order of making.
template <typename Service>
std::ptrdiff_t MadeAt(const std::vector<novel::IService*>& made) {
    const auto found = std::ranges::find_if(made, [](novel::IService* s) { return dynamic_cast<Service*>(s); });
    return found == made.end() ? -1 : found - made.begin();
}

// Turns an exception into a test failure and leaves `result` empty. Both references must outlive
// the task, so the test declares their targets before it.
engine::Task<> Start(novel::ServiceContainer& services, std::optional<PlatformInitializeResult>& result) {
    try {
        result = co_await app::StartServices(services);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

/// A flow that, like a tune fading out and then streamed on, waits for a long tween, then for one frame after
/// another, and holds `held` meanwhile.
engine::Task<> WaitForever(std::shared_ptr<int> held) {
    // Kept in the coroutine's frame, so the tween's lambdas can refer to it for as long as the
    // flow is suspended.
    float volume = 1;
    co_await engine::Tweens::To<float>([&] { return volume; }, [&](float value) { volume = value; }, 0.f,
                                       std::chrono::hours(1));
    // Never returns, so `held` is released only when the flow itself is destroyed.
    for (;;)
        co_await engine::NextFrame();
}

} // namespace

TEST_F(EngineTest, TheGameServicesStartInOrderAndLeaveARecord) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto home = fs::temp_directory_path() / ("vrellin-boot-" + std::to_string(::getpid()));
    // Starts without a record, so the one found later must come from starting the services.
    GlobalData::SetInstance(nullptr);
    {
        engine::LogCapture log;
        novel::ServiceContainer services;
        app::AddGameServices(services, {.home = home, .platform = "null", .tables = {}, .reviewPageUrl = {}});
        std::optional<PlatformInitializeResult> platformResult;
        auto started = Start(services, platformResult);
        RunFrames(30);
        EXPECT_FALSE(started.IsDone()) << "the platform waits a second before the state loads";
        // The first 30 frames fall short of the platform's wait; 70 in all are enough to pass it
        // and finish.
        RunFrames(40);
        ASSERT_TRUE(started.IsDone());
        ASSERT_TRUE(platformResult);
        EXPECT_TRUE(platformResult->success);

        const auto made = services.GetAll<novel::IService>();
        const auto camera = MadeAt<QKCameraManager>(made);
        const auto platform = MadeAt<PlatformManager>(made);
        const auto record = MadeAt<GlobalDataManager>(made);
        const auto tables = MadeAt<GlobalDB>(made);
        const auto growth = MadeAt<InventoryGrowthService>(made);
        // Checked first because a missing service has index -1, which would satisfy a "less than"
        // check below.
        for (auto at : {camera, platform, record, tables, growth})
            EXPECT_GE(at, 0);
        EXPECT_LT(record, platform) << "the platform is made with the record's manager";
        EXPECT_LT(platform, tables);
        EXPECT_LT(camera, tables);
        EXPECT_LT(tables, growth) << "the growth service is made with the tables";

        ASSERT_NE(GlobalData::Instance(), nullptr);
        EXPECT_EQ(InventoryGrowthService::Instance(), &services.Get<InventoryGrowthService>());
        EXPECT_TRUE(services.Get<novel::IInputService>().ProcessInput());
        EXPECT_NE(services.Get<CensorshipService>().EasySensitiveWordAuditor(), nullptr) << "the word list is read";
        // Counted before `DestroyAll`, so it covers starting and use but not shutdown.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        services.DestroyAll();
    }
    EXPECT_EQ(GlobalData::Instance(), nullptr);
    fs::remove_all(home);
}

TEST_F(EngineTest, StoppingTheGameEndsTheFlowsStillWaiting) {
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    // Moving the pointer in leaves the flow as sole owner, so the weak pointer expires exactly
    // when the flow lets go.
    WaitForever(std::move(held)).Forget();
    RunFrames(3);
    // Shows that the flow is still waiting; had it ended already, the check after `StopGame` would
    // prove nothing.
    ASSERT_FALSE(watched.expired());
    app::StopGame();
    EXPECT_TRUE(watched.expired())
        << "a flow waiting for a tween, then for frames, kept what it held after the game stopped";
}
