#include "novel/audio/AudioManager.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/ScratchCatalogue.h"
#include "engine/assets/Loader.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"

#include <memory>

using namespace engine;

namespace {

// The tune is not in the catalogue, so a player that is asked for it says so in the log.
class TimelineSound : public EngineTest {
protected:
    TimelineSound() {
        data.Write("Timelines/Tune", "Timelines/Tune.timeline", "music 0 Audio/Music/Tune\nduration 1\n");
        data.Write("Scenes/Tune", "Scenes/Tune.xml",
                   R"(<Node name="Tune"><PlayableDirector timeline="Timelines/Tune"/></Node>)");
    }
    bool tuneAsked() {
        LogCapture log;
        Loader::Instantiate("Scenes/Tune").GetComponent<PlayableDirector>()->Play();
        RunFrames(2);
        return log.Contains(LogLevel::Warning, "Audio/Music/Tune");
    }
    ScratchCatalogue data{"timeline-sound"};
};

TEST_F(TimelineSound, ATimelinePlaysItsMusicThroughTheAudioServiceOnlyWhileTheServiceLives) {
    auto device = Audio::OpenLoopback();
    if (!device)
        GTEST_SKIP() << "no loopback device";
    auto sound = std::make_unique<Audio>(Catalogue::Instance(), device);
    auto service = std::make_unique<novel::AudioManager>(*sound);
    EXPECT_TRUE(tuneAsked());
    // Under the sanitizers, a timeline that reached for the sound of a service gone would show here.
    service.reset();
    sound.reset();
    EXPECT_FALSE(tuneAsked());
}

} // namespace
