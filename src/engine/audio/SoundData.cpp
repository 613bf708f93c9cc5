#include "engine/audio/SoundData.h"

#include "engine/audio/SoundStream.h"

namespace engine {

SoundData SoundData::Decode(const std::filesystem::path& file) {
    SoundStream stream(file);
    SoundData sound;
    sound.channels = stream.Channels();
    sound.sampleRate = stream.SampleRate();
    // Ogg reports its length, but read to the end all the same: a frame count from the header is only a promise.
    for (;;) {
        auto piece = stream.Read(4096, false);
        if (piece.empty())
            break;
        sound.samples.insert(sound.samples.end(), piece.begin(), piece.end());
    }
    return sound;
}

} // namespace engine
