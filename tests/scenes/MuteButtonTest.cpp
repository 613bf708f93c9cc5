/*
 * Checks that the mute button silences the track that is playing, restores its earlier volume and
 * leaves a paused track alone. The fixture wires a button by hand to an image and an audio
 * manager, and the tests compare the track's volume with the button's state and tint.
 */
#include "scenes/AudioBtnBehavior.h"

#include "engine/EngineTest.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "novel/audio/AudioManager.h"

namespace {

struct MuteButton : EngineTest {
    // Declared before the manager that refers to it, so it is constructed first and destroyed
    // last.
    engine::Audio sound{engine::Catalogue::Instance(), nullptr};
    novel::AudioManager music{sound};
    engine::Image* image = nullptr;
    AudioBtnBehavior* button = nullptr;

    MuteButton() {
        auto& object = engine::GameObject::Create("Mute");
        image = &object.AddComponent<engine::Image>();
        button = &object.AddComponent<AudioBtnBehavior>();
        button->buttonImage = image;
        button->audio = &music;
    }
    // The track must have been started with PlayMusic, since the lookup is dereferenced unchecked.
    float volume() { return music.GetTrack("Music/谜昼")->Volume(); }
};

} // namespace

TEST_F(MuteButton, SilencesThePlayingMusicAndBringsItBackAtItsVolume) {
    music.PlayMusic("Music/谜昼", 0.6f, true, 0, {}).Forget();
    RunFrames(1);
    button->ChangeMuteState();
    RunFrames(1);
    EXPECT_TRUE(button->IsMuted());
    EXPECT_FLOAT_EQ(volume(), 0);
    EXPECT_EQ(image->color.r, button->muteColor.r);
    // The second press must return to 0.6, the volume from before the mute, and not to full
    // volume.
    button->ChangeMuteState();
    RunFrames(1);
    EXPECT_FALSE(button->IsMuted());
    EXPECT_FLOAT_EQ(volume(), 0.6f);
    EXPECT_EQ(image->color.r, 1);
}

TEST_F(MuteButton, WithNoMusicOnlyItsLookAndStateChange) {
    music.PlayMusic("Music/谜昼", 0.6f, true, 0, {}).Forget();
    RunFrames(1);
    // Pausing leaves the track known to the manager but not playing, so the button toggles its own
    // state while the volume stays at 0.6 and the track stays paused.
    music.GetTrack("Music/谜昼")->Pause();
    button->ChangeMuteState();
    RunFrames(1);
    EXPECT_TRUE(button->IsMuted());
    EXPECT_FLOAT_EQ(volume(), 0.6f) << "a paused track is not the one playing";
    EXPECT_FALSE(music.GetTrack("Music/谜昼")->Playing());
    button->ChangeMuteState();
    EXPECT_FALSE(button->IsMuted());
}
