#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Replaces the file's content all at once: a temporary file in the same folder is written, flushed to the disk and
/// renamed over it, so a crash or a full disk leaves either the old content or the new one. Creates missing folders.
/// Throws std::system_error.
void WriteSlotFile(const std::filesystem::path& path, std::string_view bytes);

/// All bytes of a file. Throws std::system_error.
std::string ReadSlotFile(const std::filesystem::path& path);

/// The JSON text of a slot in its stored form: raw Deflate of a byte-order mark and the text, or the text alone.
std::string EncodeSlot(std::string_view json, bool binary);
/// Back to JSON text; a leading byte-order mark is dropped. Throws novel::InflateError.
std::string DecodeSlot(std::string_view bytes, bool binary);
