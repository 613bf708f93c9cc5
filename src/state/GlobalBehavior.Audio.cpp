/*
 * Thin layer between the game's short sound names and the audio manager. Each call first checks
 * that the manager exists, so a game without audio runs on silently, and playback is started
 * without being awaited.
 */
#include "state/GlobalBehavior.h"

namespace {

constexpr std::string_view EffectsFolder = "Audio/SE/";
constexpr std::string_view VoiceFolder = "Audio/Voice/";
constexpr std::string_view MusicFolder = "Audio/Music/";

} // namespace

// Puts the folder in front of short names: "click" with the effects folder becomes
// "Audio/SE/click", while "Audio/Voice/a" is already complete and stays as it is.
std::string GlobalBehavior::SoundAsset(std::string_view folder, const std::string& name) {
    if (name.starts_with("Audio/"))
        return name;
    return std::string(folder) + name;
}

void GlobalBehavior::PlaySE(const std::string& fileName, bool, int) {
    if (AudioManager)
        AudioManager->PlaySound(SoundAsset(EffectsFolder, fileName), 1, {}).Forget();
}

void GlobalBehavior::StopSE() {
    if (AudioManager)
        AudioManager->StopEffects();
}

void GlobalBehavior::PlayVoice(const std::string& file, bool) {
    if (AudioManager)
        AudioManager->PlayVoice(SoundAsset(VoiceFolder, file), 1, std::nullopt, {}).Forget();
}

float GlobalBehavior::GetPlayingVoiceLength() const {
    return AudioManager ? AudioManager->VoiceRemaining() : 0.f;
}

// An empty name means silence: the current music stops, with fadein used as its fade-out time.
void GlobalBehavior::PlayBGM(const std::string& fileName, float fadein, bool loop) {
    if (fileName.empty()) {
        StopBgm(fadein);
        return;
    }
    if (AudioManager)
        AudioManager->PlayMusic(SoundAsset(MusicFolder, fileName), 1, loop, fadein, {}).Forget();
}

void GlobalBehavior::StopBgm(float time) {
    if (AudioManager)
        AudioManager->StopMusic(std::nullopt, time, {}).Forget();
}

// Starts a fade on each played track still found and returns without waiting for the fades to end.
engine::Task<> GlobalBehavior::FadeBgm(float volume, float time) {
    if (AudioManager)
        for (const auto& path : AudioManager->PlayedMusic())
            if (auto* track = AudioManager->GetTrack(path))
                track->Fade(volume, time).Forget();
    co_return;
}
