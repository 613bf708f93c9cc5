/*
 * Tests gzip compression and the one-line text codes built on it. A value goes through JSON, gzip
 * and Base64 and back again, and the gzip step is checked against the system's gzip program in
 * both directions. Damaged input, output beyond a fixed limit and text of the wrong shape must end
 * in an exception, not in partial data.
 */
#include "core/Utils/Compression.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

struct Puzzle {
    std::string title;
    std::vector<int> keys;
    // Names the JSON keys and the members they fill; the serialiser reads this list in both
    // directions.
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("title", &Puzzle::title), Utils::Member("keys", &Puzzle::keys)};
    }
    bool operator==(const Puzzle&) const = default;
};

// The fixed seed gives the same bytes on each run. Only 16 values occur, so the data can shrink
// but is not trivial.
std::vector<std::uint8_t> Noise(std::size_t size) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % 16);
    return bytes;
}

/// Runs a shell command that reads `input` from a file and prints its result.
std::vector<std::uint8_t> Pipe(const std::string& command, const std::vector<std::uint8_t>& input) {
    const auto path = std::filesystem::temp_directory_path() / ("vrellin-gzip-" + std::to_string(::getpid()));
    // The unnamed stream is closed at the end of the statement, so the command finds the whole
    // file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    std::vector<std::uint8_t> output;
    FILE* pipe = ::popen((command + " < '" + path.string() + "'").c_str(), "r");
    // fgetc returns an int so that the byte 255 stays distinct from EOF.
    for (int c; (c = std::fgetc(pipe)) != EOF;)
        output.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(::pclose(pipe), 0) << command;
    std::filesystem::remove(path);
    return output;
}

TEST(Gzip, InteroperatesWithTheGzipProgram) {
    // Size 0 matters because even empty input must produce a complete gzip stream with a header.
    for (std::size_t size : {std::size_t{0}, std::size_t{20000}, std::size_t{300000}}) {
        const auto bytes = Noise(size);
        const auto compressed = Utils::GZipCompress(bytes);
        ASSERT_GE(compressed.size(), 3u);
        EXPECT_EQ(compressed[0], 0x1F);
        EXPECT_EQ(compressed[1], 0x8B);
        EXPECT_EQ(compressed[2], 0x08);
        EXPECT_EQ(Pipe("gzip -dc", compressed), bytes) << size;
        EXPECT_EQ(Utils::GzipDecompress(Pipe("gzip -c", bytes)), bytes) << size;
        EXPECT_EQ(Utils::GzipDecompress(compressed), bytes) << size;
    }
}

TEST(Gzip, RejectsDamagedTruncatedAndOversizedData) {
    const auto compressed = Utils::GZipCompress(Noise(5000));
    auto damaged = compressed;
    // Flipping one byte in the middle leaves the header intact, so the damage has to be noticed
    // while inflating or by the checksum.
    damaged[compressed.size() / 2] ^= 0xFF;
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, {1, 2, 3}, {compressed.begin(), compressed.begin() + compressed.size() / 2}, damaged};
    for (const auto& bytes : bad)
        EXPECT_THROW(Utils::GzipDecompress(bytes), Utils::InvalidDataError) << bytes.size() << " bytes";

    // One byte over the limit shrinks to less than 20,000 bytes, so the check must count the
    // output and not the input. Exactly the limit is still accepted below.
    const auto bomb = Utils::GZipCompress(std::vector<std::uint8_t>(Utils::MaxInflatedSize + 1));
    EXPECT_LT(bomb.size(), 20000u);
    EXPECT_THROW(Utils::GzipDecompress(bomb), Utils::InvalidDataError);
    EXPECT_EQ(Utils::GzipDecompress(Utils::GZipCompress(std::vector<std::uint8_t>(Utils::MaxInflatedSize))).size(),
              Utils::MaxInflatedSize);
}

TEST(Gzip, InflatesIntoTheCallersBufferWithoutGrowingIt) {
    const auto bytes = Noise(1000);
    const auto compressed = Utils::GZipCompress(bytes);
    std::vector<std::uint8_t> buffer(1000);
    const auto filled = Utils::GzipDecompress(compressed, buffer);
    // The result is a view into the caller's buffer, so it is valid only as long as that buffer.
    EXPECT_EQ(filled.data(), buffer.data());
    EXPECT_EQ(std::vector(filled.begin(), filled.end()), bytes);
    // One byte too few is an error; the data is not cut short.
    std::vector<std::uint8_t> small(999);
    EXPECT_THROW(Utils::GzipDecompress(compressed, small), Utils::InvalidDataError);
}

TEST(CompressedBase64, CarriesAValueThroughOneLineOfText) {
    const Puzzle puzzle{"完美的橱窗", {1, 2, 3}};
    const std::string code = Utils::SerializeToCompressedBase64(puzzle);
    // The header bytes 1F 8B 08 are 24 bits, which Base64 turns into exactly these four
    // characters.
    EXPECT_EQ(code.rfind("H4sI", 0), 0u) << "gzip magic and Deflate method";
    EXPECT_EQ(code.find_first_of("\n\r "), std::string::npos);
    EXPECT_EQ(Utils::DeserializeFromCompressedBase64<Puzzle>(code), puzzle);

    std::string pasted = code;
    // The later position is filled first, so the second insertion does not shift it. White space
    // picked up in pasting must be ignored.
    pasted.insert(8, "\r\n  ");
    pasted.insert(2, " ");
    EXPECT_EQ(Utils::DeserializeFromCompressedBase64<Puzzle>(pasted), puzzle);
}

TEST(CompressedBase64, RejectsTextThatIsNotACode) {
    EXPECT_THROW(Utils::DeserializeFromCompressedBase64<Puzzle>(""), std::invalid_argument);
    const std::string notGzip = Utils::ToBase64(std::vector<std::uint8_t>{'{', '}', 0});
    const std::string foreignType =
        Utils::SerializeToCompressedBase64(std::map<std::string, std::string>{{"$type", "X"}});
    // Each text fails at a different stage: bad length, a character outside the alphabet, valid
    // Base64 that is not gzip, a type marker, and a title that is a list instead of a string.
    for (const std::string& text :
         {std::string("abc"), std::string("ab!="), notGzip, foreignType,
          Utils::SerializeToCompressedBase64(std::map<std::string, std::vector<int>>{{"title", {1}}})})
        EXPECT_ANY_THROW(Utils::DeserializeFromCompressedBase64<Puzzle>(text)) << text;
}

} // namespace
