#include "PlatformTest.h"

#include "engine/Log.h"
#include "engine/async/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/Deflate.h"
#include "novel/state/MemorySlotManager.h"
#include "platform/LocalPlatformStandIn.h"
#include "platform/PlatformManager.h"
#include "platform/TapPlatformServices.h"
#include "platform/TapTapSdkRuntime.h"
#include "state/GlobalDataManager.h"
#include "state/StateFixture.h"

#include <chrono>

using namespace std::chrono_literals;
using GlobalSlots = novel::MemorySlotManager<novel::GlobalStateMap>;

/// The platform back end over the stand-in platform, with its folders in a fresh temporary folder and the game's
/// global state on slots in memory.
class TapPlatform : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("vrellin-platform-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine::SetPlayerFolder(folder / "player");
        engine::Preferences::Instance().Reload();
        GlobalData::SetInstance(nullptr);
        services.Add<GlobalDataManager>(0);
        services.CreateAll();
        LocalStandInConfig config;
        // The cloud lies outside the player folder, so a test can treat it as what another device
        // would find.
        config.folder = folder / "cloud";
        config.accountFile = folder / "player" / "StandInPlatform" / "account.json";
        standIn = std::make_shared<LocalPlatformStandIn>(config);
        TapTapSdkRuntime::Use(standIn);
        prompts->choose = [this](bool) -> engine::Task<LoginUIChoice> {
            ++panelShown;
            if (onPanel)
                onPanel();
            co_return LoginUIChoice::Tap;
        };
        // Only the first text is recorded; tests compare the whole list, so an extra notice fails
        // them too.
        prompts->notice = [this](std::string text, std::string) -> engine::Task<> {
            notices.push_back(text);
            co_return;
        };
        // The flag is read when the question is asked, so a test may set it at any time before the
        // login. It starts as false, which declines the cloud save.
        prompts->confirm = [this](std::string, std::string) -> engine::Task<bool> { co_return acceptCloud; };
        prompts->reloadTitle = [this] { ++titleReloads; };
        StartPlatform();
        ASSERT_TRUE(Run(GlobalData::Load(false))->Success());
    }
    void TearDown() override {
        platform.reset();
        TapTapSdkRuntime::Use(nullptr);
        engine::Scheduler::Instance().Reset();
        StateTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    void StartPlatform(bool compressed = false) {
        platform.reset();
        TapPlatformOptions options{prompts, compressed, folder / "player" / "SaveData", {}};
        platform = std::make_unique<PlatformManager>(std::make_unique<TapPlatformServices>(&states, options), &states);
    }
    /// Runs frames of 16 ms until the task ends or `limit` of time has passed; nothing when it did not end.
    template <class T>
    std::optional<T> Run(engine::Task<T> task, std::chrono::milliseconds limit = 10s) {
        std::optional<T> result;
        // The task and the pointer are parameters and not captures, because a coroutine keeps its
        // parameters in its own frame, while the captures would die with this temporary lambda at
        // the end of the statement.
        auto waiting = [](engine::Task<T> running, std::optional<T>* out) -> engine::Task<> {
            *out = co_await running;
        }(std::move(task), &result);
        Frames(waiting, limit);
        // Running out of time is no failure here; it shows only as an empty result, which the
        // caller has to check. An exception in the task does fail the test.
        EXPECT_FALSE(waiting.IsFaulted());
        return result;
    }
    // The task is only watched, not consumed, so a test can pass the same one again to go on from
    // where it stood. Time moves in whole frames and may overshoot: a limit of 100 ms runs 7
    // frames, which is 112 ms.
    void Frames(const engine::Task<>& until, std::chrono::milliseconds limit) {
        for (std::chrono::milliseconds passed{}; passed < limit && !until.IsDone(); passed += 16ms) {
            frameClock.Advance(16ms);
            engine::Scheduler::Instance().RunFrame();
        }
    }
    // A login that hangs gives a text of its own, so the comparison in the test fails readably
    // instead of reading an empty optional.
    std::string LoggedIn() { return Run(platform->GetLoginProvider()->Login()).value_or("(still waiting)"); }
    std::string remembered() {
        return engine::Preferences::Instance().GetString(TapTapLoginProvider::DefaultLoginTypeKey, "(none)");
    }

    std::filesystem::path folder;
    novel::ServiceContainer services;
    // The state manager below takes ownership of this object; the raw pointer stays only so that
    // tests can look into the slots and erase them. It must be declared before the manager, since
    // members are initialised in the order of their declaration.
    GlobalSlots* slots = new GlobalSlots;
    novel::StateManager states{services,
                               {},
                               std::make_unique<novel::MemorySlotManager<novel::SettingsStateMap>>(),
                               std::unique_ptr<GlobalSlots>(slots),
                               std::make_unique<novel::MemorySlotManager<novel::GameStateMap>>()};
    std::shared_ptr<LocalPlatformStandIn> standIn;
    std::shared_ptr<LoginPrompts> prompts = std::make_shared<LoginPrompts>();
    std::unique_ptr<PlatformManager> platform;
    int panelShown = 0;
    // Empty unless a test sets it; the panel checks that before calling.
    std::function<void()> onPanel;
    std::vector<std::string> notices;
    bool acceptCloud = false;
    int titleReloads = 0;
};

