/*
 * Plays music, effects and voices through the engine's audio, and remembers which tracks and
 * effects were started and at what volume music was asked to play. Volumes are kept per path, and
 * a track without an entry counts as full volume.
 */
#include "novel/services/AudioService.h"

#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"

#include <algorithm>

namespace novel {
namespace {

/// A track still decoding after this long has failed; its fade is dropped.
constexpr int DecodeFrames = 600;

} // namespace

// Without a given sound object the service builds its own on the shared catalogue.
AudioService::AudioService(std::unique_ptr<engine::Audio> sound)
    : audio(sound ? std::move(sound) : std::make_unique<engine::Audio>(engine::Catalogue::Instance())) {}

engine::Task<> AudioService::PlayMusic(std::string path, float volume, bool loop, float fade,
                                       engine::CancellationToken token) {
    if (!audio->PlayMusic(path, Seconds(std::max(fade, 0.f)), loop))
        co_return;
    if (std::ranges::find(played, path) == played.end())
        played.push_back(path);
    // Forgets the volume of an earlier play, so a track started again at full volume reports 1.
    std::erase_if(volumes, [&](const auto& entry) { return entry.first == path; });
    if (volume < 1)
        co_await fadeOnceSounding(path, volume, Seconds(std::max(fade, 0.f)));
}

// A fade has to wait until the track sounds. The volume is recorded first, so MusicVolume reports
// it even if the fade is dropped.
engine::Task<> AudioService::fadeOnceSounding(std::string path, float volume, Seconds fade) {
    volumes.emplace_back(path, volume);
    if (audio->IsSilent())
        co_return;
    for (int frame = 0; !audio->IsMusicPlaying(path); ++frame) {
        // At 60 frames a second, 600 frames are about ten seconds.
        if (frame == DecodeFrames)
            co_return;
        co_await engine::NextFrame();
    }
    co_await audio->FadeMusic(path, volume, fade);
}

engine::Task<> AudioService::StopMusic(std::optional<std::string> path, float fade, engine::CancellationToken) {
    const Seconds duration(std::max(fade, 0.f));
    if (!path) {
        played.clear();
        volumes.clear();
        co_await audio->StopAllMusic(duration);
        co_return;
    }
    std::erase(played, *path);
    // Awaited before the pause, so that the track fades out instead of breaking off.
    co_await audio->FadeMusic(*path, 0, duration);
    audio->PauseMusic(*path, true);
}

engine::Task<> AudioService::FadeMusic(std::string path, float volume, Seconds duration) {
    // Erasing first keeps one entry per path. MusicVolume gives the target from the start of the
    // fade, not the level reached so far.
    std::erase_if(volumes, [&](const auto& entry) { return entry.first == path; });
    volumes.emplace_back(path, volume);
    co_await audio->FadeMusic(path, volume, duration);
}

float AudioService::MusicVolume(const std::string& path) const {
    const auto found = std::ranges::find_if(volumes, [&](const auto& entry) { return entry.first == path; });
    return found == volumes.end() ? 1.f : found->second;
}

engine::Task<> AudioService::PlaySound(std::string path, float, engine::CancellationToken) {
    if (audio->PlayEffect(path) && std::ranges::find(effectsPlayed, path) == effectsPlayed.end())
        effectsPlayed.push_back(path);
    co_return;
}

void AudioService::StopEffects() {
    // The exchange empties the list before the effects are stopped, so each is stopped once per
    // time it was listed.
    for (const auto& path : std::exchange(effectsPlayed, {}))
        audio->StopEffect(path);
}

engine::Task<> AudioService::PlayVoice(std::string path, float, std::optional<std::string>, engine::CancellationToken) {
    audio->PlayVoice(path);
    co_return;
}

} // namespace novel
