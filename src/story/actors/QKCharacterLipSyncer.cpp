/*
 * Turns a character's playing voice into mouth messages, and separately looks up prepared loudness
 * samples by clip path and time. While the component is enabled, a loop averages the voice's
 * spectrum, scales the result by 100 and broadcasts what it means under the actor id.
 * QKSkeletalCharacterController acts on that message when the id equals its own author id. The
 * prepared samples take no part in the loop: they are stored through `SetData`, indexed by
 * `SetEntries` and read by `TryGetAmplitude`.
 */
#include "story/actors/QKCharacterLipSyncer.h"

#include "novel/audio/AudioManager.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

namespace story {

VRELLIN_COMPONENT(QKCharacterLipSyncer) {
    VRELLIN_FIELD(id);
}

namespace {

/// The voice line of the audio service, when the script named `id` as its speaker.
bool readServiceVoice(const std::string& id, std::span<float> spectrum) {
    auto* services = novel::ServiceContainer::Current();
    auto* audio = services ? services->TryGet<novel::AudioManager>() : nullptr;
    if (!audio || audio->VoiceAuthor() != id || audio->PlayingVoice().empty())
        return false;
    auto bins = audio->Player().VoiceSpectrum(static_cast<int>(spectrum.size()));
    // The service may return fewer bins than asked for. The rest of `spectrum` keeps the zeros
    // that `GetBusAnalyserPeak` wrote before the call.
    std::copy_n(bins.begin(), std::min(bins.size(), spectrum.size()), spectrum.begin());
    return true;
}

} // namespace

float QKCharacterLipSyncer::GetBusAnalyserPeak() {
    // Cleared first, so a reader that fills only part of the buffer leaves no values of the
    // previous measurement in the mean, which divides by the whole buffer size.
    std::fill(samples.begin(), samples.end(), 0.f);
    bool playing = readVoice ? readVoice(samples) : readServiceVoice(id, samples);
    if (!playing)
        return 0;
    return std::accumulate(samples.begin(), samples.end(), 0.f) / static_cast<float>(samples.size());
}

// The gap between the two limits keeps the mouth from flickering around one value. A mean of
// 0.0002 arrives as 0.02 and gives `Shown`, 0.00007 arrives as 0.007 and sends nothing, so the
// receiver stays as it was, and 0 gives `Hided`.
std::optional<EMessageType> QKCharacterLipSyncer::MessageFor(float scaledLevel) {
    if (scaledLevel > 0.01f)
        return EMessageType::Shown;
    if (scaledLevel < 0.005f)
        return EMessageType::Hided;
    return std::nullopt;
}

void QKCharacterLipSyncer::OnEnable() {
    // A loop still running holds the old source's token; without this cancel two loops would
    // broadcast for the same id.
    if (measuring)
        measuring->Cancel();
    measuring.emplace();
    measure(measuring->Token()).Forget();
}

void QKCharacterLipSyncer::OnDisable() {
    if (measuring)
        measuring->Cancel();
    measuring.reset();
}

engine::Task<> QKCharacterLipSyncer::measure(engine::CancellationToken token) {
    using namespace std::chrono_literals;
    while (!token.IsCancellationRequested()) {
        // The message is repeated at each step, even when unchanged. The id goes out as the
        // sender, which the controller reads back as a `std::string`.
        if (auto message = MessageFor(GetBusAnalyserPeak() * 100))
            Broadcaster::Broadcast(id, EMessageChanel::Voice, *message);
        co_await engine::Delay(100ms, token);
    }
}

void VoiceLipSyncEntry::SetData(std::string path, float interval, float shown, float hidden,
                                std::vector<float> samples) {
    voicePath = NormalizeVoicePath(path);
    sampleInterval = interval;
    shownThreshold = shown;
    hiddenThreshold = hidden;
    amplitudes = std::move(samples);
}

void VoiceLipSyncProfile::SetData(std::string path, float interval, float shown, float hidden,
                                  std::vector<float> samples) {
    // The base call gets an empty path because it would turn "\" into "/"; the next line stores
    // the path untouched.
    VoiceLipSyncEntry::SetData({}, interval, shown, hidden, std::move(samples));
    voicePath = std::move(path);
}

float VoiceLipSyncEntry::GetAmplitude(float time) const {
    // Guards both the division by the step and `size() - 1`, which would wrap around on an empty
    // vector.
    if (amplitudes.empty() || sampleInterval <= 0)
        return 0;
    // With a step of 0.1, time 0.25 gives 2.5 and so sample 2. The clamp sends a negative time to
    // sample 0 and one past the end to the last sample.
    auto index = std::floor(time / sampleInterval);
    auto last = static_cast<float>(amplitudes.size() - 1);
    return amplitudes[static_cast<std::size_t>(std::clamp(index, 0.f, last))];
}

std::string VoiceLipSyncEntry::NormalizeVoicePath(std::string_view path) {
    std::string normal(path);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    return normal;
}

std::string VoiceLipSyncDatabase::key(std::string_view path) {
    auto normal = VoiceLipSyncEntry::NormalizeVoicePath(path);
    // `std::tolower` is undefined for negative values other than EOF, hence the cast to unsigned
    // char. "Voice\A.ogg" ends up as "voice/a.ogg".
    for (char& c : normal)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return normal;
}

void VoiceLipSyncDatabase::SetEntries(std::vector<VoiceLipSyncEntry> value) {
    entries = std::move(value);
    byPath.clear();
    // The map holds positions in `entries`, so both must be replaced together. Entries without a
    // path, and earlier duplicates, still count in `Count()` but cannot be found by path.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].voicePath.empty())
            byPath[key(entries[i].voicePath)] = i;
}

const VoiceLipSyncEntry* VoiceLipSyncDatabase::TryGetEntry(std::string_view voicePath) const {
    auto found = byPath.find(key(voicePath));
    // The pointer leads into `entries` and is good only until the next `SetEntries`.
    return found == byPath.end() ? nullptr : &entries[found->second];
}

std::optional<float> VoiceLipSyncDatabase::TryGetAmplitude(std::string_view voicePath, float time) const {
    if (auto* entry = TryGetEntry(voicePath))
        return entry->GetAmplitude(time);
    return std::nullopt;
}

} // namespace story
