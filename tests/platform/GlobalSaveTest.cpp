/*
 * Checks saving, loading, backup and restore of the game's global data, on slots in memory and
 * through the null platform. The fixture wires services, state manager and platform together, and
 * most tests begin with a load, which makes a new game when the slot is empty. Tests then change
 * the record, save or restore it, and read the raw slot text or the record to see what really
 * happened. A slot manager that can pretend to be full supplies the write errors.
 */
#include "PlatformTest.h"

#include "engine/Log.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/MemorySlotManager.h"
#include "platform/DefaultGlobalSaveProvider.h"
#include "platform/PlatformManager.h"
#include "state/GlobalAPI.h"
#include "state/GlobalDataManager.h"
#include "state/StateFixture.h"

using Json = nlohmann::ordered_json;
using GlobalSlots = novel::MemorySlotManager<novel::GlobalStateMap>;

/// A disk that is full.
class FullDisk : public GlobalSlots {
public:
    engine::Task<> Save(std::string slotId, std::shared_ptr<novel::GlobalStateMap> map) override {
        // This method is not a coroutine, so the exception leaves the call itself and is not
        // stored in a task. Callers have to catch it around the call as well as around the wait.
        if (full)
            throw std::runtime_error("No space left on device");
        return GlobalSlots::Save(slotId, map);
    }
    bool full = false;
};

/// The game's global state on slots in memory, saved through the null platform.
class GlobalSave : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Drops the record of an earlier test, so the load has to make or read one.
        GlobalData::SetInstance(nullptr);
        services.Add<GlobalDataManager>(0);
        services.CreateAll();
        IPlatformGateway::Use(&platform);
    }
    void TearDown() override {
        // Tasks still waiting may refer to members of this fixture, so they are dropped before the
        // rest is taken down.
        engine::Scheduler::Instance().Reset();
        StateTest::TearDown();
    }

    /// Runs the saves that rules started without waiting.
    void RunFrame() {
        frameClock.Advance(std::chrono::milliseconds(16));
        engine::Scheduler::Instance().RunFrame();
    }
    GlobalSaveOperationResult Load() {
        auto result = Finished(GlobalData::Load(false));
        // Lets the saves the load started finish, so they cannot mix with what the test does next.
        RunFrame();
        return result;
    }
    // Throws if the slot was never written, which fails the test with no need for a separate
    // check.
    const std::string& stored(const std::string& slot) { return slots->slots.at(slot); }

    novel::ServiceContainer services;
    // Owned by the state manager from the next member on; this pointer just lets tests reach the
    // slots. It must be declared before states, whose initialiser reads it.
    FullDisk* slots = new FullDisk;
    novel::StateManager states{services,
                               {},
                               std::make_unique<novel::MemorySlotManager<novel::SettingsStateMap>>(),
                               std::unique_ptr<GlobalSlots>(slots),
                               std::make_unique<novel::MemorySlotManager<novel::GameStateMap>>()};
    PlatformManager platform{"null", &states};
};

TEST_F(GlobalSave, AFirstStartIsANewGameThatARestartReadsBack) {
    // The slot is empty here, and that counts as success with a new game, not as an error.
    ASSERT_TRUE(Load().Success());
    ASSERT_TRUE(GlobalData::Instance());
    EXPECT_TRUE(record().gameStarted);
    EXPECT_EQ(record().TotalSta(), 25);
    record().stam.SetValue(11);
    EXPECT_TRUE(Finished(GlobalData::SaveAsync(false)).Success());
    EXPECT_EQ(Json::parse(stored("GlobalSave"))["records"]["GlobalData"]["uid"], *record().uid);

    // Copied, because the record it comes from is dropped on the next line.
    const std::string uid = *record().uid;
    // Forgets the record in memory, so the values checked below can come only from the slot.
    GlobalData::SetInstance(nullptr);
    ASSERT_TRUE(Load().Success());
    EXPECT_EQ(record().uid, uid);
    EXPECT_EQ(record().TotalSta(), 11);
    // The stamina manager is not just read back but has to be running again after a load.
    EXPECT_TRUE(record().liveStamMgr->Started());
}

