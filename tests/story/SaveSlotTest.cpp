/*
 * Checks that saved slots survive failed writes, killed processes and damaged contents, for slots
 * kept as files and for slots kept in the preferences. The fixture works in a temporary folder of
 * its own and turns the managers' tasks into plain calls that return or throw. Failures are
 * brought about on a real file system, mostly by putting a directory where a file has to go. The
 * pattern that recurs is to save a value, make the next step fail, and then read back which value
 * stands.
 */
#include "story/state/QKIOSaveSlotManager.h"
#include "story/state/QKUniversalStateSerializers.h"
#include "story/state/RuntimeSlotData.h"

#include "novel/state/Deflate.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using novel::GlobalStateMap;
using novel::Json;
using novel::SettingsStateMap;

namespace {

struct SaveSlots : EngineTest {
    // The process id keeps test programs running side by side out of each other's folders. It
    // comes before the managers below because they are built from it.
    fs::path home = fs::temp_directory_path() / ("vrellin-slots-" + std::to_string(::getpid()));
    QKStateConfiguration config{.savesFolder = "Saves/Local"};
    QKIOGlobalStateSlotManager global{home, config};
    QKIOSettingsSlotManager settings{home, config};

    ~SaveSlots() override { fs::remove_all(home); }

    // The one number stored tells the saves apart: a test sees from it which of several writes it
    // has read back.
    static std::shared_ptr<GlobalStateMap> mapWith(int value) {
        auto map = std::make_shared<GlobalStateMap>();
        map->variables.Set("g_value", value);
        return map;
    }
    /// Lets the task finish and answers its result, or throws its error.
    template <typename T>
    T run(engine::Task<T> task) {
        // Two frames have to be enough for the task, as its outcome is read right afterwards.
        RunFrames(2);
        EXPECT_TRUE(task.IsDone());
        std::exception_ptr error;
        if constexpr (std::is_void_v<T>) {
            // The task moves into the coroutine's parameters, which live in its frame; captures
            // would die with the temporary lambda. The error is carried out by pointer because
            // nobody awaits the wrapper itself.
            [](engine::Task<T> t, std::exception_ptr& e) -> engine::Task<> {
                try {
                    co_await t;
                } catch (...) {
                    e = std::current_exception();
                }
            }(std::move(task), error)
                                                                .Forget();
            if (error)
                std::rethrow_exception(error);
        } else {
            // Optional, so that T needs no default constructor.
            std::optional<T> result;
            [](engine::Task<T> t, std::optional<T>& out, std::exception_ptr& e) -> engine::Task<> {
                try {
                    out = co_await t;
                } catch (...) {
                    e = std::current_exception();
                }
            }(std::move(task), result, error)
                                                                                       .Forget();
            if (error)
                std::rethrow_exception(error);
            return std::move(*result);
        }
    }
    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string read(const fs::path& path) { return ReadSlotFile(path); }
    int valueIn(const std::shared_ptr<GlobalStateMap>& map) {
        // A map without the value gives -1, a number no test stores.
        return static_cast<int>(map->variables.Get("g_value").value_or(-1).AsNumber());
    }
};

} // namespace

TEST_F(SaveSlots, StoresSettingsAsTextAndProgressCompressed) {
    auto settingsMap = std::make_shared<SettingsStateMap>();
    run(settings.Save("Settings", settingsMap));
    run(global.Save("GlobalSave", mapWith(3)));
    auto settingsFile = home / "Saves/Local/Settings.json";
    auto globalFile = home / "Saves/Local/GlobalSave.nson";
    EXPECT_EQ(settings.SlotIdToFilePath("Settings"), settingsFile);
    EXPECT_EQ(Json::parse(read(settingsFile)), settingsMap->ToJson());
    auto inflated = novel::InflateRaw(read(globalFile));
    // The inflated text starts with the three bytes of the UTF-8 byte order mark, directly
    // followed by the JSON object.
    EXPECT_TRUE(inflated.starts_with("\xEF\xBB\xBF{"));
    EXPECT_EQ(valueIn(run(global.Load("GlobalSave"))), 3);
    EXPECT_TRUE(global.AnySaveExists());
    // The write goes through a temporary file beside the target, which must be gone once the save
    // has succeeded.
    EXPECT_FALSE(fs::exists(globalFile.string() + ".tmp"));
}

