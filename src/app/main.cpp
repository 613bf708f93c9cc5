/*
 * Runs the game inside one loop and returns its exit code, stopping the services while the loop
 * still exists; a window failure returns 1.
 */
#include "app/Boot.h"

#include "engine/Log.h"
#include "engine/host/GameLoop.h"

#include <cstdio>

int main() {
    try {
        engine::GameLoop loop({});
        app::StartGame().Forget();
        const int exitCode = loop.Run();
        app::StopGame();
        return exitCode;
    } catch (const engine::WindowError& error) {
        std::fprintf(stderr, "Vrellin cannot start: %s\n", error.what());
        return 1;
    }
}
