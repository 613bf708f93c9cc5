/*
 * Plays the rewarded-ad, backup-restore, time-sync and system-start flows of GlobalBehavior and
 * Utils against doubles for the ad network, the dialogs and the gateway. The tests set a double's
 * public fields, start a task, step the scheduler in frames of 100 ms, and then read the task's
 * answer and what the doubles counted. The doubles and the root behaviour last for a whole test,
 * so in a test with several phases each phase starts from the fields left by the one before.
 */
#include "StateFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "state/GlobalBehavior.h"
#include "state/PlatformTimeManager.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcData.h"

using namespace std::chrono;

namespace {

/// An ad network whose readiness the test sets.
class ScriptedAds : public IAdProvider {
public:
    bool IsInitialized() const override { return initialized; }
    void InitAdSDK() override { ++initRequests; }
    void PreloadAd() override {}
    void LoadRwardAd(bool) override {}
    void LoadInterstitial(bool) override {}
    void ShowAd(AdType) override { ++shown; }
    AdStateType CheckAdReady(AdType) override { return state; }
    bool IsFinished() override { return true; }
    bool HasReward() override { return reward; }
    std::string GetError(AdType) override { return error; }
    void Purge() override {}

    bool initialized = true;
    AdStateType state = AdStateType::Loaded;
    bool reward = true;
    std::string error;
    int initRequests = 0;
    int shown = 0;
};

/// Answers every question as told; the waiting popup is cancelled by the player after `cancelAfter`.
class ScriptedDialogs : public IGameDialogs {
public:
    // Answers without suspending, so a question costs no frames, and records only the description.
    // The answer stays in force for later questions until a test changes it.
    engine::Task<std::string> ShowConfirm(std::string desc, std::string, std::string, std::string, bool,
                                          bool) override {
        asked.push_back(desc);
        co_return answer;
    }
    engine::Task<> ShowNotify(std::string desc, std::string) override {
        asked.push_back(desc);
        co_return;
    }
    engine::Task<std::string> ShowWaiting(std::string, std::string, bool, engine::CancellationToken token, float,
                                          float) override {
        ++waits;
        // Only a wait that runs its full length reaches the "Cancel" below. The token lets the
        // flow under test end the wait sooner.
        co_await engine::Delay(cancelAfter, token);
        co_return "Cancel";
    }
    void OpenUrl(std::string url) override { opened.push_back(url); }

    std::string answer = "Yes";
    seconds cancelAfter{15};
    std::vector<std::string> asked;
    std::vector<std::string> opened;
    int waits = 0;
};

class AdGateway : public LocalOnlyGateway {
public:
    std::shared_ptr<IAdProvider> GetAdProvider() override { return ads; }
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
};

} // namespace

class RewardAds : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine::Scheduler::Instance().Reset();
        // Replaces the gateway that StateTest::SetUp has just installed, so it has to follow the
        // base call. StateTest::TearDown sets the gateway back to null before this fixture's
        // members go.
        IPlatformGateway::Use(&ads);
        root = &engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
        RunFrames(1);
        root->dialogs = &dialogs;
        root->communityPageUrl = "page";
    }
    // Scene objects and scheduled tasks go first, while the clocks, the record and the gateway
    // that they may use are still installed; the base call then removes those.
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        StateTest::TearDown();
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            frameClock.Advance(milliseconds(100));
            engine::Scheduler::Instance().RunFrame();
        }
    }
    // Wraps the task in a second coroutine that stores its answer, then steps frames until the
    // answer is there or the frames run out. The marker text makes a flow that is stuck differ
    // from each real answer in the comparison. The task and the result pointer are passed as
    // parameters, so they live in the coroutine's own frame.
    std::string Run(engine::Task<std::string> task, int frames = 5) {
        std::optional<std::string> result;
        auto await = [](engine::Task<std::string> running, std::optional<std::string>* out) -> engine::Task<> {
            *out = co_await running;
        };
        auto waiting = await(std::move(task), &result);
        for (int i = 0; i < frames && !result; ++i)
            RunFrames(1);
        return result.value_or("(still running)");
    }

    // An unfinished task reads as false, just like a refusal, so the restore test also checks
    // which question was asked.
    bool RunBool(engine::Task<bool> task) {
        std::optional<bool> result;
        auto await = [](engine::Task<bool> running, std::optional<bool>* out) -> engine::Task<> {
            *out = co_await running;
        };
        auto waiting = await(std::move(task), &result);
        for (int i = 0; i < 5 && !result; ++i)
            RunFrames(1);
        return result.value_or(false);
    }

    AdGateway ads;
    ScriptedDialogs dialogs;
    GlobalBehavior* root = nullptr;
};