TEST_F(TapPlatform, StartsThePlatformOnceAndAnswersAFailedStartAsFailure) {
    standIn->Config().failing = {"start"};
    auto failed = platform->PlatformServices().Initialize();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, "stand-in platform: start failed as told");
    standIn->Config().failing.clear();
    EXPECT_TRUE(platform->PlatformServices().Initialize().success);
    EXPECT_TRUE(platform->PlatformServices().Initialize().success);
    // The two starts are the failed one and the one that succeeded. The third call reports success
    // without starting the platform again.
    EXPECT_EQ(standIn->StartCount(), 2);
    EXPECT_EQ(platform->GetChannelCode(), "TP");
}

TEST_F(TapPlatform, ALoginWindowClosedTwiceForgetsTheChoiceAndAsksAgainWithoutANotice) {
    standIn->Config().cancelling = {"login"};
    onPanel = [this] {
        // The first two panels lead to a closed login window. The hook lifts the cancelling while
        // the third is up, so that attempt succeeds; without it the login would go on asking.
        if (panelShown == 3)
            standIn->Config().cancelling.clear();
    };
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(panelShown, 3);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(remembered(), "taptap");
    EXPECT_TRUE(platform->GetLoginProvider()->IsLoggedIn());
    EXPECT_EQ(platform->GetPlatformUserName(), "本机玩家");
    // The compliance check ran for the account, once it was logged in.
    EXPECT_EQ(standIn->ComplianceStarts(), std::vector<std::string>{"stand-in-player"});

    // The next start signs in silently, without the panel.
    StartPlatform();
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(panelShown, 3);
}

TEST_F(TapPlatform, TheLoginPanelPutInAfterTheBackEndIsBuiltIsTheOneTheLoginShows) {
    platform.reset();
    TapPlatformOptions options;
    options.cloudTempFolder = folder / "player" / "SaveData";
    // These options do not carry the fixture's prompts, so the one panel counted below can only
    // come from the function set on the finished back end.
    auto backEnd = std::make_unique<TapPlatformServices>(&states, options);
    backEnd->Prompts().choose = [this](bool) -> engine::Task<LoginUIChoice> {
        ++panelShown;
        co_return LoginUIChoice::Tap;
    };
    platform = std::make_unique<PlatformManager>(std::move(backEnd), &states);
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(panelShown, 1);
}

