#pragma once

#include "core/Broadcaster.h"

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace story {

/// Sits with a character that has a voice: ten times a second it measures that voice and broadcasts on `Voice`,
/// with the character's actor id as sender, `Shown` while it is audible and `Hided` while it is silent.
class QKCharacterLipSyncer : public engine::Component {
public:
    /// The actor id of the character whose voice this is.
    std::string id;
    static constexpr int SAMPLE_SIZE = 128;

    /// Fills the spectrum of the character's voice now and answers whether it plays. By default the voice line the
    /// audio service plays, when the script gave this character as its author.
    std::function<bool(std::span<float> spectrum)> readVoice;

    /// The voice's level: the mean of its spectrum, 0 while it does not play.
    float GetBusAnalyserPeak();
    /// What a level broadcasts once multiplied by 100: `Shown` above 0.01, `Hided` below 0.005, nothing between.
    static std::optional<EMessageType> MessageFor(float scaledLevel);

    QKCharacterLipSyncer() = default;
    /// A copy measures on its own.
    QKCharacterLipSyncer(const QKCharacterLipSyncer& other)
        : Component(other), id(other.id), readVoice(other.readVoice) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> measure(engine::CancellationToken token);

    std::vector<float> samples = std::vector<float>(SAMPLE_SIZE);
    std::optional<engine::CancellationTokenSource> measuring;
};

/// A voice clip's loudness, sampled at even steps: made ahead of time so a mouth could follow a voice without
/// measuring it.
struct VoiceLipSyncEntry {
    std::string voicePath;
    float sampleInterval = 0.1f;
    float shownThreshold = 0.01f;
    float hiddenThreshold = 0.005f;
    std::vector<float> amplitudes;

    std::size_t SampleCount() const { return amplitudes.size(); }
    /// Stores the path with "/" separators.
    void SetData(std::string path, float interval, float shown, float hidden, std::vector<float> samples);
    /// The sample that `time` falls in, held at the first and last; 0 without samples or without a step.
    float GetAmplitude(float time) const;
    /// "\" becomes "/".
    static std::string NormalizeVoicePath(std::string_view path);
};

/// One clip's loudness as an asset of its own: like an entry, but keeping its path as given.
struct VoiceLipSyncProfile : VoiceLipSyncEntry {
    void SetData(std::string path, float interval, float shown, float hidden, std::vector<float> samples);
};

/// The loudness of many clips, found by path without regard to case or separator.
class VoiceLipSyncDatabase {
public:
    std::size_t Count() const { return entries.size(); }
    /// Replaces the entries; a later entry of a path takes the place of an earlier one.
    void SetEntries(std::vector<VoiceLipSyncEntry> value);
    const VoiceLipSyncEntry* TryGetEntry(std::string_view voicePath) const;
    /// Absent for a path there is no entry of.
    std::optional<float> TryGetAmplitude(std::string_view voicePath, float time) const;

private:
    static std::string key(std::string_view path);

    std::vector<VoiceLipSyncEntry> entries;
    std::map<std::string, std::size_t, std::less<>> byPath;
};

} // namespace story
