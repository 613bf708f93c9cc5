/*
 * Switches the music between silent and audible from the button on the same object. A press
 * gathers the playing tracks afresh, acts on the first of them and then flips the state.
 */
#include "scenes/AudioBtnBehavior.h"

#include "state/GlobalBehavior.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Button.h"

VRELLIN_COMPONENT(AudioBtnBehavior) {
    VRELLIN_FIELD(buttonImage);
    VRELLIN_FIELD(muteColor);
    VRELLIN_FIELD(unmuteColor);
}

void AudioBtnBehavior::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(*this, &AudioBtnBehavior::ChangeMuteState);
}

novel::AudioManager* AudioBtnBehavior::audioService() const {
    if (audio)
        return audio;
    auto* root = GlobalBehavior::Instance();
    return root ? root->AudioManager : nullptr;
}

void AudioBtnBehavior::ChangeMuteState() {
    auto* service = audioService();
    playingBgms.clear();
    if (service)
        for (const auto& path : service->PlayedMusic())
            if (auto* track = service->GetTrack(path); track && track->Playing())
                playingBgms.push_back(path);
    const bool anyPlaying = !playingBgms.empty();
    // A non-empty list implies a service, so it needs no null check here. The volume is taken only
    // when muting, as a reading while muted would overwrite it with the silenced level.
    if (!isMuted && anyPlaying)
        lastVolume = service->GetTrack(playingBgms.front())->Volume();
    if (buttonImage)
        buttonImage->color = isMuted ? unmuteColor : muteColor;
    if (anyPlaying)
        service->PlayMusic(playingBgms.front(), isMuted ? lastVolume : 0.0f, true, 0, {}).Forget();
    // Flipped last: the colour and volume above are chosen from the state before the press.
    isMuted = !isMuted;
}
