/*
 * Reads and writes whole files through a byte array rented from QKArrayPool, either directly or on
 * a worker. The `rented` flag tells whether the object holds an array at the moment; the async
 * calls clear it while the worker has the array and set it again afterwards. A failed read or
 * write through the buffer logs the error and gives the array back, so a reader needs a successful
 * read to stay usable.
 */
#include "core/Utils/Storage/BinaryReader.h"

#include "core/Utils/ObjectPool/QKArrayPool.h"

#include "engine/Log.h"
#include "engine/async/Worker.h"
#include "engine/io/Files.h"

#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

/// Fills `buffer` from the start of the file with one read; absent when the file cannot be read.
std::optional<std::size_t> ReadOnce(const std::filesystem::path& filePath, std::span<std::uint8_t> buffer) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file)
        return std::nullopt;
    file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    // A file shorter than the buffer sets the fail and end flags but not the bad one, so it still
    // counts as read: 300 bytes in a buffer of 1024 answer 300. A longer file gives only its
    // leading part.
    if (file.bad())
        return std::nullopt;
    return static_cast<std::size_t>(file.gcount());
}

void LogUnreadable(const std::filesystem::path& filePath) {
    engine::Log::Error("{} cannot be read", filePath.string());
}

} // namespace

BinaryReader::BinaryReader(int bufferSize) {
    if (bufferSize <= 0)
        throw std::invalid_argument("bufferSize must be positive, not " + std::to_string(bufferSize));
    buffer = QKArrayPool<std::uint8_t>::Rent(static_cast<std::size_t>(bufferSize));
    rented = true;
}

// Clearing the source's flag leaves one holder, so the array goes back to the pool only once.
BinaryReader::BinaryReader(BinaryReader&& other) noexcept
    : buffer(std::move(other.buffer)), rented(std::exchange(other.rented, false)) {}

std::optional<std::span<std::uint8_t>> BinaryReader::Buffer() {
    if (!rented)
        return std::nullopt;
    // This is the full rented array, which can be longer than asked for: a size of 1000 gives 1024
    // bytes.
    return std::span<std::uint8_t>(buffer);
}

std::span<std::uint8_t> BinaryReader::Read(const std::filesystem::path& filePath) {
    if (!rented)
        throw std::logic_error("the reader has no buffer");
    // The answer is a view into the buffer, so the next read overwrites it and it must not be used
    // after Dispose.
    if (const auto filled = ReadOnce(filePath, buffer))
        return std::span<std::uint8_t>(buffer).first(*filled);
    LogUnreadable(filePath);
    Dispose();
    return {};
}

engine::Task<std::span<std::uint8_t>> BinaryReader::ReadAsync(std::filesystem::path filePath) {
    if (!rented)
        throw std::logic_error("the reader has no buffer");
    // The worker owns the buffer while it reads, so a reader gone meanwhile frees nothing under it.
    auto held = std::make_shared<std::vector<std::uint8_t>>(std::move(buffer));
    // While the worker reads, Buffer is absent, a second read throws and Dispose does nothing.
    rented = false;
    const auto filled = co_await engine::RunOnWorker([held, filePath] { return ReadOnce(filePath, *held); });
    buffer = std::move(*held);
    rented = true;
    if (filled)
        co_return std::span<std::uint8_t>(buffer).first(*filled);
    LogUnreadable(filePath);
    Dispose();
    co_return std::span<std::uint8_t>();
}

std::optional<std::vector<std::uint8_t>> BinaryReader::ReadToArray(const std::filesystem::path& filePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(filePath, error);
    std::ifstream file(filePath, std::ios::binary);
    if (!error && file) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // A file that shrank after its size was taken yields fewer bytes and is reported as
        // unreadable, not returned half filled.
        if (file.gcount() == static_cast<std::streamsize>(size))
            return bytes;
    }
    LogUnreadable(filePath);
    return std::nullopt;
}

void BinaryReader::Dispose() {
    // Clearing the flag in the same step as testing it makes a second call harmless.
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
    // Cut to the requested capacity, because WriteBuffer writes all of this view: for 1000 the
    // array has 1024 bytes and 1000 reach the file. The caller has to fill them all, since a
    // rented array may still hold its last renter's bytes.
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

engine::Task<> BinaryWriter::WriteAsync(std::filesystem::path filePath) {
    // Without a buffer the size is 0, and the worker writes no bytes.
    const bool hadBuffer = std::exchange(rented, false);
    const std::size_t size = hadBuffer ? static_cast<std::size_t>(capacity) : 0;
    auto held = std::make_shared<std::vector<std::uint8_t>>(std::move(buffer));
    // The failure travels back as a value, so the array is taken back from the worker before
    // anything is thrown.
    const std::exception_ptr failure = co_await engine::RunOnWorker([held, filePath, size]() -> std::exception_ptr {
        try {
            engine::WriteFile(filePath, std::as_bytes(std::span<const std::uint8_t>(*held).first(size)));
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
    buffer = std::move(*held);
    rented = hadBuffer;
    if (!failure)
        co_return;
    Dispose();
    // Rethrown here only to log its message; the caller still receives the exception.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        throw;
    }
}

void BinaryWriter::Dispose() {
    if (!std::exchange(rented, false))
        return;
    QKArrayPool<std::uint8_t>::Return(std::move(buffer), false);
    buffer = {};
}