TEST_F(TapPlatform, AFailedLoginTellsThePlayerAndForgetsTheChoice) {
    standIn->Config().failing = {"login"};
    onPanel = [this] {
        // The first attempt fails and brings the one notice; the second panel lifts the failure
        // before its login begins.
        if (panelShown == 2)
            standIn->Config().failing.clear();
    };
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(notices, std::vector<std::string>{"登录失败，请稍后再试。"});

    // A manual login that is cancelled keeps the remembered choice.
    platform->GetLoginProvider()->Logout();
    EXPECT_EQ(remembered(), "(none)");
    standIn->Config().cancelling = {"login"};
    EXPECT_EQ(Run(platform->GetLoginProvider()->LoginManually()), "Cancel");
    // Logout had emptied the key, so the cancelled attempt itself wrote this value and left it
    // there.
    EXPECT_EQ(remembered(), "taptap");
}

struct ComplianceCase {
    int code;
    int ageRange;
    bool passes;
    int storedAge;
};

class ComplianceAnswers : public TapPlatform, public ::testing::WithParamInterface<ComplianceCase> {};

TEST_P(ComplianceAnswers, EachAnswerPassesOrAsksAgain) {
    const ComplianceCase answer = GetParam();
    standIn->Config().complianceCode = answer.code;
    standIn->Config().ageRange = answer.ageRange;
    auto aa = platform->GetAntiAddictionProvider();
    aa->InitSDK();
    auto running = aa->StartAA();
    Frames(running, 3500ms);
    EXPECT_EQ(running.IsDone(), answer.passes);
    // The age is compared even when the check is still waiting, because some refusals store it as
    // well.
    EXPECT_EQ(record().AgeRange, answer.storedAge);
    if (answer.passes)
        EXPECT_EQ(TmpData::Instance().AACode, answer.code);
    else {
        // Asked again, a second apart, not in a spin; a code that is not final leaves the check waiting.
        const std::size_t starts = standIn->ComplianceStarts().size();
        if (TapTapAAProvider::IsFinalCallbackCode(answer.code)) {
            // With a second between attempts, starts fall at about 0, 1, 2 and 3 s within the 3.5
            // s run. The lower bound allows for the time the attempts themselves take, and the
            // upper one catches a loop without a pause.
            EXPECT_GE(starts, 3u);
            EXPECT_LE(starts, 4u);
        } else {
            EXPECT_EQ(starts, 1u);
        }
        // Release is what ends a check that would otherwise go on waiting; the task has to notice
        // it within the next two seconds.
        aa->Release();
        Frames(running, 2000ms);
        EXPECT_TRUE(running.IsDone());
    }
    // A stored -1 gives state 0, ages below 18 give 1 and the rest give 2. The 1030 case stores 0
    // for an age range of -1, so it counts as under age and not as unknown.
    EXPECT_EQ(aa->CheckAAState(), answer.storedAge < 0 ? 0 : (answer.storedAge < 18 ? 1 : 2));
}

// Of these codes only 500 passes, and it does so for both ages. 1050 and 1100 hold the player back
// yet keep the age they came with, while 1000, 1001, 9002 and 77 leave the age unset although 18
// was sent.
INSTANTIATE_TEST_SUITE_P(Codes, ComplianceAnswers,
                         ::testing::Values(ComplianceCase{500, 18, true, 18}, ComplianceCase{500, 8, true, 8},
                                           ComplianceCase{1000, 18, false, -1}, ComplianceCase{1001, 18, false, -1},
                                           ComplianceCase{9002, 18, false, -1}, ComplianceCase{1030, -1, false, 0},
                                           ComplianceCase{1050, 12, false, 12}, ComplianceCase{1100, 16, false, 16},
                                           ComplianceCase{77, 18, false, -1}));

