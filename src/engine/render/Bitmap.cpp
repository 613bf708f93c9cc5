/*
 * Decodes PNG and JPEG bytes into RGBA pixels and encodes them back, through libpng's simplified
 * interface and libjpeg. The leading bytes, not a file name, choose the decoder; the header is
 * then read and its size checked against the limits, and only after that are pixels allocated and
 * filled. Small structs own the library state and release it in their destructors. Broken pictures
 * end as ImageError. The file functions at the end add reading, writing and the choice of output
 * format by extension.
 */
#include "engine/render/Bitmap.h"

#include "engine/io/Files.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <iterator>
#include <span>

namespace engine {

// The pixels start as zeros, that is transparent black. Widening width first keeps the product
// from overflowing int.
Bitmap::Bitmap(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 4) {}

namespace {

constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The length is tested first, so short or empty input answers nothing instead of being read past
// its end.
std::optional<ImageFormat> sniff(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= sizeof pngSignature &&
        std::equal(std::begin(pngSignature), std::end(pngSignature), bytes.begin()))
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::Jpeg;
    return std::nullopt;
}

// Both sides and area count: by default 8192 × 4096 = 33554432 pixels just passes, while 8192 ×
// 8192 fails although each side fits. The area is computed in 64 bits so that two large sides
// cannot overflow it.
void checkLimits(const ImageHeader& header, const ImageLimits& limits) {
    if (header.width <= 0 || header.height <= 0)
        throw ImageError("the picture is empty");
    if (header.width > limits.maxSide || header.height > limits.maxSide ||
        std::int64_t{header.width} * header.height > limits.maxPixels)
        throw ImageError(fmt::format("the picture is {} × {}, larger than the {} × {} allowed", header.width,
                                     header.height, limits.maxSide, limits.maxSide));
}

/// libjpeg reports errors by calling back; we leave the decoder by a long jump to the frame that set it up. Only
/// plain data lives in that frame, so no destructor is skipped.
struct JpegErrors {
    // Has to stay the first member: libjpeg hands back a pointer to it, which onJpegError casts to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

// Takes the place of libjpeg's printing to stderr; data that only causes warnings is still
// decoded.
void ignoreJpegWarning(j_common_ptr) {}

// libjpeg requires that this does not return. The text is formatted before the jump, and exit must
// have been set by a function that is still running, which is why readHeader, readPixels and write
// each call setjmp afresh.
void onJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->exit, 1);
}

// info.err points into errors of the same object, so a decoder must not be copied or moved. The
// bytes are read in place and must outlive it. readHeader has to succeed before readPixels is
// called.
struct JpegDecoder {
    jpeg_decompress_struct info{};
    JpegErrors errors{};

    explicit JpegDecoder(std::span<const std::uint8_t> bytes) {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = onJpegError;
        errors.manager.output_message = ignoreJpegWarning;
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&info); }

    bool readHeader() {
        if (setjmp(errors.exit))
            return false;
        jpeg_read_header(&info, TRUE);
        return true;
    }

    // Expects an image of the header's width and height, since rows are decoded straight into it.
    bool readPixels(Bitmap& image) {
        if (setjmp(errors.exit))
            return false;
        // Reading the header sets a default output colour space, so this choice has to come after
        // it and before the start. The alpha bytes, which JPEG lacks, are filled as opaque.
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = image.At(0, static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    }
};

struct PngReader {
    png_image image{};

    explicit PngReader(std::span<const std::uint8_t> bytes) {
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            throw ImageError(fmt::format("broken PNG: {}", image.message));
    }
    ~PngReader() { png_image_free(&image); }
};

} // namespace

ImageHeader ReadImageHeader(std::span<const std::uint8_t> bytes) {
    // The value -1 matches no case, so unknown bytes fall through to the throw at the end.
    switch (sniff(bytes).value_or(ImageFormat{-1})) {
    case ImageFormat::Png: {
        PngReader reader(bytes);
        return {ImageFormat::Png, static_cast<int>(reader.image.width), static_cast<int>(reader.image.height)};
    }
    case ImageFormat::Jpeg: {
        JpegDecoder decoder(bytes);
        if (!decoder.readHeader())
            throw ImageError(fmt::format("broken JPEG: {}", decoder.errors.message));
        return {ImageFormat::Jpeg, static_cast<int>(decoder.info.image_width),
                static_cast<int>(decoder.info.image_height)};
    }
    }
    throw ImageError("neither PNG nor JPEG");
}

