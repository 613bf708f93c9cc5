#pragma once

#include "novel/text/TextPrinter.h"
#include "novel/ui/CustomPanel.h"

#include "engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Image;
class Label;
class TextTypewriter;
} // namespace engine

namespace novel {
class ServiceContainer;
}

/// What the dialogue printer needs to know of the sound: whether a voice line speaks, and how loud voices are.
class IVoicePlayback {
public:
    virtual ~IVoicePlayback() = default;
    /// Empty while no voice line plays.
    virtual std::string PlayingVoice() const = 0;
    virtual float VoiceVolume() const = 0;
    /// The typing sound of an author while their line appears.
    virtual void PlayTypingSound(const std::optional<std::string>& authorId) = 0;
};

/// The story scenes' dialogue box: the speaker's name, with their avatar when they have one, above a line that types
/// itself out. The typing sound keeps
/// quiet while a voice line speaks, unless voices are muted.
class QKRevealableTextPrinterPanel : public novel::CustomPanel, public novel::ITextPrinter {
public:
    void Awake() override;

    /// A message's speed divides the typewriter's delays as the panel was made.
    engine::Task<> Print(novel::PrintedMessage message, bool reset, novel::PlaybackToken token) override;
    void SetVisible(bool visible) override;
    bool Visible() const override { return novel::CustomPanel::Visible(); }
    bool Revealing() const override;
    void Clear() override;

    /// The typing sound of the line being revealed; silent while a voice line plays at an audible volume.
    void PlayAuthorSound();
    /// Where the sound comes from: the audio service unless a test hands in its own. Without it the printer types
    /// silently.
    void SetVoicePlayback(IVoicePlayback* playback) { cachedAudioManager = playback; }

    engine::Handle<engine::Label> authorLabel;
    /// The frame around the name, hidden for narration.
    engine::Handle<engine::GameObject> authorFrame;
    /// The speaker's avatar, hidden while they have none.
    engine::Handle<engine::Image> authorAvatar;
    engine::Handle<engine::Label> textLabel;
    engine::Handle<engine::TextTypewriter> typewriter;
    const std::string& Shown() const { return shown; }

private:
    /// The typewriter's delays as authored, multiplied by the script player's reveal scale and divided by the
    /// line's own speed.
    void applyRevealScale(float speed = 1);
    void showAvatar(const std::optional<std::string>& authorId);

    IVoicePlayback* cachedAudioManager = nullptr;
    /// The audio service's side of it, made when the panel wakes.
    std::shared_ptr<IVoicePlayback> servicePlayback;
    float authoredDelays[3] = {};
    std::optional<std::string> author;
    std::string shown;
};
