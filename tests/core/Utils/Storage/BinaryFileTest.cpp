/*
 * Runs the buffer-owning reader and writer through their worker forms, inside a fixture that has
 * its own folder and captures the log. Each test wraps its awaits in a coroutine and runs frames
 * until it is done, because the worker's answers arrive through the frame loop. A failed write is
 * thrown on to the awaiter, while a read of a missing file comes back empty; both are logged and
 * cost the object its buffer.
 */
#include "core/Utils/Storage/BinaryReader.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class BinaryFileTest : public EngineTest {
protected:
    // The process id keeps test processes that run side by side out of each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vrellin-binary-" + std::to_string(::getpid()));
    engine::LogCapture log;

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }

    /// Runs frames until the worker's answer has come back.
    void Finish(const engine::Task<>& task) {
        const auto start = std::chrono::steady_clock::now();
        while (!task.IsDone()) {
            // The assertion leaves only Finish, so after ten seconds the caller goes on with an
            // unfinished task.
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<std::uint8_t> Contents(const std::string& name) {
        std::ifstream file(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(BinaryFileTest, TheWorkerFormsReadAndWriteAsThePlainOnesDo) {
    {
        // Leaving this scope gives back a buffer full of 0xAB, which the ten-byte writer may then
        // receive.
        BinaryWriter dirty(16);
        std::ranges::fill(dirty.Buffer(), 0xAB);
    }
    BinaryWriter writer(10);
    std::ranges::fill(writer.Buffer(), 1);
    BinaryReader reader(16);
    std::vector<std::uint8_t> read;
    std::size_t missing = 99;
    // The lambda's captures live in flow, so flow has to outlast the coroutine it starts.
    auto flow = [&]() -> engine::Task<> {
        co_await writer.WriteAsync(folder / "ten");
        const auto filled = co_await reader.ReadAsync(folder / "ten");
        // Copied at once, since the next read fails and takes the buffer away.
        read.assign(filled.begin(), filled.end());
        missing = (co_await reader.ReadAsync(folder / "missing")).size();
    };
    const auto task = flow();
    Finish(task);
    ASSERT_FALSE(task.IsFaulted());
    EXPECT_EQ(Contents("ten"), std::vector<std::uint8_t>(10, 1)) << "nothing an earlier renter left";
    EXPECT_EQ(read, std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(missing, 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing"));
    EXPECT_FALSE(reader.Buffer()) << "a failed read gives the buffer back";
    EXPECT_EQ(writer.Buffer().size(), 10u) << "a written buffer comes back to its writer";
}

TEST_F(BinaryFileTest, AFailedWriteOnTheWorkerIsLoggedAndPassedOn) {
    // A directory under the target name makes the write fail.
    std::filesystem::create_directories(folder / "blocked");
    BinaryWriter writer(4);
    BinaryReader reader(4);
    reader.Dispose();
    bool writeFailed = false;
    bool readRefused = false;
    auto flow = [&]() -> engine::Task<> {
        try {
            co_await writer.WriteAsync(folder / "blocked");
        } catch (const std::exception&) {
            writeFailed = true;
        }
        try {
            co_await reader.ReadAsync(folder / "blocked");
        } catch (const std::logic_error&) {
            readRefused = true;
        }
    };
    const auto task = flow();
    Finish(task);
    EXPECT_TRUE(writeFailed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "blocked"));
    EXPECT_TRUE(writer.Buffer().empty()) << "the failure gave the buffer back";
    EXPECT_TRUE(readRefused) << "a reader without a buffer cannot read";
}

} // namespace
