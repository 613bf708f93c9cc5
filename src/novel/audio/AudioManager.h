#pragma once

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"

#include "engine/tween/Tween.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Audio;
}

namespace novel {

/// One music track as scripts see it: a volume, whether it sounds, and fades in game time. What it sets reaches the
/// engine's player, which may still be decoding the tune; the track keeps the state scripts read either way.
class AudioTrack {
public:
    AudioTrack(engine::Audio& audio, std::string path, std::string assetName);
    ~AudioTrack();
    AudioTrack(const AudioTrack&) = delete;
    AudioTrack& operator=(const AudioTrack&) = delete;

    const std::string& Path() const { return path; }
    /// 0 to 1.
    float Volume() const { return volume; }
    /// Stops a running fade where it stands.
    void SetVolume(float value);
    /// False while paused.
    bool Playing() const { return playing; }
    /// Keeps the position, and the volume.
    void Pause();
    void Unpause();
    /// Fades to `target` over `seconds` of game time; at once for 0 or less. A later fade or a set of the volume takes
    /// over and ends this one; cancelling stops it where it stands.
    engine::Task<> Fade(float target, float seconds, engine::CancellationToken token = {});
    /// Sends the volume to the player again, for a tune that has only now begun to sound.
    void Reapply() { apply(volume); }

private:
    friend class AudioManager;
    void apply(float value);

    engine::Audio& audio;
    std::string path;
    std::string assetName;
    float volume = 1;
    bool playing = true;
    /// Set by a stop in progress; a play of the same path clears it and the track plays on.
    bool stopping = false;
    engine::Tween fade;
};

struct AudioConfiguration {
    std::string prefix = "Audio/";
    /// What fades last when a script names no time.
    float defaultFadeDuration = 0.35f;
};

/// The engine's audio service: music tracks, effects and voices addressed by resource path ("Music/回忆"), played
/// through the engine's player by catalogue name (the path under a prefix, "Audio/Music/回忆").
class AudioManager : public IService, public IAudioService {
public:
    /// Plays through `audio`, which must outlive the service.
    explicit AudioManager(engine::Audio& audio, AudioConfiguration configuration = {});
    /// Plays on the system's default device through the asset catalogue.
    AudioManager();
    ~AudioManager() override;

    const AudioConfiguration& Settings() const { return configuration; }
    engine::Audio& Player() { return audio; }

    /// Null for a path that was never played, or has been stopped.
    AudioTrack* GetTrack(const std::string& path);
    /// Paths of the music played and not stopped, paused tracks among them, in the order first played.
    std::vector<std::string> PlayedMusic() const;

    /// A track of that path already there (fading out included) plays on and fades to `volume`.
    engine::Task<> PlayMusic(std::string path, float volume, bool loop, float fade,
                             engine::CancellationToken token) override;
    engine::Task<> StopMusic(std::optional<std::string> path, float fade, engine::CancellationToken token) override;
    engine::Task<> PlaySound(std::string path, float volume, engine::CancellationToken token) override;
    engine::Task<> PlayVoice(std::string path, float volume, std::optional<std::string> authorId,
                             engine::CancellationToken token) override;
    /// Stops every effect played since the last stop.
    void StopEffects();
    void StopVoice();
    /// Seconds left of the voice line that sounds; 0 when none does.
    float VoiceRemaining() const;

    /// The path of the voice line that still sounds; empty when none does.
    std::string PlayingVoice() const;
    float VoiceVolume() const;
    /// Who speaks the voice line that sounds, when the script named them.
    const std::optional<std::string>& VoiceAuthor() const { return voiceAuthor; }
    /// Whether the voice line played last is still within its length by the game's clock, sound device or none.
    bool VoiceRunning() const;
    /// The spectrum of that voice where the game's clock has it now; zero once it has run its length.
    std::vector<float> VoiceSpectrumNow(int bins) const;

    void DestroyService() override;

private:
    engine::Task<> stopTrack(std::shared_ptr<AudioTrack> track, float fade, engine::CancellationToken token);
    std::string assetName(const std::string& path) const;

    std::unique_ptr<engine::Audio> owned;
    engine::Audio& audio;
    AudioConfiguration configuration;
    std::vector<std::shared_ptr<AudioTrack>> tracks;
    std::vector<std::string> effectsPlayed;
    std::string voicePath;
    std::optional<std::string> voiceAuthor;
    std::chrono::duration<double> voiceStarted{};
};

} // namespace novel
