#pragma once

#include "engine/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"

#include <string>
#include <vector>

namespace novel {
class AudioManager;
}

/// The music mute button: silences the music that plays and brings it back at the volume it had.
class AudioBtnBehavior : public engine::Component {
public:
    engine::Handle<engine::Image> buttonImage;
    engine::Color muteColor{0.588f, 0.627f, 0.69f, 1};
    engine::Color unmuteColor{1, 1, 1, 1};
    /// The root behaviour's audio service unless a test hands in its own.
    novel::AudioManager* audio = nullptr;

    /// With no music playing only the look and the state change: there is nothing to silence.
    void ChangeMuteState();
    bool IsMuted() const { return isMuted; }

    void Start() override;

private:
    novel::AudioManager* audioService() const;

    std::vector<std::string> playingBgms;
    float lastVolume = 1;
    bool isMuted = false;
};
