#pragma once

#include "novel/script/BuiltinCommands.h"
#include "novel/services/AudioService.h"

/// `@pauseBgm Audio/Music/谜昼 fade:1`: fades music to silence and pauses it where it is; without a path every
/// track played since the music last stopped.
class PauseBgm : public novel::WaitingCommand {
public:
    PauseBgm();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    /// Pauses at once when `duration` is 0 or less.
    static engine::Task<> FadeAndPause(novel::AudioService& audio, std::string track, float duration);

    novel::StringParameter BgmPath;
    novel::DecimalParameter FadeOutDuration;
};

/// `@resumeBgm Audio/Music/谜昼 fade:1 volume:0.5`: unpauses paused music where it stopped and fades it up.
class ResumeBgm : public novel::WaitingCommand {
public:
    ResumeBgm();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    static engine::Task<> UnpauseAndFade(novel::AudioService& audio, std::string track, float targetVolume,
                                         float duration);

    novel::StringParameter BgmPath;
    novel::DecimalParameter FadeInDuration;
    novel::DecimalParameter Volume{1.f};
};

/// `@crossfadeBgm Audio/Music/回忆 fade:2`: the music that plays fades out while the new music starts.
class CrossfadeBgm : public novel::PlayMusic {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

void RegisterMusicCommands(novel::CommandRegistry& registry);
