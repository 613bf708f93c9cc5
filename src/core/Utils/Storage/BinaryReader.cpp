#include "core/Utils/Storage/BinaryReader.h"

#include "core/Utils/ObjectPool/QKArrayPool.h"

#include "engine/Log.h"
#include "engine/io/Files.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

BinaryReader::BinaryReader(int bufferSize) {
    if (bufferSize <= 0)
        throw std::invalid_argument("bufferSize must be positive, not " + std::to_string(bufferSize));
    buffer = QKArrayPool<std::uint8_t>::Rent(static_cast<std::size_t>(bufferSize));
    rented = true;
}

BinaryReader::BinaryReader(BinaryReader&& other) noexcept
    : buffer(std::move(other.buffer)), rented(std::exchange(other.rented, false)) {}

std::optional<std::span<std::uint8_t>> BinaryReader::Buffer() {
    if (!rented)
        return std::nullopt;
    return std::span<std::uint8_t>(buffer);
}

std::span<std::uint8_t> BinaryReader::Read(const std::filesystem::path& filePath) {
    if (!rented)
        throw std::logic_error("the reader has no buffer");
    std::ifstream file(filePath, std::ios::binary);
    if (file) {
        file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        if (!file.bad())
            return std::span<std::uint8_t>(buffer).first(static_cast<std::size_t>(file.gcount()));
    }
    engine::Log::Error("{} cannot be read", filePath.string());
    Dispose();
    return {};
}

std::optional<std::vector<std::uint8_t>> BinaryReader::ReadToArray(const std::filesystem::path& filePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(filePath, error);
    std::ifstream file(filePath, std::ios::binary);
    if (!error && file) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        if (file.gcount() == static_cast<std::streamsize>(size))
            return bytes;
    }
    engine::Log::Error("{} cannot be read", filePath.string());
    return std::nullopt;
}

void BinaryReader::Dispose() {
    if (!std::exchange(rented, false))
        return;
    QKArrayPool<std::uint8_t>::Return(std::move(buffer), false);
    buffer = {};
}

BinaryWriter::BinaryWriter(int capacity) : capacity(capacity) {
    if (capacity > 0) {
        buffer = QKArrayPool<std::uint8_t>::Rent(static_cast<std::size_t>(capacity));
        rented = true;
    }
}

BinaryWriter::BinaryWriter(BinaryWriter&& other) noexcept
    : buffer(std::move(other.buffer)), rented(std::exchange(other.rented, false)), capacity(other.capacity) {}

std::span<std::uint8_t> BinaryWriter::Buffer() {
    if (!rented)
        return {};
    return std::span<std::uint8_t>(buffer).first(static_cast<std::size_t>(capacity));
}

void BinaryWriter::Write(const std::filesystem::path& filePath, std::span<const std::uint8_t> bytes) {
    try {
        engine::WriteFile(filePath, std::as_bytes(bytes));
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        Dispose();
        throw;
    }
}

void BinaryWriter::WriteBuffer(const std::filesystem::path& filePath) {
    Write(filePath, Buffer());
}

void BinaryWriter::Dispose() {
    if (!std::exchange(rented, false))
        return;
    QKArrayPool<std::uint8_t>::Return(std::move(buffer), false);
    buffer = {};
}