TEST_F(TapPlatform, AComplianceServiceErrorFaultsTheCheckAndTheLoginAsksAgain) {
    standIn->Config().failing = {"compliance"};
    auto check = platform->GetAntiAddictionProvider()->StartAA();
    Frames(check, 100ms);
    // The error has to arrive as a fault and not as a cancellation, since a cancelled login asks
    // again silently while a failed one tells the player, as the notice below shows.
    EXPECT_TRUE(check.IsFaulted());
    EXPECT_FALSE(check.IsCancelled());

    onPanel = [this] {
        if (panelShown == 2)
            standIn->Config().failing.clear();
    };
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(notices, std::vector<std::string>{"登录失败，请稍后再试。"});
}

TEST_F(TapPlatform, AnAccountThatCannotBeFoundIsAskedForOnceASecond) {
    standIn->Config().failing = {"account", "login"};
    auto check = platform->GetAntiAddictionProvider()->StartAA();
    Frames(check, 3000ms);
    EXPECT_FALSE(check.IsDone());
    // Destroy ends the search for an account. The check may be in the middle of its one-second
    // pause, so it gets a little more than a second to see it.
    platform->Destroy();
    Frames(check, 1100ms);
    EXPECT_TRUE(check.IsDone());
    // Without an account there is nobody to check, so the compliance service was not called in all
    // that time.
    EXPECT_TRUE(standIn->ComplianceStarts().empty());
}

TEST_F(TapPlatform, TheCloudArchiveIsCreatedThenUpdatedAndRestoredIntoAnEmptyGame) {
    EXPECT_EQ(LoggedIn(), "Done");
    record().stam.SetValue(11);
    auto first = Run(GlobalData::SaveAsync(true));
    EXPECT_EQ(first->Message, "云存档上传成功。");
    record().stam.SetValue(7);
    EXPECT_TRUE(Run(GlobalData::SaveAsync(true))->Success());
    const auto index = engine::ReadFile(folder / "cloud" / "archives.json");
    ASSERT_TRUE(index);
    // Two saves leave a single entry, which shows that the second one updated the archive instead
    // of adding another.
    EXPECT_EQ(nlohmann::json::parse(*index).size(), 1u);

    // A new device: nothing saved, no account remembered in the game, the cloud offer accepted.
    platform->GetLoginProvider()->Logout();
    slots->slots.clear();
    GlobalData::SetInstance(nullptr);
    StartPlatform();
    ASSERT_TRUE(Run(GlobalData::Load(false))->Success());
    // 25 is the value of a fresh record, which proves that neither 11 nor 7 survived locally
    // before the cloud is asked.
    EXPECT_EQ(record().TotalSta(), 25);
    acceptCloud = true;
    EXPECT_EQ(LoggedIn(), "CloudSaveLoaded");
    EXPECT_EQ(titleReloads, 1);
    // 7 is the value of the last upload; 11 would mean that the update had not reached the
    // archive.
    EXPECT_EQ(record().TotalSta(), 7);
    EXPECT_TRUE(std::filesystem::exists(folder / "player" / "SaveData" / "cloudglobal.sav"));
}

// The upload comes after the local save, so the Failed status speaks of the cloud alone and the
// slot written before it must still be there.
TEST_F(TapPlatform, AFailedUploadKeepsTheLocalSaveAndSaysSo) {
    EXPECT_EQ(LoggedIn(), "Done");
    standIn->Config().failing = {"upload"};
    engine::LogCapture log;
    const auto result = Run(GlobalData::SaveAsync(true));
    EXPECT_EQ(result->Status, GlobalSaveOperationStatus::Failed);
    EXPECT_EQ(result->Message, "云存档上传失败，请稍后重试。");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TapTapGlobalSaveProvider] 上传云存档失败: "));
    EXPECT_TRUE(slots->slots.contains("GlobalSave"));
}

TEST_F(TapPlatform, NothingIsUploadedWhenTheLocalSaveIsNotThere) {
    EXPECT_EQ(LoggedIn(), "Done");
    // A save that reports success but leaves no slot behind, as a full or read-only disk might.
    slots->OnSaved.Subscribe([this](const std::string& slotId) { slots->slots.erase(slotId); });
    const auto result = Run(GlobalData::SaveAsync(true));
    EXPECT_EQ(result->Status, GlobalSaveOperationStatus::Failed);
    EXPECT_EQ(result->Message, "本地全局存档不存在，无法上传。");
    // Without an index no archive was ever created, so the missing slot was noticed before
    // anything was sent.
    EXPECT_FALSE(std::filesystem::exists(folder / "cloud" / "archives.json"));
}

