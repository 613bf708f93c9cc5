#include "engine/audio/SoundData.h"

#include "engine/Errors.h"

#include <sndfile.h>

#include <fmt/format.h>

#include <memory>

namespace engine {

SoundData SoundData::Decode(const std::filesystem::path& file) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> handle(sf_open(file.c_str(), SFM_READ, &info), &sf_close);
    if (!handle)
        throw AssetError(fmt::format("{}: cannot decode sound: {}", file.string(), sf_strerror(nullptr)));
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0)
        throw AssetError(fmt::format("{}: {} channels at {} Hz; sounds are mono or stereo", file.string(),
                                     info.channels, info.samplerate));
    SoundData sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    // Ogg reports its length, but read to the end all the same: a frame count from the header is only a promise.
    std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        auto read = sf_read_short(handle.get(), block.data(), static_cast<sf_count_t>(block.size()));
        if (read <= 0)
            break;
        sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + read);
    }
    if (sf_error(handle.get()) != SF_ERR_NO_ERROR)
        throw AssetError(fmt::format("{}: cannot decode sound: {}", file.string(), sf_strerror(handle.get())));
    return sound;
}

} // namespace engine
