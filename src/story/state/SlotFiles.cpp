#include "story/state/SlotFiles.h"

#include "novel/state/Deflate.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

/// Closes the descriptor and removes the temporary file unless it was renamed into place.
struct TemporaryFile {
    std::filesystem::path path;
    int descriptor = -1;
    bool placed = false;
    ~TemporaryFile() {
        if (descriptor >= 0)
            ::close(descriptor);
        if (!placed)
            ::unlink(path.c_str());
    }
};

} // namespace

void WriteSlotFile(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    TemporaryFile temporary{path.string() + ".tmp"};
    temporary.descriptor = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (temporary.descriptor < 0)
        fail("cannot create", temporary.path);
    while (!bytes.empty()) {
        auto written = ::write(temporary.descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail("cannot write", temporary.path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(temporary.descriptor) != 0)
        fail("cannot flush", temporary.path);
    if (::close(std::exchange(temporary.descriptor, -1)) != 0)
        fail("cannot close", temporary.path);
    if (::rename(temporary.path.c_str(), path.c_str()) != 0)
        fail("cannot replace", path);
    temporary.placed = true;
}

std::string ReadSlotFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fail("cannot open", path);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        fail("cannot read", path);
    return bytes;
}

std::string EncodeSlot(std::string_view json, bool binary) {
    if (!binary)
        return std::string(json);
    return novel::DeflateRaw(std::string(byteOrderMark) + std::string(json));
}

std::string DecodeSlot(std::string_view bytes, bool binary) {
    auto text = binary ? novel::InflateRaw(bytes) : std::string(bytes);
    if (std::string_view(text).starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    return text;
}
