#pragma once

#include <filesystem>
#include <vector>

namespace engine {

/// A sound decoded into 16-bit samples, interleaved when it has two channels.
struct SoundData {
    std::vector<short> samples;
    int channels = 1;
    int sampleRate = 44100;

    /// Decodes an Ogg (or any file libsndfile reads). Throws `AssetError` naming the file when it cannot.
    static SoundData Decode(const std::filesystem::path& file);

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

} // namespace engine
