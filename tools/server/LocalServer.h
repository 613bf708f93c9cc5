#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace server {

/// The game's server on this machine: the REST routes, the time endpoint and the content storage with its hash
/// files, on one port of the loopback address. It keeps what it is sent in SQLite, computes the boards from it and
/// publishes the puzzles it finds in its data folder. The protocol carries no credential, so it never listens
/// beyond loopback.
class LocalServer {
public:
    struct Options {
        /// Puzzles to publish: `<key>.json` snapshots, or `<key>/main.json` folders with their pictures.
        std::filesystem::path puzzles;
        /// The SQLite file; ":memory:" keeps nothing.
        std::string database = ":memory:";
    };

    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Listens on 127.0.0.1 on `port` (0 picks a free one) on a thread of its own; answers the port.
    /// Throws std::runtime_error when the port cannot be had.
    int Start(int port = 0);
    void Stop();

    /// "http://127.0.0.1:PORT": the server root; the content storage is under "/cos".
    std::string RootUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace server
