/*
 * Builds a byte trie with failure links from a word list and scans a text with it once, without
 * ever stepping back in the text. The constructor inserts all words first and links the nodes
 * afterwards, and ContainsAny walks the finished nodes. Serialize writes only the words, so
 * Deserialize parses them and builds the nodes again through the constructor.
 */
#include "workshop/CensorshipService/MultiPatternMatcher.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace {

constexpr std::string_view magic = "VWIX";

void putNumber(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Takes four bytes off the front of the caller's span, lowest byte first: 2C 01 00 00 reads as
// 300.
std::uint32_t takeNumber(std::span<const std::uint8_t>& bytes) {
    if (bytes.size() < 4)
        throw std::invalid_argument("the word index is cut short");
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    bytes = bytes.subspan(4);
    return value;
}

} // namespace

MultiPatternMatcher::MultiPatternMatcher(std::span<const std::string> given) : nodes(1) {
    for (const auto& word : given)
        if (!word.empty())
            words.push_back(word);
    for (const auto& word : words) {
        int node = 0;
        for (const char c : word) {
            const auto byte = static_cast<std::uint8_t>(c);
            int next = childOf(node, byte);
            if (next < 0) {
                next = static_cast<int>(nodes.size());
                // The edge is inserted before the new node is appended, because emplace_back can
                // move the nodes and leave this reference dangling.
                auto& edges = nodes[node].edges;
                edges.insert(std::ranges::lower_bound(edges, byte, {}, &std::pair<std::uint8_t, int>::first),
                             {byte, next});
                nodes.emplace_back();
            }
            node = next;
        }
        nodes[node].match = true;
    }
    // Breadth first, so that every shorter suffix has its link before the longer ones use it.
    std::deque<int> queue;
    // Children of the root keep fail at 0, as a single byte has no shorter suffix but the empty
    // one.
    for (const auto& [byte, child] : nodes[0].edges)
        queue.push_back(child);
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const auto& [byte, child] : nodes[node].edges) {
            // Follows the parent's suffixes, longest first, until one can be extended by the same
            // byte.
            int fallback = nodes[node].fail;
            while (fallback != 0 && childOf(fallback, byte) < 0)
                fallback = nodes[fallback].fail;
            const int target = childOf(fallback, byte);
            nodes[child].fail = target >= 0 && target != child ? target : 0;
            // A node also matches when its suffix does. With "shelf" and "he", the node for "she"
            // ends no word but falls back to "he", so the text "she" is a hit.
            nodes[child].match = nodes[child].match || nodes[nodes[child].fail].match;
            queue.push_back(child);
        }
    }
}

int MultiPatternMatcher::childOf(int node, std::uint8_t byte) const {
    const auto& edges = nodes[node].edges;
    const auto found = std::ranges::lower_bound(edges, byte, {}, &std::pair<std::uint8_t, int>::first);
    return found != edges.end() && found->first == byte ? found->second : -1;
}

bool MultiPatternMatcher::ContainsAny(std::string_view text) const {
    int node = 0;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Drops to shorter suffixes until one accepts the byte. At the root an unknown byte gives
        // -1, which the max below turns into staying at the root.
        while (node != 0 && childOf(node, byte) < 0)
            node = nodes[node].fail;
        node = std::max(childOf(node, byte), 0);
        if (nodes[node].match)
            return true;
    }
    return false;
}

std::vector<std::uint8_t> MultiPatternMatcher::Serialize() const {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    putNumber(out, static_cast<std::uint32_t>(words.size()));
    for (const auto& word : words) {
        putNumber(out, static_cast<std::uint32_t>(word.size()));
        out.insert(out.end(), word.begin(), word.end());
    }
    return out;
}

MultiPatternMatcher MultiPatternMatcher::Deserialize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < magic.size() || !std::equal(magic.begin(), magic.end(), bytes.begin()))
        throw std::invalid_argument("not a word index");
    bytes = bytes.subspan(magic.size());
    const std::uint32_t count = takeNumber(bytes);
    std::vector<std::string> words;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = takeNumber(bytes);
        // Checked before the iterators are formed, since a stored length may exceed the bytes
        // left.
        if (bytes.size() < length)
            throw std::invalid_argument("the word index is cut short");
        words.emplace_back(bytes.begin(), bytes.begin() + length);
        bytes = bytes.subspan(length);
    }
    if (!bytes.empty())
        throw std::invalid_argument("the word index has bytes after its last word");
    return MultiPatternMatcher(words);
}