Bitmap DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    switch (sniff(bytes).value_or(ImageFormat{-1})) {
    case ImageFormat::Png: {
        PngReader reader(bytes);
        checkLimits({ImageFormat::Png, static_cast<int>(reader.image.width), static_cast<int>(reader.image.height)},
                    limits);
        // Set between the two reading steps: libpng then converts what the file holds, such as
        // palette or grey pixels, to eight-bit RGBA.
        reader.image.format = PNG_FORMAT_RGBA;
        Bitmap image(static_cast<int>(reader.image.width), static_cast<int>(reader.image.height));
        // A row stride of 0 means rows packed without gaps, which is the layout Bitmap::At relies
        // on.
        if (!png_image_finish_read(&reader.image, nullptr, image.pixels.data(), 0, nullptr))
            throw ImageError(fmt::format("broken PNG: {}", reader.image.message));
        return image;
    }
    case ImageFormat::Jpeg: {
        JpegDecoder decoder(bytes);
        if (!decoder.readHeader())
            throw ImageError(fmt::format("broken JPEG: {}", decoder.errors.message));
        checkLimits({ImageFormat::Jpeg, static_cast<int>(decoder.info.image_width),
                     static_cast<int>(decoder.info.image_height)},
                    limits);
        Bitmap image(static_cast<int>(decoder.info.image_width), static_cast<int>(decoder.info.image_height));
        if (!decoder.readPixels(image))
            throw ImageError(fmt::format("broken JPEG: {}", decoder.errors.message));
        return image;
    }
    }
    throw ImageError("neither PNG nor JPEG");
}

std::vector<std::uint8_t> EncodePng(const Bitmap& image) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer libpng only measures the size it needs; the second call writes and sets
    // size to the bytes used.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        throw ImageError(fmt::format("PNG not written: {}", info.message));
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr))
        throw ImageError(fmt::format("PNG not written: {}", info.message));
    bytes.resize(size);
    return bytes;
}

namespace {

// buffer starts null so that libjpeg allocates and enlarges it; that memory belongs to the caller,
// hence the free in the destructor. buffer and size are to be used only once write has returned
// true.
struct JpegEncoder {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    JpegEncoder() {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = onJpegError;
        errors.manager.output_message = ignoreJpegWarning;
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
    }
    ~JpegEncoder() {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }

    bool write(const Bitmap& image, int quality) {
        if (setjmp(errors.exit))
            return false;
        info.image_width = static_cast<JDIMENSION>(image.width);
        info.image_height = static_cast<JDIMENSION>(image.height);
        info.input_components = 4;
        info.in_color_space = JCS_EXT_RGBA;
        // The defaults depend on in_color_space, so that must be set before; they also reset the
        // quality, so that is set after.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            auto* row = const_cast<JSAMPROW>(image.At(0, static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        return true;
    }
};

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& image, int quality) {
    JpegEncoder encoder;
    // A quality of 0 becomes 1, and 150 becomes 100.
    if (!encoder.write(image, std::clamp(quality, 1, 100)))
        throw ImageError(fmt::format("JPEG not written: {}", encoder.errors.message));
    // The bytes are copied into the result before the encoder's destructor frees them.
    return {encoder.buffer, encoder.buffer + encoder.size};
}

Bitmap LoadImageFile(const std::filesystem::path& path, const ImageLimits& limits) {
    auto bytes = ReadFile(path);
    if (!bytes)
        throw ImageError(fmt::format("{}: cannot be opened", path));
    try {
        return DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, limits);
    } catch (const ImageError& error) {
        // DecodeImage knows no file name, so the path is put before its message here.
        throw ImageError(fmt::format("{}: {}", path, error.what()));
    }
}

// The picture is encoded completely before WriteFile is called, so a failed encoding leaves an
// existing file untouched. The extension ".JPG" gives JPEG; an unknown or missing one gives PNG.
void SaveImageFile(const Bitmap& image, const std::filesystem::path& path) {
    auto extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    auto bytes = extension == ".jpg" || extension == ".jpeg" ? EncodeJpeg(image) : EncodePng(image);
    WriteFile(path, std::as_bytes(std::span(bytes)));
}

} // namespace engine
