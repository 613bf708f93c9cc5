#pragma once

#include "engine/async/Task.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

/// Reads files into one pooled buffer. Failures are logged and answered with nothing, never thrown.
class BinaryReader {
public:
    /// Rents a buffer of at least `bufferSize` bytes; 0 or less throws std::invalid_argument.
    explicit BinaryReader(int bufferSize);
    BinaryReader(BinaryReader&& other) noexcept;
    BinaryReader& operator=(BinaryReader&&) = delete;
    ~BinaryReader() { Dispose(); }

    /// The rented buffer; absent after `Dispose` or a failed read.
    std::optional<std::span<std::uint8_t>> Buffer();
    /// Reads the file once into the buffer and answers the filled part; a longer file is cut at the buffer's length.
    /// Without a buffer it throws std::logic_error. On a failure it logs, gives the buffer back and answers nothing.
    std::span<std::uint8_t> Read(const std::filesystem::path& filePath);
    /// `Read` on a worker thread, which holds the buffer until it is done; the reader must outlive the task.
    engine::Task<std::span<std::uint8_t>> ReadAsync(std::filesystem::path filePath);
    /// The whole file in a new array, or nothing when it cannot be read (logged). Needs no buffer.
    static std::optional<std::vector<std::uint8_t>> ReadToArray(const std::filesystem::path& filePath);
    /// Gives the buffer back to the pool uncleared; a second call does nothing.
    void Dispose();

private:
    std::vector<std::uint8_t> buffer;
    bool rented = false;
};

/// Writes files from bytes it is given, or from one pooled buffer of `Capacity` bytes.
class BinaryWriter {
public:
    /// Rents a buffer of at least `capacity` bytes when `capacity` is above 0.
    explicit BinaryWriter(int capacity);
    BinaryWriter(BinaryWriter&& other) noexcept;
    BinaryWriter& operator=(BinaryWriter&&) = delete;
    ~BinaryWriter() { Dispose(); }

    int Capacity() const { return capacity; }
    /// The first `Capacity` bytes of the rented buffer; empty without one.
    std::span<std::uint8_t> Buffer();
    /// Writes `bytes` as the whole new content of the file. A failure is logged, gives the buffer back and throws.
    void Write(const std::filesystem::path& filePath, std::span<const std::uint8_t> bytes);
    /// Writes the buffer's first `Capacity` bytes, never what earlier renters left past them.
    void WriteBuffer(const std::filesystem::path& filePath);
    /// `WriteBuffer` on a worker thread, which holds the buffer until it is done; a failure is logged, gives the buffer
    /// back and ends the task with it. The writer must outlive the task.
    engine::Task<> WriteAsync(std::filesystem::path filePath);
    void Dispose();

private:
    std::vector<std::uint8_t> buffer;
    bool rented = false;
    int capacity = 0;
};
