// A record file of the local store, as found in the cache folder: the first byte picks the kind of value the game
// expects, the rest is the file. A file that cannot be read must answer "no value", never more.

#include "core/OrderedMap.h"
#include "core/Utils/Storage/LocalFileStorage.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Author {
    std::string name;
    int mark = 0;
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("name", &Author::name), Utils::Member("mark", &Author::mark)};
    }
};

// Mixes value kinds so that one input can reach many readers: signed and unsigned integers, a
// double, an optional, lists, raw bytes, a map of nested records and a date.
struct Entry {
    std::string id;
    bool cleared = false;
    std::int64_t ticks = 0;
    std::uint32_t asks = 0;
    double rate = 0;
    std::optional<std::string> comment;
    std::vector<int> keys;
    std::vector<std::uint8_t> body;
    OrderedMap<std::string, Author> authors;
    engine::DateTime syncedAt;
    // Pairs the name of a value in the record with the member it fills; a new member needs a line
    // here as well to take part.
    static constexpr auto Fields() {
        using Utils::Member;
        return std::tuple{Member("id", &Entry::id),           Member("cleared", &Entry::cleared),
                          Member("ticks", &Entry::ticks),     Member("asks", &Entry::asks),
                          Member("rate", &Entry::rate),       Member("comment", &Entry::comment),
                          Member("keys", &Entry::keys),       Member("body", &Entry::body),
                          Member("authors", &Entry::authors), Member("syncedAt", &Entry::syncedAt)};
    }
};

// The CustomCodec alias names the JSON codec for this type, where Entry names none.
struct JsonNote {
    std::string text;
    using CustomCodec = JsonInlineCodec<JsonNote>;
    static constexpr auto Fields() { return std::tuple{Utils::Member("text", &JsonNote::text)}; }
};

// The BSON counterpart of JsonNote, with a list of nested records instead of a plain text.
struct BsonNote {
    std::vector<Author> authors;
    using CustomCodec = BsonInlineCodec<BsonNote>;
    static constexpr auto Fields() { return std::tuple{Utils::Member("authors", &BsonNote::authors)}; }
};

const std::string recordName = "fuzz.record";

const std::filesystem::path& Home() {
    // A local static, so the folder is set up on the first call and later calls just return it.
    // The process ID in its name keeps fuzzers that run side by side from overwriting each other's
    // record.
    static const std::filesystem::path home = [] {
        const std::filesystem::path shm = "/dev/shm";
        auto folder = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                      ("vrellin-fuzz-record-" + std::to_string(getpid()));
        LocalFileStorage::SetPersistentDataPath(folder);
        std::filesystem::create_directories(LocalFileStorage::CacheFolder());
        std::atexit([] { std::filesystem::remove_all(Home()); });
        return folder;
    }();
    return home;
}

// The answer of the read is dropped: any result is accepted here, and a fault shows as a crash, a
// sanitizer report or an exception, which nothing here catches.
template <class T>
void Load() {
    T value;
    LocalFileStorage::TryLoadDataFromLocal<T>(recordName, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static engine::LogCapture quiet;
    // Called for its side effect; the data path must be set before RecordPath is asked below.
    Home();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it. Truncating removes the tail of a longer earlier input; a one-byte
    // input leaves an empty file.
    std::ofstream(LocalFileStorage::RecordPath(recordName), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data) + 1, std::streamsize(size - 1));
    // A first byte of 12 gives 12 % 5 = 2 and reads the file as a BsonNote.
    switch (data[0] % 5) {
    case 0: Load<Entry>(); break;
    case 1: Load<JsonNote>(); break;
    case 2: Load<BsonNote>(); break;
    case 3: Load<std::string>(); break;
    default: Load<int>(); break;
    }
    quiet.Clear();
    return 0;
}
