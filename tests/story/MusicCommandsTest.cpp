/*
 * Plays short music scripts through a real audio manager with no sound coming out, then reads each
 * track's playing state and volume and the list of music played. The catalogue in a temporary
 * folder names two tunes but no sound files are written, since only state is checked. Tests that
 * want a finished fade use play(), which runs the script for a given time; those that look at a
 * fade midway count frames themselves.
 */
#include "story/StoryPlayerTest.h"
#include "story/script/QKMusicCommands.h"

#include "novel/audio/AudioManager.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace novel;

namespace {

/// Scripts that play music on a silent player: the tracks keep the state scripts read.
struct Music : StoryPlayerTest {
    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vrellin-music-" + std::to_string(::getpid()));
    engine::Catalogue catalogue;
    std::unique_ptr<engine::Audio> silent;
    AudioManager* audio = nullptr;
    engine::LogCapture log;

    Music() {
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the catalogue is on
        // disk before Open reads it.
        std::ofstream(folder / "catalogue.json") << R"({"Audio/Music/A": "a.ogg", "Audio/Music/B": "b.ogg"})";
        catalogue.Open(folder);
        silent = std::make_unique<engine::Audio>(catalogue, nullptr);
        RegisterMusicCommands(commands);
        services.Add<AudioManager, IAudioService>(
            0, [this](ServiceContainer&) { return std::make_unique<AudioManager>(*silent); });
        services.CreateAll();
        audio = services.TryGet<AudioManager>();
        StartPlayer();
    }
    ~Music() override { std::filesystem::remove_all(folder); }

    // Runs the given time at 60 frames a second plus two frames of slack: 0.5 s gives 30 + 2 = 32.
    void play(const std::string& text, float seconds = 0.1f) {
        player->PlayTransient("Test", text);
        RunFrames(static_cast<int>(seconds * 60) + 2);
    }
    AudioTrack& track(const std::string& path) {
        auto found = audio->GetTrack(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

// With no path given, the pause reaches both tracks. Without a fade the volume stays at 0.8,
// whereas a faded pause ends at 0.
TEST_F(Music, PauseWithoutFadeStopsEveryTrackAtOnceAndKeepsItsVolume) {
    play("@bgm Music/A volume:0.8\n@bgm Music/B\n@pauseBgm fade:0 wait:false\n@wait 0.01");
    EXPECT_FALSE(track("Music/A").Playing());
    EXPECT_FALSE(track("Music/B").Playing());
    EXPECT_FLOAT_EQ(track("Music/A").Volume(), 0.8f);
    // Paused tracks are still the music played, so a resume finds them.
    EXPECT_EQ(audio->PlayedMusic(), (std::vector<std::string>{"Music/A", "Music/B"}));
}

// The default fade fits in the 32 frames of play(). After the resume, 10 frames fall inside the
// fade and 20 more complete it.
TEST_F(Music, PauseThenResumeFadesOutAndBackUpOverTheDefaultTime) {
    play("@bgm Music/A\n@pauseBgm", 0.5f);
    EXPECT_FALSE(track("Music/A").Playing());
    EXPECT_FLOAT_EQ(track("Music/A").Volume(), 0);

    player->PlayTransient("Test", "@resumeBgm");
    RunFrames(10);
    EXPECT_TRUE(track("Music/A").Playing());
    EXPECT_GT(track("Music/A").Volume(), 0.2f);
    EXPECT_LT(track("Music/A").Volume(), 0.9f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(track("Music/A").Volume(), 1);
}

// Only Music/A is paused, so the resume without a path sets it to 0.5, while Music/B, still
// playing, keeps its 0.3.
TEST_F(Music, ResumeAtHalfVolumeAtOnceLeavesPlayingTracksAlone) {
    play("@bgm Music/A\n@bgm Music/B volume:0.3\n@pauseBgm Music/A fade:0\n@resumeBgm volume:0.5 fade:0");
    EXPECT_TRUE(track("Music/A").Playing());
    EXPECT_FLOAT_EQ(track("Music/A").Volume(), 0.5f);
    EXPECT_FLOAT_EQ(track("Music/B").Volume(), 0.3f);
}

// Naming a path that was never played must neither add it to the played music nor log anything.
TEST_F(Music, PathsNeverPlayedAreSkippedWithoutAWord) {
    play("@pauseBgm Music/A\n@resumeBgm Music/B");
    EXPECT_TRUE(audio->PlayedMusic().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Music, CrossfadeSwapsTheMusicAndKeepsTheSameTunePlaying) {
    play("@bgm Music/A\n@crossfadeBgm Music/B fade:0.2", 0.5f);
    EXPECT_EQ(audio->PlayedMusic(), (std::vector<std::string>{"Music/B"}));
    EXPECT_FLOAT_EQ(track("Music/B").Volume(), 1);

    // Crossfading to the tune that plays cancels its fade-out.
    play("@crossfadeBgm Music/B fade:0.2", 0.5f);
    EXPECT_EQ(audio->PlayedMusic(), (std::vector<std::string>{"Music/B"}));
    EXPECT_FLOAT_EQ(track("Music/B").Volume(), 1);
}

// Twenty frames into a fade of one second leave the volume near 1 - 20/60, about 0.67. Sixty more
// would have finished the fade, so an unchanged volume shows that it stopped. The track still
// plays because the pause itself comes only at the fade's end.
TEST_F(Music, CancellingTheScriptStopsAFadeWhereItStands) {
    player->PlayTransient("Test", "@bgm Music/A\n@pauseBgm fade:1");
    RunFrames(20);
    player->Stop();
    auto stoppedAt = track("Music/A").Volume();
    RunFrames(60);
    EXPECT_GT(stoppedAt, 0.4f);
    EXPECT_FLOAT_EQ(track("Music/A").Volume(), stoppedAt);
    EXPECT_TRUE(track("Music/A").Playing());
}

} // namespace
