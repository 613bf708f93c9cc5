#pragma once

#include "novel/script/BuiltinCommands.h"

#include <optional>
#include <string>

namespace novel {
class AudioManager;
class AudioTrack;
} // namespace novel

/// `@pauseBgm Music/回忆 fade:1`: fades one track, or all played music, to silence and pauses it there.
class PauseBgm : public novel::WaitingCommand {
public:
    PauseBgm();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    /// Path absent: every track played.
    static engine::Task<> Pause(novel::AudioManager& audio, std::optional<std::string> path, float duration,
                                engine::CancellationToken token);
    static engine::Task<> FadeAndPause(novel::AudioTrack& track, float duration, engine::CancellationToken token);

    novel::StringParameter BgmPath;
    novel::DecimalParameter FadeOutDuration;
};

/// `@resumeBgm Music/回忆 fade:1 volume:0.5`: unpauses one track, or every paused one, and fades it up.
class ResumeBgm : public novel::WaitingCommand {
public:
    ResumeBgm();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    /// Path absent: every paused track.
    static engine::Task<> Resume(novel::AudioManager& audio, std::optional<std::string> path, float duration,
                                 float volume, engine::CancellationToken token);
    static engine::Task<> UnpauseAndFade(novel::AudioTrack& track, float targetVolume, float duration,
                                         engine::CancellationToken token);

    novel::StringParameter BgmPath;
    novel::DecimalParameter FadeInDuration;
    novel::DecimalParameter Volume{1.f};
};

/// `@crossfadeBgm Music/片尾 fade:2`: the music playing fades out while the new one fades in. The same tune as
/// the one playing plays on.
class CrossfadeBgm : public novel::PlayMusic {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// The music commands under their script names.
void RegisterMusicCommands(novel::CommandRegistry& registry);
