#pragma once

#include "DriveScript.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/host/GameLoop.h"

#include <glm/vec2.hpp>

#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace drive {

/// Plays steps on the running game as a player would, on a virtual clock: one frame is 1/60 of a game second, and
/// frames run as fast as the machine allows. A wait that is not met within 60 game seconds fails its step.
class Driver {
public:
    Driver(engine::GameLoop& loop, engine::VirtualFrameClock& frameClock, engine::VirtualDeviceClock& deviceClock,
           std::uint64_t seed, std::ostream& out);

    /// Plays every step; stops at the first that fails, telling its place and the tree on `out`. Answers whether all
    /// held.
    bool Play(const std::vector<Step>& steps);
    /// Runs one step. Throws `StepFailed`.
    void Run(const Step& step);

    /// Runs frames for `seconds` of game time.
    void Wait(double seconds);
    /// Makes the monkey stop at the first error logged in `log`, which must outlive the driver.
    void WatchErrors(const engine::LogCapture& log) { errors = &log; }

    class StepFailed : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr double frameSeconds = 1.0 / 60.0;
    static constexpr double patienceSeconds = 60.0;
    /// The monkey calls a screen dead when this many of its actions in a row change nothing a player can see.
    static constexpr int deadScreenActions = 300;

private:
    void frame();
    /// Runs frames until `met` holds; fails after the patience with `what`.
    template <class Condition>
    void waitFor(Condition met, const std::string& what);
    engine::GameObject& tappable(const Target& target);
    glm::vec2 centre(engine::GameObject& object) const;

    void press(glm::vec2 canvasPoint);
    void moveTo(glm::vec2 canvasPoint);
    void release();
    void tapAt(glm::vec2 canvasPoint);
    void key(const std::string& name);
    void shot(const std::string& file);
    void monkey(int actions);
    void monkeyAction(const std::vector<engine::GameObject*>& objects);
    /// Throws when an error was logged since `seen` entries; `seen` then moves past them.
    void checkErrors(std::size_t& seen, int actionsDone) const;

    engine::GameLoop& loop;
    engine::VirtualFrameClock& frameClock;
    engine::VirtualDeviceClock& deviceClock;
    std::mt19937_64 random;
    std::ostream& out;
    const engine::LogCapture* errors = nullptr;
};

} // namespace drive
