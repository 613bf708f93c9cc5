#pragma once

#include "LocalServer.h"
#include "net/QKNetwork/Http.h"
#include "net/QKNetwork/QKNetworkConfig.h"
#include "net/QKNetwork/QKNetworkService.h"
#include <httplib.h>

#include "core/Utils/Storage/LocalFileStorage.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/async/Task.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

/// Points the network configuration at a server root; the content storage is its "/cos".
inline void ConfigureNetwork(const std::string& root) {
    QKNetwork::QKNetworkConfig::Init(
        QKNetwork::QKNetworkConfigRuntime{"mobile", root, root + "/api/v1/vrellin", root + "/cos"});
}

/// A peer on a free loopback port that answers as the test scripts it, for failures the real server never shows.
class ScriptedServer {
public:
    ScriptedServer() = default;
    ~ScriptedServer() { Stop(); }

    httplib::Server http;

    /// Starts listening; the routes must be set before.
    std::string Start() {
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Root();
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port); }
    void Stop() {
        if (thread.joinable()) {
            http.stop();
            thread.join();
        }
    }

private:
    int port = 0;
    std::thread thread;
};

/// The real local server on a free loopback port, the network configuration pointing at it, and a main loop that
/// runs frames until a task ends. The player's folder is a fresh temporary one.
class NetTest : public ::testing::Test {
protected:
    NetTest() {
        engine::Clocks::Install(frameClock, deviceClock, random);
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        home = std::filesystem::temp_directory_path() /
               ("vrellin-net-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / "puzzles");
        LocalFileStorage::SetPersistentDataPath(home);
        engine::SetPlayerFolder(home);
        engine::Preferences::Instance().Reload();
        caches.RegisterService<QKNetwork::IMemoryCacheService>(std::make_shared<QKNetwork::MemoryCacheService>());
        caches.RegisterService<QKNetwork::IPersistentCacheService>(
            std::make_shared<QKNetwork::FileSystemCacheService>());
        QKNetwork::CacheServiceAgentFactory::UseFallback(&caches);
    }
    ~NetTest() override {
        QKNetwork::CurlHttp().CloseIdleConnections();
        server.reset();
        QKNetwork::QKNetworkConfig::Init(std::nullopt);
        QKNetwork::CacheServiceAgentFactory::UseFallback(nullptr);
        engine::Scheduler::Instance().Reset();
        engine::Clocks::Uninstall();
        std::filesystem::remove_all(home);
    }

    /// Starts the server on the puzzles written so far, keeping its records in `database`.
    void StartServer(std::string database = ":memory:") {
        server = std::make_unique<server::LocalServer>(
            server::LocalServer::Options{.puzzles = home / "puzzles", .database = std::move(database)});
        server->Start();
        Configure(server->RootUrl());
    }
    void StopServer() {
        QKNetwork::CurlHttp().CloseIdleConnections();
        server.reset();
    }

    static void Configure(const std::string& root) { ConfigureNetwork(root); }

    /// A loopback address on which nothing listens: a request to it is refused at once.
    static std::string RefusedRoot() { return "http://127.0.0.1:9"; }

    void WritePuzzle(const std::string& key, const std::string& title, const std::string& authorUid = "author-1") {
        std::ofstream(home / "puzzles" / (key + ".json"))
            << R"({"Key":")" << key << R"(","allowShare":true,"Language":"zh-CN","storyAuthorInfo":{"UID":")"
            << authorUid << R"(","Name":"作者"},"storyFlowData":{"id":")" << key << R"(","title":")" << title
            << R"(","story":"故事","truth":"真相","difficult":2}})";
    }

    /// Runs frames until every request in flight has been answered.
    void Settle() {
        Await([]() -> engine::Task<> {
            while (QKNetwork::CurlHttp().InFlight() > 0)
                co_await engine::Delay(engine::Seconds(0));
        }());
    }

    void RunFrame() {
        frameClock.Advance(std::chrono::nanoseconds(16'666'667));
        engine::Scheduler::Instance().RunFrame();
    }

    /// Runs frames until the task ends, for at most `limit` of real time, and answers its result.
    template <class T>
    T Await(engine::Task<T> task, std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        std::exception_ptr error;
        auto capture = Capture(std::move(task), result, error);
        const auto start = std::chrono::steady_clock::now();
        while (!capture.IsDone()) {
            if (std::chrono::steady_clock::now() - start > limit)
                throw std::runtime_error("the task did not end in time");
            RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (error)
            std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*result);
    }

    engine::VirtualFrameClock frameClock;
    engine::VirtualDeviceClock deviceClock;
    engine::DefaultRandom random{7};
    std::filesystem::path home;
    std::unique_ptr<server::LocalServer> server;
    /// The caches the network service would hold.
    QKNetwork::MiniIocContainer caches;

private:
    template <class T, class Slot>
    static engine::Task<> Capture(engine::Task<T> task, Slot& result, std::exception_ptr& error) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result = true;
            } else {
                result = co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
    }
    static inline int counter = 0;
};