TEST_F(TapPlatform, ADamagedArchiveChangesNothing) {
    EXPECT_EQ(LoggedIn(), "Done");
    record().stam.SetValue(11);
    ASSERT_TRUE(Run(GlobalData::SaveAsync(true))->Success());
    const std::filesystem::path file = folder / "cloud" / "archive-1-file.bin";
    // The value 4 is set but not saved, so it differs from the 11 in the cloud and any change made
    // by a damaged download would show.
    record().stam.SetValue(4);

    // The second text is written as two literals because a hex escape takes in all hex digits that
    // follow it; in one literal, the digits 42 would become part of the last escape.
    for (const std::string& damage : {std::string("{\"records\": [1, "), std::string("\xEF\xBB\xBF"
                                                                                     "42")}) {
        engine::WriteFile(file, damage);
        const auto result = Run(GlobalData::Load(true));
        EXPECT_EQ(result->Message, "云存档读取失败，请直接关闭并重开游戏。") << damage;
        EXPECT_EQ(record().TotalSta(), 4);
    }
    // An empty file is told apart from a damaged one and has its own message.
    engine::WriteFile(file, "");
    EXPECT_EQ(Run(GlobalData::Load(true))->Message, "云端存档为空，无法下载。");

    // A compressed archive that inflates past 64 MiB is refused as damaged.
    StartPlatform(true);
    EXPECT_EQ(LoggedIn(), "Done");
    // The spaces shrink to a small file, so it is the size after inflating, one byte over the
    // limit, that has to trigger the refusal.
    engine::WriteFile(file, novel::DeflateRaw(std::string(novel::maxInflatedSize + 1, ' ')));
    EXPECT_EQ(Run(GlobalData::Load(true))->Message, "云存档读取失败，请直接关闭并重开游戏。");
    EXPECT_EQ(record().TotalSta(), 4);
}

TEST_F(TapPlatform, TheCloudOfferGivesUpOnASilentPlatform) {
    EXPECT_EQ(LoggedIn(), "Done");
    standIn->Config().stalling = {"list"};
    auto saves = std::dynamic_pointer_cast<DefaultGlobalSaveProvider>(platform->GetGlobalSaveProvider());
    ASSERT_TRUE(saves);
    // The two limits lie on either side of the 5000 ms timeout. 4900 ms comes to 307 frames or
    // 4912 ms, too short for an answer; the second call starts a new wait, and its 5200 ms are
    // enough for the timeout to report a failure.
    auto info = Run(saves->GetCloudSaveInfo(5000), 4900ms);
    EXPECT_FALSE(info);
    info = Run(saves->GetCloudSaveInfo(5000), 5200ms);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Status, GlobalSaveOperationStatus::Failed);
}

TEST_F(TapPlatform, AchievementsReachThePlatformOnlyWhenLoggedIn) {
    auto achievements = platform->GetAchievementProvider();
    EXPECT_FALSE(achievements->SetAchievement("NOT_AN_ID"));
    // Logged out, the unlock is kept locally and counts as success, though the platform has not
    // heard of it yet.
    EXPECT_TRUE(achievements->SetAchievement("CP1"));
    EXPECT_TRUE(achievements->IsAchievementUnlocked("CP1"));
    EXPECT_TRUE(standIn->UnlockedAchievements().empty());
    // The interactive login brings it to the platform.
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(standIn->UnlockedAchievements(), std::vector<std::string>{"CP1"});
    standIn->Config().failing = {"unlock"};
    // Here false means that the platform refused; the local unlock stands all the same, so the
    // result must not be read as "still locked".
    EXPECT_FALSE(achievements->SetAchievement("CP2"));
    EXPECT_TRUE(achievements->IsAchievementUnlocked("CP2"));
}

