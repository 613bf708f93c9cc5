#include "story/StoryPlayerTest.h"
#include "story/script/QKMusicCommands.h"

#include "engine/assets/Catalogue.h"

#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* Day = "Audio/Music/谜昼";
constexpr const char* Night = "Audio/Music/谜夜";

/// The game's own music, played on OpenAL's loopback device so that tracks really sound, pause and resume.
struct MusicCommands : StoryPlayerTest {
    novel::AudioService* audio = nullptr;

    MusicCommands() {
        RegisterMusicCommands(commands);
        auto device = engine::Audio::OpenLoopback();
        if (!device)
            return;
        services.Add<novel::AudioService, novel::IAudioService>(0, [device](novel::ServiceContainer&) {
            return std::make_unique<novel::AudioService>(
                std::make_unique<engine::Audio>(engine::Catalogue::Instance(), device));
        });
        services.CreateAll();
        audio = services.TryGet<novel::AudioService>();
        StartPlayer();
    }

    /// Runs a script to its end; the music decodes on a worker, so frames pause a little for it.
    void play(const std::string& text) {
        player->PlayTransient("Test", text);
        for (int i = 0; i < 400 && player->Playing(); ++i) {
            std::this_thread::sleep_for(1ms);
            RunFrames(1);
        }
    }
    bool started(const char* track) {
        for (int i = 0; i < 1000 && !audio->IsMusicPlaying(track); ++i) {
            std::this_thread::sleep_for(2ms);
            RunFrames(1);
        }
        return audio->IsMusicPlaying(track);
    }
};

} // namespace

TEST_F(MusicCommands, PauseFadesTheMusicOutAndResumeBringsItBackToTheVolumeAsked) {
    ASSERT_TRUE(audio) << "OpenAL has no loopback device";
    play(std::string("@bgm ") + Day + "\n@bgm " + Night + "\n");
    ASSERT_TRUE(started(Day));
    ASSERT_TRUE(started(Night));

    play("@pauseBgm fade:0.2 wait:true\n");
    EXPECT_FALSE(audio->IsMusicPlaying(Day));
    EXPECT_FALSE(audio->IsMusicPlaying(Night));
    EXPECT_EQ(audio->MusicVolume(Day), 0.f) << "a paused track keeps the silence of its fade";
    EXPECT_EQ(audio->PlayedMusic().size(), 2u) << "paused music is still the music that was played";

    play(std::string("@resumeBgm ") + Night + " fade:0 volume:0.5\n@resumeBgm wait:true\n");
    EXPECT_TRUE(audio->IsMusicPlaying(Day));
    EXPECT_EQ(audio->MusicVolume(Day), 1.f);
    EXPECT_EQ(audio->MusicVolume(Night), 0.5f) << "a track already playing is left as it is";
}

TEST_F(MusicCommands, PausingMusicThatNeverPlayedDoesNothing) {
    ASSERT_TRUE(audio) << "OpenAL has no loopback device";
    play(std::string("@pauseBgm ") + Day + " fade:0\n@resumeBgm " + Day + "\n");
    EXPECT_FALSE(audio->IsMusicPlaying(Day));
    EXPECT_TRUE(audio->PlayedMusic().empty());
}

TEST_F(MusicCommands, ACrossfadeStopsTheOldMusicWhileTheNewStarts) {
    ASSERT_TRUE(audio) << "OpenAL has no loopback device";
    play(std::string("@bgm ") + Day + "\n");
    ASSERT_TRUE(started(Day));
    play(std::string("@crossfadeBgm ") + Night + " fade:0.2\n@wait 0.5\n");
    EXPECT_TRUE(started(Night));
    EXPECT_EQ(audio->PlayedMusic(), (std::vector<std::string>{Night}));
    EXPECT_FALSE(audio->IsMusicPlaying(Day));
}
