#pragma once

#include <filesystem>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace engine {

/// A sound file decoded a piece at a time, so that a long tune never has to be held whole.
class SoundStream {
public:
    /// Opens an Ogg (or any file libsndfile reads). Throws `AssetError` naming the file when it cannot, or when the
    /// sound is neither mono nor stereo.
    explicit SoundStream(const std::filesystem::path& file);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }

    /// The next `frames` frames as 16-bit samples, interleaved; fewer at the end and none after it. With `loop`
    /// the end runs on into the beginning, so the piece is always whole. Throws `AssetError` when the file turns
    /// out to be damaged.
    std::vector<short> Read(std::size_t frames, bool loop);

private:
    struct Close {
        void operator()(sf_private_tag* handle) const;
    };

    std::filesystem::path file;
    std::unique_ptr<sf_private_tag, Close> handle;
    int channels = 1;
    int sampleRate = 44100;
};

} // namespace engine