TEST_F(TapPlatform, ARewardedVideoPaysOnlyWhenItsRewardComesBeforeItCloses) {
    auto ads = platform->GetAdProvider();
    EXPECT_EQ(ads->CheckAdReady(AdType::Reward), AdStateType::NotLoaded);
    ads->InitAdSDK();
    EXPECT_EQ(ads->CheckAdReady(AdType::Reward), AdStateType::Loading);
    auto ready = [&] { return ads->CheckAdReady(AdType::Reward) == AdStateType::Loaded; };
    auto wait = [](std::function<bool()> done) -> engine::Task<> { co_await engine::WaitUntil(done); };
    auto started = wait(ready);
    // The SDK starts after a delay: 2400 ms are not enough, and the further 300 ms on the same
    // task, run as 19 frames, bring the total to 2704 ms, by which time it must be ready.
    Frames(started, 2400ms);
    EXPECT_FALSE(ads->IsInitialized());
    Frames(started, 300ms);
    ASSERT_TRUE(ads->IsInitialized());

    // Shows one video, waits up to 200 ms for it to close and only then asks for the reward, so
    // that a reward is judged on the finished showing.
    auto show = [&] {
        ads->ShowAd(AdType::Reward);
        auto closed = wait([&] { return ads->IsFinished(); });
        Frames(closed, 200ms);
        return ads->HasReward();
    };
    EXPECT_TRUE(show());
    standIn->Config().cancelling = {"reward"};
    EXPECT_FALSE(show());
    standIn->Config().cancelling.clear();
    standIn->Config().failing = {"reward"};
    EXPECT_FALSE(show());
    EXPECT_EQ(ads->GetError(AdType::Reward), "stand-in video failed as told");

    // An ad type that is not enabled finishes at once, without a frame being run, so a caller
    // waiting for the end does not hang.
    ads->ShowAd(AdType::Cutin);
    EXPECT_TRUE(ads->IsFinished());
    EXPECT_FALSE(ads->HasReward());
    EXPECT_EQ(ads->GetError(AdType::Cutin), "Tap 聚合未启用该广告类型");
}

TEST_F(TapPlatform, APurgeDuringTheStartDelayStartsNothing) {
    auto ads = platform->GetAdProvider();
    ads->InitAdSDK();
    ads->Purge();
    // The second call does not bring the provider back after the purge. The 3000 ms below are
    // longer than the roughly 2.7 s in which the test above sees a start complete.
    ads->InitAdSDK();
    // This task exists only to keep Frames going for the full time, as its condition is expected
    // to stay false.
    auto never = [](std::function<bool()> done) -> engine::Task<> {
        co_await engine::WaitUntil(done);
    }([&] { return ads->IsInitialized(); });
    Frames(never, 3000ms);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_EQ(ads->CheckAdReady(AdType::Reward), AdStateType::NotLoaded);
}

TEST_F(TapPlatform, TheSaveProviderIsTheCloudOneOnlyWhileLoggedIn) {
    // Logged out, each call builds a new provider, so the two pointers differ; after the login the
    // same one is handed out again.
    EXPECT_NE(platform->GetGlobalSaveProvider(), platform->GetGlobalSaveProvider());
    EXPECT_FALSE(platform->GetGlobalSaveProvider()->SupportsCloudSave());
    EXPECT_EQ(LoggedIn(), "Done");
    EXPECT_EQ(platform->GetGlobalSaveProvider(), platform->GetGlobalSaveProvider());
    EXPECT_TRUE(platform->GetGlobalSaveProvider()->SupportsCloudSave());
    platform->Destroy();
    EXPECT_EQ(platform->GetChannelCode(), "X");
    EXPECT_FALSE(platform->GetPlatformUserName());
}
