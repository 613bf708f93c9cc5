/*
 * Compresses and inflates whole buffers in memory with zlib, as raw streams without header or
 * checksum. Both directions give zlib all the input at once and grow the output a chunk at a time
 * until the stream ends. The z_stream frees nothing by itself, so each way out after a successful
 * start calls the matching end function first.
 */
#include "novel/state/Deflate.h"

#include <fmt/format.h>
#include <zlib.h>

namespace novel {

namespace {

constexpr std::size_t chunkSize = 64 * 1024;

// zlib's next_in is a non-const pointer by default, though the library only reads through it.
Bytef* input(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

} // namespace

std::string DeflateRaw(std::string_view bytes) {
    z_stream stream{};
    // Negative window bits select the raw format; InflateRaw must pass the same sign to read it
    // back.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot start the compressor");
    stream.next_in = input(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        auto used = out.size();
        out.resize(used + chunkSize);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(chunkSize);
        result = deflate(&stream, Z_FINISH);
        // Trims the unused room: if 1000 of the 65536 bytes were filled, avail_out is 64536 and
        // the string grows by 1000.
        out.resize(used + chunkSize - stream.avail_out);
        if (result == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("compression failed");
        }
    }
    deflateEnd(&stream);
    return out;
}

std::string InflateRaw(std::string_view bytes, std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw InflateError("cannot start the decompressor");
    stream.next_in = input(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        auto used = out.size();
        if (used >= limit + 1) {
            inflateEnd(&stream);
            throw InflateError(fmt::format("inflates past {} bytes", limit));
        }
        // One byte past the limit is enough to know it is too large.
        auto room = std::min(chunkSize, limit + 1 - used);
        out.resize(used + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + room - stream.avail_out);
        // There was fresh room for output, so no progress with no input left means the end of the
        // stream is missing. Empty input ends here too.
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            inflateEnd(&stream);
            throw InflateError("the stream is cut short");
        }
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            inflateEnd(&stream);
            // zlib may leave msg null, hence the fallback text.
            throw InflateError(stream.msg ? stream.msg : "the stream is damaged");
        }
    }
    inflateEnd(&stream);
    if (out.size() > limit)
        throw InflateError(fmt::format("inflates past {} bytes", limit));
    return out;
}

} // namespace novel
