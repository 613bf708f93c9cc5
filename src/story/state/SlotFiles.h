#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// All bytes of a slot file. Throws std::runtime_error naming the file when it cannot be read.
std::string ReadSlotFile(const std::filesystem::path& path);

/// The JSON text of a slot in its stored form: raw Deflate of a byte-order mark and the text, or the text alone.
std::string EncodeSlot(std::string_view json, bool binary);
/// Back to JSON text; a leading byte-order mark is dropped. Throws novel::InflateError.
std::string DecodeSlot(std::string_view bytes, bool binary);
