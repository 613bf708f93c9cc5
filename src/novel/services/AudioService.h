#pragma once

#include "novel/services/Presentation.h"
#include "novel/services/Service.h"

#include "engine/audio/Audio.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace novel {

/// The engine's audio service: music, effects and voices by catalogue name ("Audio/Music/谜昼"), over the engine's
/// sound. It remembers the music it has played, paused tracks included, until the music is stopped.
class AudioService : public IService, public IAudioService {
public:
    using Seconds = std::chrono::duration<double>;
    /// What a fade takes when a script gives no time of its own.
    static constexpr float DefaultFadeDuration = 0.35f;

    /// Plays through `audio`; through the default device when it is null.
    explicit AudioService(std::unique_ptr<engine::Audio> audio = nullptr);

    /// A track of that name already playing keeps playing. A volume below 1 is reached by a fade once the track
    /// sounds.
    engine::Task<> PlayMusic(std::string path, float volume, bool loop, float fade,
                             engine::CancellationToken token) override;
    /// Every track fades out and is forgotten; one named track fades out and pauses.
    engine::Task<> StopMusic(std::optional<std::string> path, float fade, engine::CancellationToken token) override;
    /// Effects and voices play at full volume.
    engine::Task<> PlaySound(std::string path, float volume, engine::CancellationToken token) override;
    engine::Task<> PlayVoice(std::string path, float volume, std::optional<std::string> authorId,
                             engine::CancellationToken token) override;

    /// The music played since it last stopped, paused tracks included, in the order it was first played.
    const std::vector<std::string>& PlayedMusic() const { return played; }
    bool IsMusicPlaying(const std::string& path) const { return audio->IsMusicPlaying(path); }
    void PauseMusic(const std::string& path, bool paused) { audio->PauseMusic(path, paused); }
    /// Ends with the fade, or when a later fade of the track takes over.
    engine::Task<> FadeMusic(std::string path, float volume, Seconds duration);
    /// The volume last asked of a track: 1 unless a fade asked otherwise.
    float MusicVolume(const std::string& path) const;

    void StopEffects();
    void StopVoice() { audio->StopVoice(); }
    Seconds VoiceRemaining() const { return audio->VoiceRemaining(); }

    engine::Audio& Sound() { return *audio; }

private:
    engine::Task<> fadeOnceSounding(std::string path, float volume, Seconds fade);

    std::unique_ptr<engine::Audio> audio;
    std::vector<std::string> played;
    std::vector<std::string> effectsPlayed;
    std::vector<std::pair<std::string, float>> volumes;
};

} // namespace novel
