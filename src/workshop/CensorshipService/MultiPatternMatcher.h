#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Finds any of many words in a text in one pass (an Aho-Corasick automaton over UTF-8 bytes; for valid UTF-8 a
/// byte match is a character match). Empty words are left out: they would match every text.
class MultiPatternMatcher {
public:
    explicit MultiPatternMatcher(std::span<const std::string> words);

    bool ContainsAny(std::string_view text) const;

    /// The words as a prebuilt index: "VWIX", a count, then each word's length and bytes (little-endian 32-bit).
    std::vector<std::uint8_t> Serialize() const;
    /// Throws std::invalid_argument naming the fault for bytes that are not such an index.
    static MultiPatternMatcher Deserialize(std::span<const std::uint8_t> bytes);

private:
    struct Node {
        std::vector<std::pair<std::uint8_t, int>> edges; // sorted by byte
        int fail = 0;
        bool match = false;
    };

    int childOf(int node, std::uint8_t byte) const;

    std::vector<std::string> words;
    std::vector<Node> nodes;
};
