/*
 * Checks how sound names become catalogue names, and how the root behaviour starts and stops music
 * through an AudioManager that has no output device.
 */
#include "state/GlobalBehavior.h"

#include "engine/EngineTest.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"

TEST(SoundAsset, PutsABareNameInItsFolderAndKeepsACatalogueName) {
    EXPECT_EQ(GlobalBehavior::SoundAsset("Audio/SE/", "di1"), "Audio/SE/di1");
    // A slash alone does not make a catalogue name; this one still gets its folder.
    EXPECT_EQ(GlobalBehavior::SoundAsset("Audio/Voice/", "Sys/day_yes"), "Audio/Voice/Sys/day_yes");
    EXPECT_EQ(GlobalBehavior::SoundAsset("Audio/Music/", "Audio/Music/标题昼"), "Audio/Music/标题昼");
}

TEST_F(EngineTest, TheRootBehaviourPlaysMusicByNameAndAnEmptyNameStopsIt) {
    // Silent, but the catalogue still decides what exists.
    engine::Audio sound(engine::Catalogue::Instance(), nullptr);
    novel::AudioManager audio(sound);
    auto& root = engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
    root.AudioManager = &audio;

    root.PlayBGM("谜昼", 1);
    // A name missing from the catalogue leaves the current music playing.
    root.PlayBGM("没有这首曲子");
    EXPECT_EQ(audio.PlayedMusic(), (std::vector<std::string>{"Audio/Music/谜昼"}));
    root.PlayBGM("", 1);
    // Stopping takes time, so the list is read after 90 frames.
    RunFrames(90);
    EXPECT_TRUE(audio.PlayedMusic().empty());
}
