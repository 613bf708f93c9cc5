/*
 * Reads and writes whole files and finds the folder for the player's data. WriteFile fills a
 * temporary file, flushes it and renames it over the target, so a failure before the rename leaves
 * the old content in place. Failed writes throw, while ReadFile answers nothing for a file it
 * cannot read.
 */
#include "engine/io/Files.h"

#include "engine/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace {

std::filesystem::path& overridden() {
    static std::filesystem::path folder;
    return folder;
}

[[noreturn]] void fail(const std::filesystem::path& path, const char* what) {
    throw Error(fmt::format("cannot write {}: {} ({})", path.string(), what, std::strerror(errno)));
}

} // namespace

void WriteFile(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    std::error_code error;
    // An error here is not reported by itself: if the folder is missing, opening the file fails
    // and throws.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    auto temporary = path;
    // Beside the target, as in "save.json.tmp", because a rename cannot cross file systems.
    temporary += ".tmp";
    int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        fail(path, "open");
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    std::size_t left = bytes.size();
    // A write may take only part of the bytes, so the loop goes on from where it stopped; one
    // interrupted by a signal is tried again.
    while (left > 0) {
        auto written = ::write(file, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ::close(file);
            ::unlink(temporary.c_str());
            fail(path, "write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Flushed before the rename, or a power cut could leave the new name on incomplete content.
    if (::fsync(file) != 0) {
        ::close(file);
        ::unlink(temporary.c_str());
        fail(path, "flush");
    }
    ::close(file);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        fail(path, "rename");
    }
    // The rename itself lasts only once the folder is flushed too.
    auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    WriteFile(path, std::as_bytes(std::span(text.data(), text.size())));
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // Looks at the file's stream and not at `text`, which is marked failed when nothing was
    // copied: an empty file gives an empty string.
    if (file.bad())
        return std::nullopt;
    return text.str();
}

std::filesystem::path PlayerFolder() {
    if (!overridden().empty())
        return overridden();
    // A relative path is ignored, as the XDG convention asks.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "vrellin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vrellin";
    return std::filesystem::current_path() / "vrellin";
}

void SetPlayerFolder(std::filesystem::path folder) {
    // An empty path brings the default folder back.
    overridden() = std::move(folder);
}

} // namespace engine
