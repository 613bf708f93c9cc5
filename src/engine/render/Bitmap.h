#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

/// A picture that cannot be read or written. The message names the reason; callers add the file.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Eight-bit RGBA pixels in rows from the top, straight (not premultiplied) alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int width, int height);

    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format;
    int width;
    int height;
};

/// The largest picture that is decoded. A file is measured before any pixel is read, so a small file that claims
/// to be enormous costs nothing.
struct ImageLimits {
    int maxSide = 8192;
    std::int64_t maxPixels = std::int64_t{8192} * 4096;
};

/// The format and size a file claims, read from its header alone. Throws `ImageError`.
ImageHeader ReadImageHeader(std::span<const std::uint8_t> bytes);
/// Throws `ImageError` for a broken file, an unknown format, or one larger than `limits`.
Bitmap DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});

std::vector<std::uint8_t> EncodePng(const Bitmap& image);
/// Alpha is dropped.
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& image, int quality = 90);

Bitmap LoadImageFile(const std::filesystem::path& path, const ImageLimits& limits = {});
/// Writes PNG or JPEG by the file's extension, replacing the file only once the whole picture is written.
void SaveImageFile(const Bitmap& image, const std::filesystem::path& path);

} // namespace engine