TEST_F(GlobalSave, ABackupRestoreReplacesTheRecordAndSetsItUp) {
    Load();
    record().stam.SetValue(11);
    engine::LogCapture log;
    ASSERT_TRUE(Finished(GlobalData::SaveGlobalBakAsync()).Success());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "[GlobalSaveBak] Backup created: GlobalSaveBak"));

    // Changed after the backup, so the 11 expected below can come only from the backup and not
    // from memory.
    record().stam.SetValue(3);
    const GlobalData* before = GlobalData::Instance();
    ASSERT_TRUE(Finished(GlobalData::LoadGlobalBakAsync()).Success());
    // The restore puts a new object in place. The old pointer is compared here and never followed.
    EXPECT_NE(GlobalData::Instance(), before);
    EXPECT_EQ(record().TotalSta(), 11);
    EXPECT_TRUE(record().liveStamMgr->Started());
}

TEST_F(GlobalSave, ARestoreWithoutBackupIsNotFound) {
    Load();
    const auto result = Finished(GlobalData::LoadGlobalBakAsync());
    // A missing backup has its own status, so it can be told apart from one that exists but fails
    // to load.
    EXPECT_EQ(result.Status, GlobalSaveOperationStatus::NotFound);
    EXPECT_EQ(result.Message, "未找到可用的备份存档。");
}

TEST_F(GlobalSave, ABackupThatFailsToLoadPutsThePreviousStateBack) {
    Load();
    // Never saved before the restore, so finding 11 again later proves that the state in memory
    // was put back, not the last one written.
    record().stam.SetValue(11);
    Json broken = Json::parse(stored("GlobalSave"));
    // Starts from a good save and spoils one field with a key that is no number, so the text
    // parses and the failure comes while the record is being read.
    broken["records"]["GlobalData"]["KeywordCheckFlag"] = {{"not a number", true}};
    slots->slots["GlobalSaveBak"] = broken.dump();

    engine::LogCapture log;
    const auto result = Finished(GlobalData::LoadGlobalBakAsync());
    EXPECT_EQ(result.Status, GlobalSaveOperationStatus::Failed);
    EXPECT_EQ(result.Message, "恢复存档失败。");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalSaveBak] Failed to load backup: "));
    // The next save writes the state from before the restore, not the broken one.
    EXPECT_EQ(record().TotalSta(), 11);
    ASSERT_TRUE(Finished(GlobalData::SaveAsync(false)).Success());
    // Nothing of the broken backup may remain: the flag is written as an empty object, as in a new
    // game.
    EXPECT_EQ(Json::parse(stored("GlobalSave"))["records"]["GlobalData"]["KeywordCheckFlag"], Json::object());
}

TEST_F(GlobalSave, AFullDiskIsAnsweredAndLogged) {
    Load();
    // Set after the load, so the new game's own save still goes through.
    slots->full = true;
    engine::LogCapture log;
    const auto save = Finished(GlobalData::SaveAsync(false));
    EXPECT_EQ(save.Status, GlobalSaveOperationStatus::Failed);
    // The exception's text reaches the caller unchanged as the message.
    EXPECT_EQ(save.Message, "No space left on device");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalSave] Failed to save: No space left on device"));
    const auto backup = Finished(GlobalData::SaveGlobalBakAsync());
    EXPECT_EQ(backup.Status, GlobalSaveOperationStatus::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalSaveBak] Failed to create backup: "));
}

TEST_F(GlobalSave, TheNullPlatformHandsOutNewProvidersAndSurvivesDestroy) {
    // Two calls give two different providers, so nothing kept in one of them is shared with the
    // next.
    EXPECT_NE(platform.GetGlobalSaveProvider(), platform.GetGlobalSaveProvider());
    EXPECT_NE(platform.GetAdProvider(), platform.GetAdProvider());
    EXPECT_EQ(platform.GetAdProvider()->CheckAdReady(AdType::Reward), AdStateType::Loaded);
    EXPECT_TRUE(Finished(platform.GetLoginProvider()->Login()) == "Done");
    EXPECT_EQ(Finished(platform.GetIAPProvider()->PurchaseProduct("pack")), "Cancel");
    platform.Destroy();
    // Destroying twice must do no harm, and the queries and the setup below still have to answer
    // afterwards.
    platform.Destroy();
    EXPECT_EQ(platform.GetChannelCode(), "X");
    EXPECT_FALSE(platform.GetLocale());
    EXPECT_FALSE(platform.GetPlatformUserName());
    EXPECT_TRUE(Finished(platform.Setup()).success);
}

TEST_F(GlobalSave, TheTimeCommandsOutsideADebugSessionOnlyWarn) {
    Load();
    engine::LogCapture log;
    auto run = GlobalAPI::time_test_all();
    GlobalAPI::time_debug_add_minutes(5);
    // One warning for each of the two commands. The total of two entries shows that neither went
    // on to do or log anything else.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[time_debug] 当前不是 TmpData.debugMode 时间调试模式。"));
}
