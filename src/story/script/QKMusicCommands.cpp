#include "story/script/QKMusicCommands.h"

#include "novel/script/ScriptPlayer.h"

#include "engine/async/WhenAll.h"

#include <stdexcept>

using novel::AudioService;
using novel::ScriptPlayer;

namespace {

AudioService& audio(ScriptPlayer& player) {
    if (auto* service = player.Services().TryGet<AudioService>())
        return *service;
    throw std::runtime_error("no audio service");
}

float duration(const novel::DecimalParameter& fade, ScriptPlayer& player) {
    return fade.HasValue() ? fade.Get(player) : AudioService::DefaultFadeDuration;
}

} // namespace

PauseBgm::PauseBgm() {
    Declare("", BgmPath);
    Declare("fade", FadeOutDuration);
}

engine::Task<> PauseBgm::FadeAndPause(AudioService& audio, std::string track, float duration) {
    if (duration > 0)
        co_await audio.FadeMusic(track, 0, AudioService::Seconds(duration));
    audio.PauseMusic(track, true);
}

engine::Task<> PauseBgm::Execute(ScriptPlayer& player) {
    auto& sound = audio(player);
    const float fade = duration(FadeOutDuration, player);
    std::vector<std::string> tracks;
    if (BgmPath.HasValue())
        tracks.push_back(BgmPath.Get(player));
    else
        tracks = sound.PlayedMusic();
    std::vector<engine::Task<>> fades;
    for (const auto& track : tracks)
        if (sound.IsMusicPlaying(track))
            fades.push_back(FadeAndPause(sound, track, fade));
    co_await engine::WhenAll(std::move(fades));
}

ResumeBgm::ResumeBgm() {
    Declare("", BgmPath);
    Declare("fade", FadeInDuration);
    Declare("volume", Volume);
}

engine::Task<> ResumeBgm::UnpauseAndFade(AudioService& audio, std::string track, float targetVolume, float duration) {
    if (duration <= 0) {
        co_await audio.FadeMusic(track, targetVolume, {});
        audio.PauseMusic(track, false);
        co_return;
    }
    co_await audio.FadeMusic(track, 0, {});
    audio.PauseMusic(track, false);
    co_await audio.FadeMusic(track, targetVolume, AudioService::Seconds(duration));
}

engine::Task<> ResumeBgm::Execute(ScriptPlayer& player) {
    auto& sound = audio(player);
    const float fade = duration(FadeInDuration, player);
    const float volume = Volume.Get(player);
    std::vector<std::string> tracks;
    if (BgmPath.HasValue())
        tracks.push_back(BgmPath.Get(player));
    else
        tracks = sound.PlayedMusic();
    std::vector<engine::Task<>> fades;
    for (const auto& track : tracks)
        if (!sound.IsMusicPlaying(track))
            fades.push_back(UnpauseAndFade(sound, track, volume, fade));
    co_await engine::WhenAll(std::move(fades));
}

engine::Task<> CrossfadeBgm::Execute(ScriptPlayer& player) {
    const float fadeOut = fade.HasValue() ? fade.Get(player) : AudioService::DefaultFadeDuration;
    audio(player).StopMusic(std::nullopt, fadeOut, player.Token().cancel).Forget();
    co_await PlayMusic::Execute(player);
}

void RegisterMusicCommands(novel::CommandRegistry& registry) {
    registry.Register<PauseBgm>("pauseBgm");
    registry.Register<ResumeBgm>("resumeBgm");
    registry.Register<CrossfadeBgm>("crossfadeBgm");
}
