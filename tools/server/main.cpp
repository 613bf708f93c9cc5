// vrellin-server [--port N] [--puzzles DIR] [--database FILE]: the game's server on 127.0.0.1. It prints the port it
// listens on, one line, and runs until it is stopped.
#include "LocalServer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t stopping = 0;
}

int main(int argc, char** argv) {
    server::LocalServer::Options options;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "usage: vrellin-server [--port N] [--puzzles DIR] [--database FILE]\n");
            return 2;
        }
        const char* value = argv[++i];
        if (flag == "--port")
            port = std::atoi(value);
        else if (flag == "--puzzles")
            options.puzzles = value;
        else if (flag == "--database")
            options.database = value;
        else {
            std::fprintf(stderr, "vrellin-server: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    try {
        server::LocalServer local(options);
        const int bound = local.Start(port);
        std::printf("%d\n", bound);
        std::fflush(stdout);
        std::signal(SIGTERM, [](int) { stopping = 1; });
        std::signal(SIGINT, [](int) { stopping = 1; });
        while (!stopping)
            pause();
        local.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vrellin-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
