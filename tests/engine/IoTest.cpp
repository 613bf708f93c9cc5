/*
 * Runs file writing, preferences and console commands against a scratch folder under the system's
 * temporary directory. The fixture points the player folder there before reloading Preferences, so
 * a test starts from an empty folder; teardown then clears that setting and deletes the folder.
 * Preferences and Console are single shared instances that outlive a test, so state left in them
 * would be met by the next one.
 */
#include "EngineTest.h"

#include "engine/Log.h"
#include "engine/io/Console.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class IoTest : public EngineTest {
protected:
    IoTest() {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the name, hence the removal before use.
        folder = std::filesystem::temp_directory_path() / ("vrellin-io-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        SetPlayerFolder(folder);
        // Has to follow SetPlayerFolder, since the shared instance may still hold values read from
        // another folder.
        Preferences::Instance().Reload();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SetPlayerFolder({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(IoTest, AFileIsWrittenWholeIntoAFolderMadeForItAndLeavesNoTemporary) {
    auto file = folder / "Caches" / "record.bson";
    WriteFile(file, "first");
    WriteFile(file, "second, longer");
    EXPECT_EQ(ReadFile(file), "second, longer");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_EQ(ReadFile(folder / "missing"), std::nullopt);
    // A folder already stands where the file should go, so the write cannot be completed and has
    // to throw.
    std::filesystem::create_directories(folder / "taken");
    EXPECT_THROW(WriteFile(folder / "taken", "x"), Error);
}

TEST_F(IoTest, PreferencesSurviveAReloadOnceTheFrameEndsAndAnswerFallbacksForOtherKinds) {
    auto& preferences = Preferences::Instance();
    preferences.SetInt("volume", 7);
    preferences.SetString("language", "zh-CN");
    preferences.SetFloat("speed", 1.5);
    // The setters leave the file alone until a frame ends. "unsaved" is set after these frames, so
    // the reload below drops it.
    RunFrames();
    preferences.SetInt("unsaved", 1);
    preferences.Reload();
    EXPECT_EQ(preferences.GetInt("volume"), 7);
    EXPECT_EQ(preferences.GetString("language"), "zh-CN");
    EXPECT_DOUBLE_EQ(preferences.GetFloat("speed"), 1.5);
    EXPECT_FALSE(preferences.HasKey("unsaved"));
    // "language" holds a string, so asking for an integer gives the fallback, just as a missing
    // key does.
    EXPECT_EQ(preferences.GetInt("language", -1), -1);
    EXPECT_EQ(preferences.GetString("missing", "none"), "none");
    preferences.DeleteKey("volume");
    // Save writes at once, without waiting for a frame, so the deletion survives the reload.
    preferences.Save();
    preferences.Reload();
    EXPECT_FALSE(preferences.HasKey("volume"));
}

TEST_F(IoTest, ABrokenPreferencesFileIsKeptAsideAndTheGameStartsAfresh) {
    std::filesystem::create_directories(folder);
    // The brace is left open, so parsing fails. The unnamed stream closes at the end of this
    // statement, which puts the text on disk before Reload reads it.
    std::ofstream(folder / "prefs.json") << "{\"volume\": 3";
    Preferences::Instance().Reload();
    EXPECT_FALSE(Preferences::Instance().HasKey("volume"));
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.broken"));
}

// A change that cannot be written stays marked and is tried again about once a second, with one error for the run of
// failures; once the folder takes it again the change reaches the file.
TEST_F(IoTest, AFailedPreferencesWriteIsRetriedSparinglyAndLoggedOnce) {
    // A folder bearing the file's name makes the writes fail until it is removed.
    std::filesystem::create_directories(folder / "prefs.json");
    auto& preferences = Preferences::Instance();
    LogCapture log;
    preferences.SetInt("volume", 4);
    RunFrames(75);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "tried again after a second, not logged again";

    // The last try was a second in; the next comes a second after it.
    std::filesystem::remove(folder / "prefs.json");
    // This makes 105 frames in all, still short of the next try; the 30 after it make 135, and the
    // try falls among them.
    RunFrames(30);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    RunFrames(30);
    ASSERT_TRUE(std::filesystem::exists(folder / "prefs.json"));
    preferences.Reload();
    EXPECT_EQ(preferences.GetInt("volume"), 4);
}

TEST_F(IoTest, TheConsoleRunsNamedCommandsWithQuotedWords) {
    auto& console = Console::Instance();
    // The handler is given the words after the command's name. Its brackets show where a word
    // begins and ends, so that an empty one is visible too.
    console.Register("echo", "says its words", [](std::span<const std::string> words) {
        std::string said;
        for (const auto& word : words)
            said += "[" + word + "]";
        return said;
    });
    console.Register("fail", "always fails",
                     [](std::span<const std::string>) -> std::string { throw std::runtime_error("no stamina"); });
    EXPECT_EQ(console.Execute(R"(echo a "b c" d\ e '')"), "[a][b c][d e][]");
    // An exception from a command does not leave Execute; its text comes back behind the command's
    // name.
    EXPECT_EQ(console.Execute("fail"), "fail: no stamina");
    EXPECT_EQ(console.Execute("nope 1"), "unknown command 'nope'");
    EXPECT_NE(console.Execute("help").find("echo - says its words"), std::string::npos);
    // The console outlives this test, so the names are taken out again by hand.
    console.Unregister("echo");
    console.Unregister("fail");
}

} // namespace