TEST_F(RewardAds, ALoadedAdPaysOutAndGrantsTheTopUp) {
    // Read before the flow, so that the check below measures the 16 points gained and not the
    // amount a new game starts with.
    const int stamina = record().TotalSta();
    EXPECT_EQ(Run(Utils::ShowResAddSta(3, false)), "Done");
    EXPECT_EQ(ads.ads->shown, 1);
    EXPECT_EQ(record().TotalSta(), stamina + 16);
    EXPECT_EQ(record().goodQuestionRewardManager->CurrentCount(), 5);
    EXPECT_EQ(record().DailyAdCount, 1);
    EXPECT_TRUE(TmpData::Instance().HasWatchedRewardAdThisSession);
    // The question has to promise the same amounts that the checks above find granted: 16 and 5.
    EXPECT_EQ(dialogs.asked.at(0), "<sprite=0>不足，浏览广告可以获得：<br><sprite=0>x16 <sprite=29>x5");
}

// Walks one root through the outcomes in turn. The order matters, because the answer, the ad state
// and the error carry over until a step changes them.
TEST_F(RewardAds, TheAnswersOfTheFlow) {
    dialogs.answer = "No";
    EXPECT_EQ(Run(Utils::ShowResAddSta(3, false)), "No");
    EXPECT_EQ(ads.ads->shown, 0);

    ads.ads->state = AdStateType::Loading;
    dialogs.answer = "Yes";
    // The ad never leaves Loading, so only the waiting popup can end the flow. 200 frames of 100
    // ms give 20 s, enough for the 15 s after which the popup answers "Cancel"; the usual 5 frames
    // would cover just half a second.
    EXPECT_EQ(Run(root->ShowRewardAd(RewardAdPurpose::HintUnlock), 200), "Cancel");

    // The state is still Loading here, yet an error text ends the flow at once instead of starting
    // another wait. Answering "No" to the failure question opens the community page.
    ads.ads->error = "no fill";
    dialogs.answer = "No";
    EXPECT_EQ(Run(root->ShowRewardAd(RewardAdPurpose::HintUnlock)), "Failed");
    EXPECT_EQ(dialogs.asked.back(), "广告加载失败：no fill");
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"page"});

    ads.ads->error.clear();
    ads.ads->state = AdStateType::Loaded;
    // The ad is shown and finishes but earns nothing, which counts as a failure with a message of
    // its own.
    ads.ads->reward = false;
    EXPECT_EQ(Run(root->ShowRewardAd(RewardAdPurpose::HintUnlock)), "Failed");
    EXPECT_EQ(dialogs.asked.back(), "未能获得广告奖励");

    ads.ads->initialized = false;
    EXPECT_EQ(Run(root->ShowRewardAd(RewardAdPurpose::HintUnlock)), "Failed");
    EXPECT_EQ(ads.ads->initRequests, 1);
    EXPECT_EQ(Run(Utils::ShowInsufficientResourceUI(ResTokenType::Piece, 2)), "No");
    EXPECT_EQ(dialogs.asked.back(), "<sprite=1>不足");
}

TEST_F(RewardAds, ARestoreAsksFirstAndTellsWhyItFailed) {
    dialogs.answer = "No";
    EXPECT_FALSE(RunBool(root->TryRestoreGlobalBackupAndEnterTitleAsync("覆盖？")));
    EXPECT_EQ(dialogs.asked.back(), "覆盖？");
    // The scripted answer is still "No", so success here shows that an empty question skips the
    // confirmation.
    EXPECT_TRUE(RunBool(root->TryRestoreGlobalBackupAndEnterTitleAsync("")));
    EXPECT_EQ(root->SceneName, "Title");
    EXPECT_EQ(root->SceneMode, SceneLoadMode::PressStart);
}

TEST_F(RewardAds, AnInteractiveSyncWithoutNetworkOffersARetry) {
    auto failing = std::make_shared<DebugTimeProvider>(Dates::UtcNow());
    failing->SetSyncFailure(true);
    // Both sources of this clock are the same failing provider, so neither can supply a time. The
    // provider is shared, so switching its failure off later also reaches the manager.
    PlatformTimeManager offline(failing, failing);
    ads.clock = &offline;
    dialogs.answer = "No";
    auto sync = root->SyncTime();
    RunFrames(2);
    EXPECT_TRUE(sync.IsDone());
    EXPECT_EQ(dialogs.asked.back(), UIStrings::时间同步失败);
    failing->SetSyncFailure(false);
    dialogs.asked.clear();
    auto retry = root->SyncTime();
    RunFrames(2);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(offline.HasTrustedTime());
}

TEST_F(RewardAds, ASystemStartOnAFailedPlatformAsksToQuitAndStillStarts) {
    ads.startFailure = "no platform today";
    int quits = 0;
    // Counts the quit request instead of ending the test process.
    root->quitApplication = [&quits] { ++quits; };
    PersistentUgcData::Reset();
    // An old day key makes the daily refresh visible. The device clock starts at 02:00 UTC, which
    // is 10:00 at UTC+8, so the refreshed key is 20260618.
    record().localDailyBusinessDayKey = "20000101";
    auto start = root->InitSystem();
    RunFrames(1);
    EXPECT_TRUE(start.IsDone());
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"no platform today"});
    EXPECT_EQ(quits, 1);
    EXPECT_NE(PersistentUgcData::Instance().MyUgc, nullptr) << "the puzzles were scanned";
    EXPECT_EQ(record().localDailyBusinessDayKey, "20260618");
}