TEST_F(SaveSlots, ReadsAByteOrderMarkAndIgnoresBytesAfterTheStream) {
    write(home / "Saves/Local/Settings.json", "\xEF\xBB\xBF{\"records\":{}}");
    EXPECT_TRUE(run(settings.Load("Settings")));
    // The stream marks its own end, so the four bytes after it must neither fail the load nor
    // reach the JSON.
    write(home / "Saves/Local/GlobalSave.nson",
          novel::DeflateRaw("\xEF\xBB\xBF" + mapWith(8)->ToJson().dump()) + "tail");
    EXPECT_EQ(valueIn(run(global.Load("GlobalSave"))), 8);
}

TEST_F(SaveSlots, AFailedWriteKeepsTheOldSaveAndTheManagerReady) {
    engine::LogCapture log;
    run(global.Save("GlobalSave", mapWith(1)));
    auto file = global.SlotIdToFilePath("GlobalSave");
    fs::create_directories(file.string() + ".tmp"); // the temporary file cannot be made
    int saved = 0;
    // Subscribed after the first save, so that one is not counted.
    global.OnSaved.Subscribe([&](const std::string&) { ++saved; });
    // The failed save must raise its error and announce nothing, while the first value still
    // loads.
    EXPECT_THROW(run(global.Save("GlobalSave", mapWith(2))), engine::Error);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(valueIn(run(global.Load("GlobalSave"))), 1);

    // With the way clear the same manager saves again, so the failure has left no busy state
    // behind.
    fs::remove(file.string() + ".tmp");
    run(global.Save("GlobalSave", mapWith(2)));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(valueIn(run(global.Load("GlobalSave"))), 2);
}

TEST_F(SaveSlots, AWriteKilledHalfWayLeavesAReadableSave) {
    auto file = home / "Saves/Local/Big.json";
    engine::WriteFile(file, R"({"n":0})");
    // 64 MiB of padding make one write last long enough for the signal to land in the middle of
    // it.
    auto big = std::string(R"({"n":1,"pad":")") + std::string(64 << 20, 'x') + "\"}";
    for (auto delay : {200, 2000, 20000}) {
        auto child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run the rest of the test; it ends only by
        // the signal.
        if (child == 0) {
            for (;;)
                engine::WriteFile(file, big);
        }
        ::usleep(delay);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Parsing throws on a half-written file. Either value is right, the old 0 or a complete 1,
        // as the kill may come before or after a write has finished.
        auto json = Json::parse(read(file));
        EXPECT_TRUE(json["n"] == 0 || json["n"] == 1) << "killed after " << delay << " µs";
        // Puts the old content back, so the next and longer delay starts from the same state.
        engine::WriteFile(file, R"({"n":0})");
    }
}

TEST_F(SaveSlots, SetsADamagedSlotAsideInsteadOfDeletingIt) {
    engine::LogCapture log;
    auto file = global.SlotIdToFilePath("GlobalSave");
    // Four kinds of damage: bytes that do not inflate, JSON that is no object, records of the
    // wrong type, and a text that inflates to one byte more than the limit.
    const std::string damaged[] = {
        "not deflate at all",
        novel::DeflateRaw("null"),
        novel::DeflateRaw("{\"records\": []}"),
        novel::DeflateRaw(std::string(novel::maxInflatedSize + 1, ' ')),
    };
    for (const auto& bytes : damaged) {
        write(file, bytes);
        // A plain Load only reports the damage. Setting the file aside and starting afresh is left
        // to LoadOrDefault below.
        EXPECT_THROW(run(global.Load("GlobalSave")), std::runtime_error);
        std::vector<std::string> seen;
        global.OnDeleted.Subscribe([&](const std::string& slot) { seen.push_back(slot); });
        auto map = run(global.LoadOrDefault("GlobalSave"));
        EXPECT_TRUE(map->Empty() && map->variables.Entries().empty());
        EXPECT_EQ(read(file.string() + ".corrupt"), bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(run(global.Load("GlobalSave"))->Empty()) << "an empty map now stands in the slot";
        // Clears the way, so the check in the next round cannot be met by a copy from this one.
        fs::remove(file.string() + ".corrupt");
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "反序列化失败"));
}

