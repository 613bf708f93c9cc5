/*
 * Pauses, resumes and crossfades music through the audio manager. For pausing and resuming,
 * Execute turns the script parameters into plain values and passes them to static functions, which
 * can also be called without a script. Those pick the tracks, change each one at once or create a
 * fade task for it, and await the collected tasks before finishing.
 */
#include "story/script/QKMusicCommands.h"

#include "novel/audio/AudioManager.h"
#include "novel/script/ScriptPlayer.h"

#include <stdexcept>

namespace {

novel::AudioManager& audioService(novel::ScriptPlayer& player) {
    if (auto audio = player.Services().TryGet<novel::AudioManager>())
        return *audio;
    throw std::runtime_error("no audio service");
}

std::optional<std::string> pathOf(const novel::StringParameter& path, novel::ScriptPlayer& player) {
    return path.HasValue() ? std::optional(path.Get(player)) : std::nullopt;
}

/// The tracks a command works on: the one of the path given (none when it was never played), or all.
std::vector<novel::AudioTrack*> tracksOf(novel::AudioManager& audio, const std::optional<std::string>& path) {
    std::vector<novel::AudioTrack*> tracks;
    // A path that was never played matches nothing, so the list stays empty and the calling
    // command finishes without doing anything.
    for (const auto& played : audio.PlayedMusic())
        if (!path || played == *path)
            tracks.push_back(audio.GetTrack(played));
    return tracks;
}

float fadeOr(const novel::DecimalParameter& fade, novel::ScriptPlayer& player, const novel::AudioManager& audio) {
    // Tests whether a fade was given, not its size, so `fade:0` stays 0 and takes the immediate
    // branch instead of the default duration.
    return fade.HasValue() ? fade.Get(player) : audio.Settings().defaultFadeDuration;
}

} // namespace

PauseBgm::PauseBgm() {
    Declare("", BgmPath);
    Declare("fade", FadeOutDuration);
}

engine::Task<> PauseBgm::Execute(novel::ScriptPlayer& player) {
    auto& audio = audioService(player);
    co_await Pause(audio, pathOf(BgmPath, player), fadeOr(FadeOutDuration, player, audio), player.Token().cancel);
}

// The pause has to follow the awaited fade, or the track would stop before the fade could be
// heard. The track is held by reference and must outlive the task.
engine::Task<> PauseBgm::FadeAndPause(novel::AudioTrack& track, float duration, engine::CancellationToken token) {
    co_await track.Fade(0, duration, token);
    track.Pause();
}

// The path is taken by value so that the coroutine keeps its own copy across suspension. Tracks
// that are not playing are skipped, and a duration of 0 or less pauses without a fade.
engine::Task<> PauseBgm::Pause(novel::AudioManager& audio, std::optional<std::string> path, float duration,
                               engine::CancellationToken token) {
    std::vector<engine::Task<>> fades;
    for (auto track : tracksOf(audio, path)) {
        if (!track->Playing())
            continue;
        if (duration > 0)
            fades.push_back(FadeAndPause(*track, duration, token));
        else
            track->Pause();
    }
    for (auto& fade : fades)
        co_await std::move(fade);
}

ResumeBgm::ResumeBgm() {
    Declare("", BgmPath);
    Declare("fade", FadeInDuration);
    Declare("volume", Volume);
}

engine::Task<> ResumeBgm::Execute(novel::ScriptPlayer& player) {
    auto& audio = audioService(player);
    co_await Resume(audio, pathOf(BgmPath, player), fadeOr(FadeInDuration, player, audio), Volume.Get(player),
                    player.Token().cancel);
}

engine::Task<> ResumeBgm::UnpauseAndFade(novel::AudioTrack& track, float targetVolume, float duration,
                                         engine::CancellationToken token) {
    // Silenced before it is unpaused, so the track does not sound at its old volume before the
    // fade begins.
    track.SetVolume(0);
    track.Unpause();
    co_await track.Fade(targetVolume, duration, token);
}

engine::Task<> ResumeBgm::Resume(novel::AudioManager& audio, std::optional<std::string> path, float duration,
                                 float volume, engine::CancellationToken token) {
    std::vector<engine::Task<>> fades;
    for (auto track : tracksOf(audio, path)) {
        // Tracks already playing are left alone, so `volume` does not change them.
        if (track->Playing())
            continue;
        if (duration > 0) {
            fades.push_back(UnpauseAndFade(*track, volume, duration, token));
        } else {
            track->SetVolume(volume);
            track->Unpause();
        }
    }
    for (auto& fade : fades)
        co_await std::move(fade);
}

engine::Task<> CrossfadeBgm::Execute(novel::ScriptPlayer& player) {
    auto& audio = audioService(player);
    auto fadeOut = fade.HasValue() ? fade.Get(player) : audio.Settings().defaultFadeDuration;
    // The fade-out is not awaited, so the new music can start while the old is still fading.
    // Awaiting it here would turn the crossfade into one after the other.
    audio.StopMusic(std::nullopt, fadeOut, player.Token().cancel).Forget();
    co_await novel::PlayMusic::Execute(player);
}

void RegisterMusicCommands(novel::CommandRegistry& registry) {
    registry.Register<PauseBgm>("pauseBgm");
    registry.Register<ResumeBgm>("resumeBgm");
    registry.Register<CrossfadeBgm>("crossfadeBgm");
}
