#pragma once

#include "engine/async/Scheduler.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Screen.h"

#include <chrono>
#include <memory>
#include <optional>

namespace engine {

/// The main loop of the game: each frame it reads the player's devices, runs the scheduler's phases and, in the draw
/// phase, draws the canvases into the window when anything changed. Pointer events reach the widgets through the
/// event system, which it attaches to the canvases.
class GameLoop {
public:
    struct Options {
        Window::Options window;
        /// False for the driver: the canvases are still laid out and hit-tested each frame, but drawn only on request.
        bool drawFrames = true;
        /// Frames are paced to this rate; 0 runs them back to back, as the driver does on its virtual clock.
        int framesPerSecond = 60;
    };

    /// Opens the window. Throws `WindowError`.
    explicit GameLoop(const Options& options);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// The loop of this process; null when there is none.
    static GameLoop* Current();

    void RunFrame();
    /// Runs frames until `Quit`; answers the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool Quitting() const { return exitCode.has_value(); }

    void SetFrameRate(int framesPerSecond) { options.framesPerSecond = framesPerSecond; }
    /// 0 while frames run unpaced.
    int FrameRate() const { return options.framesPerSecond; }
    /// The display may sleep once the player has given no input for this long, and is kept awake again by the next
    /// input; zero keeps it awake while the game runs.
    void SetSleepTimeout(std::chrono::seconds timeout) { sleepTimeout = timeout; }

    Window& GetWindow() { return *window; }
    Renderer& GetRenderer() { return *renderer; }
    Screen& GetScreen() { return *screen; }

private:
    void pumpEvents();
    void pace();
    void allowSleepWhenIdle();

    Options options;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Screen> screen;
    PhaseHook drawHook;
    std::optional<int> exitCode;
    std::uint64_t lastTick = 0;
    std::chrono::seconds sleepTimeout{0};
    std::uint64_t lastInputMs = 0;
    bool sleepAllowed = false;
};

} // namespace engine