TEST_F(SaveSlots, DoesNotOverwriteADamagedSlotThatCannotBeSetAside) {
    engine::LogCapture log;
    auto file = global.SlotIdToFilePath("GlobalSave");
    write(file, "damaged");
    // A directory with something in it cannot be replaced by renaming a file onto it, so the
    // damaged save has nowhere to go.
    fs::create_directories(file.string() + ".corrupt/occupied");
    // The error must come through instead of a default map: writing that map would destroy the
    // only copy of the damaged bytes.
    EXPECT_THROW(run(global.LoadOrDefault("GlobalSave")), fs::filesystem_error);
    EXPECT_EQ(read(file), "damaged");
}

TEST_F(SaveSlots, CreatesAMissingSlotAndRenamesOverAnother) {
    EXPECT_FALSE(global.AnySaveExists());
    EXPECT_TRUE(run(global.LoadOrDefault("GlobalSave"))->Empty());
    EXPECT_TRUE(global.SaveSlotExists("GlobalSave"));
    run(global.Save("Other", mapWith(9)));
    // The target already exists from the step before, and its empty map must give way to the value
    // 9.
    global.RenameSaveSlot("Other", "GlobalSave");
    EXPECT_FALSE(global.SaveSlotExists("Other"));
    EXPECT_EQ(valueIn(run(global.Load("GlobalSave"))), 9);
    global.DeleteSaveSlot("GlobalSave");
    // The second call finds no slot and has to pass without an error.
    global.DeleteSaveSlot("GlobalSave");
    EXPECT_FALSE(global.SaveSlotExists("GlobalSave"));
}

TEST_F(SaveSlots, ThePreferencesKeepTheLastGoodSlotWhenAWriteFails) {
    engine::LogCapture log;
    // The preferences are a single shared instance, so they are pointed at the test's folder and
    // read again before use.
    engine::SetPlayerFolder(home);
    auto& preferences = engine::Preferences::Instance();
    preferences.Reload();
    auto slots = MakeGlobalSlotManager(home, {.globalStore = SlotStore::Preferences});
    EXPECT_FALSE(slots->AnySaveExists());
    EXPECT_THROW(run(slots->Load("GlobalSave")), std::runtime_error);

    run(slots->Save("GlobalSave", mapWith(1)));
    EXPECT_TRUE(slots->AnySaveExists());
    // Blocks the temporary file of the preferences, as is done for slot files above.
    fs::create_directories(home / "prefs.json.tmp");
    EXPECT_THROW(run(slots->Save("GlobalSave", mapWith(2))), engine::Error);
    EXPECT_EQ(valueIn(run(slots->Load("GlobalSave"))), 1);
    fs::remove(home / "prefs.json.tmp");
    // The load before this one could have been served from memory; after reading the file again,
    // the value shows what was really stored.
    preferences.Reload();
    EXPECT_EQ(valueIn(run(slots->Load("GlobalSave"))), 1) << "and so does the file";

    // Writes under the manager's key, "GlobalSlot/" and the slot's name, past the manager itself.
    // The damaged text is later found under the same key with ".corrupt" added.
    preferences.SetString("GlobalSlot/GlobalSave", "damaged");
    EXPECT_THROW(run(slots->Load("GlobalSave")), std::runtime_error);
    EXPECT_TRUE(run(slots->LoadOrDefault("GlobalSave"))->Empty());
    EXPECT_EQ(preferences.GetString("GlobalSlot/GlobalSave.corrupt"), "damaged");
    preferences.Reload();
    EXPECT_TRUE(run(slots->Load("GlobalSave"))->Empty()) << "the empty map was written";

    slots->RenameSaveSlot("GlobalSave", "Moved");
    EXPECT_TRUE(slots->SaveSlotExists("Moved") && !slots->SaveSlotExists("GlobalSave"));
    slots->DeleteSaveSlot("Moved");
    // Drops what is in memory, so the deletion has to have reached the file.
    preferences.Reload();
    EXPECT_FALSE(slots->SaveSlotExists("Moved"));
    // Takes the shared instance off this folder, which the fixture is about to remove, so later
    // tests do not work on it.
    engine::SetPlayerFolder({});
    preferences.Reload();
}

TEST(RuntimeSlotData, SavesAnEmptyRecordAndCannotBeLoaded) {
    RuntimeSlotData data;
    novel::GameStateMap map;
    data.SaveServiceState(map);
    // The record is present but empty, which is not the same as having no record.
    EXPECT_EQ(map.ToJson()["records"]["RuntimeSlotData"], Json::object());
    // The refusal comes as a faulted task and not as an exception from the call, even for a map
    // this very object has saved.
    EXPECT_TRUE(data.LoadServiceState(map).IsFaulted());
}
