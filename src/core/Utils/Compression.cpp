#include "core/Utils/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace Utils {

namespace {

constexpr int GzipWindowBits = 15 + 16;
constexpr std::size_t ChunkSize = 8192;

/// Inflates every gzip member of `input`, handing each produced piece to `take`.
void Inflate(std::span<const std::uint8_t> input, const std::function<void(std::span<const std::uint8_t>)>& take) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        throw InvalidDataError("gzip: cannot start inflating");
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&stream, inflateEnd);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::uint8_t chunk[ChunkSize];
    if (input.empty())
        throw InvalidDataError("gzip: no data");
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        take({chunk, sizeof chunk - stream.avail_out});
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0)
                return;
            inflateReset(&stream);
            continue;
        }
        // Each round offers fresh room, so a round without progress means the input ran out.
        if (status == Z_BUF_ERROR)
            throw InvalidDataError("gzip: the data ends early");
        if (status != Z_OK)
            throw InvalidDataError(std::string("gzip: ") + (stream.msg ? stream.msg : "damaged data"));
    }
}

} // namespace

std::vector<std::uint8_t> GZipCompress(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start compressing");
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);
    std::vector<std::uint8_t> output(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    std::size_t offset = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const std::size_t piece = std::min(ChunkSize, bytes.size() - offset);
        stream.next_in = const_cast<Bytef*>(bytes.data() + offset);
        stream.avail_in = static_cast<uInt>(piece);
        offset += piece;
        const int flush = offset == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (stream.total_out == output.size())
                output.resize(output.size() * 2);
            stream.next_out = output.data() + stream.total_out;
            stream.avail_out = static_cast<uInt>(output.size() - stream.total_out);
            status = deflate(&stream, flush);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
    output.resize(stream.total_out);
    return output;
}

std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> compressedBytes) {
    std::vector<std::uint8_t> output;
    Inflate(compressedBytes, [&](std::span<const std::uint8_t> piece) {
        if (output.size() + piece.size() > MaxInflatedSize)
            throw InvalidDataError("gzip: the content is larger than " + std::to_string(MaxInflatedSize) + " bytes");
        output.insert(output.end(), piece.begin(), piece.end());
    });
    return output;
}

std::span<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> compressedBytes, std::span<std::uint8_t> buffer) {
    std::size_t written = 0;
    Inflate(compressedBytes, [&](std::span<const std::uint8_t> piece) {
        if (written + piece.size() > buffer.size())
            throw InvalidDataError("gzip: the content does not fit the buffer of " + std::to_string(buffer.size()) +
                                   " bytes");
        std::copy(piece.begin(), piece.end(), buffer.begin() + static_cast<std::ptrdiff_t>(written));
        written += piece.size();
    });
    return buffer.first(written);
}

void CheckCompressedBase64Argument(std::string_view compressedBase64j) {
    if (compressedBase64j.empty())
        throw std::invalid_argument("compressedBase64j is empty");
}

} // namespace Utils
