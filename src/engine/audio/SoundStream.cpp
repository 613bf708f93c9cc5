/*
 * Decodes a sound file through libsndfile in pieces: the constructor opens the handle and admits
 * mono or stereo, and each read carries on where the last one stopped. That position lives in the
 * handle, so the order of reads decides what they return.
 */
#include "engine/audio/SoundStream.h"

#include "engine/Errors.h"

#include <sndfile.h>

#include <fmt/format.h>

namespace engine {

void SoundStream::Close::operator()(sf_private_tag* opened) const {
    sf_close(opened);
}

SoundStream::SoundStream(const std::filesystem::path& file) : file(file) {
    SF_INFO info{};
    handle.reset(sf_open(file.c_str(), SFM_READ, &info));
    // A failed open leaves no handle to ask, so the reason comes from the library's own last
    // error.
    if (!handle)
        throw AssetError(fmt::format("{}: cannot decode sound: {}", file.string(), sf_strerror(nullptr)));
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0)
        throw AssetError(fmt::format("{}: {} channels at {} Hz; sounds are mono or stereo", file.string(),
                                     info.channels, info.samplerate));
    channels = info.channels;
    sampleRate = info.samplerate;
}

std::vector<short> SoundStream::Read(std::size_t frames, bool loop) {
    std::vector<short> samples(frames * static_cast<std::size_t>(channels));
    std::size_t filled = 0;
    bool rewound = false;
    while (filled < samples.size()) {
        auto read =
            sf_read_short(handle.get(), samples.data() + filled, static_cast<sf_count_t>(samples.size() - filled));
        if (sf_error(handle.get()) != SF_ERR_NO_ERROR)
            throw AssetError(fmt::format("{}: cannot decode sound: {}", file.string(), sf_strerror(handle.get())));
        if (read > 0) {
            filled += static_cast<std::size_t>(read);
            rewound = false;
            continue;
        }
        // A file that gives nothing straight after a rewind is empty: looping it would never end.
        if (!loop || rewound || sf_seek(handle.get(), 0, SEEK_SET) < 0)
            break;
        // Looping a 100-frame file into a piece of 250 reads 100, rewinds, reads 100, rewinds and
        // reads 50; a read that gives samples clears this flag, so a short file may wrap many
        // times.
        rewound = true;
    }
    samples.resize(filled);
    return samples;
}

} // namespace engine
