/*
 * Replaces a file by writing a temporary one, flushing it and renaming it over the target, so that
 * until the rename the target keeps its old content.
 */
#include "core/Utils/Storage/FileWriting.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Utils {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

} // namespace

void WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // In the same folder, because rename cannot cross file systems. Calls for one path share this
    // name and must not overlap.
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        Fail("cannot create", temporary, errno);
    struct Cleanup {
        const std::filesystem::path& temporary;
        int file;
        bool done = false;
        ~Cleanup() {
            if (file >= 0)
                ::close(file);
            if (!done)
                ::unlink(temporary.c_str());
        }
    } cleanup{temporary, file};

    // A write may be partial: if 4096 of 10000 bytes are taken, the next call starts there with
    // 5904 left.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            Fail("cannot write", temporary, count < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(count);
    }
    // Flushed before the rename, or a crash could leave the final name on incomplete data.
    if (::fsync(file) != 0)
        Fail("cannot flush", temporary, errno);
    // The field becomes -1 first, so the destructor does not close the file a second time.
    const int closed = ::close(std::exchange(cleanup.file, -1));
    if (closed != 0)
        Fail("cannot close", temporary, errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        Fail("cannot replace", path, errno);
    cleanup.done = true;
}

} // namespace Utils
