/*
 * Carries out parsed steps by pushing input events into the engine and running its frames by hand.
 * Play gives each step to Run, which builds the verbs from a few shared pieces: waits that run
 * frames until a condition holds, and pointer or key actions that push events and then run a frame
 * to deliver them. Failures travel as exceptions until Play prints them and stops. The monkey uses
 * the same pieces but picks its actions from the seeded generator, so the order of random draws is
 * part of what a seed reproduces.
 */
#include "Driver.h"

#include "SceneQuery.h"

#include "engine/input/Input.h"
#include "engine/io/Console.h"
#include "engine/render/Bitmap.h"
#include "engine/widgets/RectTransform.h"

#include <glm/geometric.hpp>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

namespace drive {
namespace {

// Names, not key codes: key() parses the one picked, so a name the engine doesn't know would fail
// the monkey's step.
const char* const monkeyKeys[] = {"Escape", "Enter", "Space", "Tab", "Left", "Right", "Up", "Down", "Backspace"};
const char* const monkeyTexts[] = {"焦面包",
                                   "abc",
                                   "？",
                                   "<b>",
                                   "  ",
                                   "汤",
                                   "\n",
                                   "🍞🥖",
                                   "<size=999>x</size>",
                                   "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"};

} // namespace

Driver::Driver(engine::GameLoop& loop, engine::VirtualFrameClock& frameClock, engine::VirtualDeviceClock& deviceClock,
               std::uint64_t seed, std::ostream& out)
    : loop(loop), frameClock(frameClock), deviceClock(deviceClock), random(seed), out(out) {}

void Driver::frame() {
    // The clock moves before the frame runs, so the frame sees the new time. The cast cuts 1/60 s
    // down to 16,666,666 ns.
    frameClock.Advance(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(frameSeconds)));
    loop.RunFrame();
}

void Driver::Wait(double seconds) {
    // A part of a frame counts as a whole one: 0.02 s runs two frames, and 0 runs none. If the
    // game quits, this returns early without failing, unlike waitFor.
    for (double waited = 0; waited < seconds && !loop.Quitting(); waited += frameSeconds)
        frame();
}

template <class Condition>
void Driver::waitFor(Condition met, const std::string& what) {
    // The condition is tested before any frame, so one that already holds costs no game time. It
    // is also tested before the quit check, so a condition met by the very frame that quits still
    // succeeds.
    for (double waited = 0; !met(); waited += frameSeconds) {
        if (waited >= patienceSeconds)
            throw StepFailed("gave up waiting for " + what);
        if (loop.Quitting())
            throw StepFailed("the game quit while waiting for " + what);
        frame();
    }
}

glm::vec2 Driver::centre(engine::GameObject& object) const {
    const engine::Rect bounds = SceneQuery::Bounds(object);
    return (bounds.min + bounds.max) * 0.5f;
}

engine::GameObject& Driver::tappable(const Target& target) {
    engine::GameObject* found = nullptr;
    // The wait ends normally only after the lambda has stored a non-null pointer. Callers read the
    // object's centre before they run another frame, which may change the scene.
    waitFor([&] { return (found = SceneQuery::Tappable(target)) != nullptr; },
            (target.isText ? "\"" + target.name + "\"" : target.name) + " to be tappable");
    return *found;
}

void Driver::moveTo(glm::vec2 canvasPoint) {
    engine::Input::Instance().Push(engine::MouseMoved{loop.GetWindow().Fit().ToPixels(canvasPoint)});
    frame();
}

void Driver::press(glm::vec2 canvasPoint) {
    // The move is pushed first so that the button goes down at the new point, with both events in
    // the same frame.
    engine::Input::Instance().Push(engine::MouseMoved{loop.GetWindow().Fit().ToPixels(canvasPoint)});
    engine::Input::Instance().Push(engine::KeyChanged{engine::Key::MouseLeft, true});
    frame();
}

void Driver::release() {
    // No position is sent, so the button comes up wherever the last move left the pointer; a drag
    // must finish its moves first.
    engine::Input::Instance().Push(engine::KeyChanged{engine::Key::MouseLeft, false});
    frame();
}

void Driver::tapAt(glm::vec2 canvasPoint) {
    // The button is down for one frame and up in the next, so a tap takes two frames.
    press(canvasPoint);
    release();
}

void Driver::key(const std::string& name) {
    const auto parsed = engine::ParseKey(name);
    if (!parsed)
        throw StepFailed("no key '" + name + "'");
    engine::Input::Instance().Push(engine::KeyChanged{*parsed, true});
    frame();
    engine::Input::Instance().Push(engine::KeyChanged{*parsed, false});
    frame();
}

void Driver::shot(const std::string& file) {
    // The first play of a new build may take its picture before any play has made the folder it goes in. Plays that
    // share steps take the same picture at the same moment, so each writes a copy of its own and moves it into place.
    const std::filesystem::path path(file);
    if (const auto folder = path.parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    auto own = path;
    // Process 42 saving "out/a.png" writes "out/.42-a.png". Staying in the same folder keeps the
    // rename on one file system, where it replaces an older picture in one go.
    own.replace_filename("." + std::to_string(::getpid()) + "-" + path.filename().string());
    engine::SaveImageFile(loop.GetScreen().Screenshot(loop.GetWindow().PixelSize()), own);
    std::filesystem::rename(own, path);
}

void Driver::monkeyAction(const std::vector<engine::GameObject*>& objects) {
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    auto anyOf = [&](const auto& items) -> const auto& {
        // `items` must not be empty, or the upper bound of size - 1 would wrap around. monkey()
        // calls this only with objects to choose from.
        return items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(random)];
    };
    // Mostly what a player aims at, sometimes a stray touch anywhere.
    auto point = [&] {
        if (chance(80))
            return centre(*anyOf(objects));
        const glm::vec2 canvas = engine::RectTransform::CanvasSize();
        return glm::vec2(std::uniform_real_distribution<float>(0, canvas.x)(random),
                         std::uniform_real_distribution<float>(0, canvas.y)(random));
    };
    // One draw from 0 to 99 sets the odds: 70 % taps, 10 % drags, 4 % long presses, 8 % keys and 8
    // % typed text.
    const int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < 70) {
        tapAt(point());
    } else if (kind < 80) {
        // Both ends are fixed before the press, because pressing runs a frame and the object
        // pointers date from before it.
        const glm::vec2 from = point();
        const glm::vec2 to = point();
        press(from);
        const int steps = std::uniform_int_distribution<int>(1, 8)(random);
        // With 4 steps the moves land at 25, 50, 75 and 100 % of the way, so the last one is
        // exactly on `to`.
        for (int i = 1; i <= steps; ++i)
            moveTo(glm::mix(from, to, float(i) / float(steps)));
        release();
    } else if (kind < 84) {
        press(point());
        Wait(std::uniform_real_distribution<double>(0.4, 1.6)(random));
        release();
    } else if (kind < 92) {
        key(anyOf(monkeyKeys));
    } else {
        engine::Input::Instance().Push(engine::TextTyped{anyOf(monkeyTexts)});
        frame();
    }
}

void Driver::checkErrors(std::size_t& seen, int actionsDone) const {
    if (!errors)
        return;
    const auto& entries = errors->Entries();
    // `seen` carries over between calls, so each entry is checked once. At an error it stays on
    // that entry, as the throw comes before the increment.
    for (; seen < entries.size(); ++seen)
        if (entries[seen].level == engine::LogLevel::Error)
            throw StepFailed("after " + std::to_string(actionsDone) +
                             " monkey actions an error was logged: " + entries[seen].text);
}

void Driver::monkey(int actions) {
    // Starting at the log's present end keeps errors from earlier steps from failing the monkey.
    std::size_t seenLog = errors ? errors->Entries().size() : 0;
    std::string lastScreen;
    int unchanged = 0;
    double idle = 0;
    int done = 0;
    while (done < actions && !loop.Quitting()) {
        const auto objects = SceneQuery::TappableObjects();
        if (objects.empty()) {
            // Each empty look adds half a second, so 120 in a row use up the patience and the next
            // one fails. These rounds don't count as actions, and finding an object resets the
            // time.
            if (idle >= patienceSeconds)
                throw StepFailed("nothing could be tapped for " + std::to_string(int(patienceSeconds)) +
                                 " game seconds");
            idle += 0.5;
            Wait(0.5);
            continue;
        }
        idle = 0;
        monkeyAction(objects);
        ++done;
        // Players tap quickly; a few frames between actions also let flows start before the next one.
        for (int frames = std::uniform_int_distribution<int>(1, 12)(random); frames > 0 && !loop.Quitting(); --frames)
            frame();
        checkErrors(seenLog, done);
        std::string screen = SceneQuery::Fingerprint();
        // One changed fingerprint restarts the count; only an unbroken run of equal ones reaches
        // the limit.
        if (screen != lastScreen) {
            lastScreen = std::move(screen);
            unchanged = 0;
        } else if (++unchanged >= deadScreenActions) {
            throw StepFailed("the screen answered none of " + std::to_string(deadScreenActions) +
                             " monkey actions in a row");
        }
    }
    out << "monkey: " << done << " actions" << (loop.Quitting() ? ", then the game quit" : "") << '\n';
}

// Targets are indexed and the window size unwrapped without checks, so a step must have the shape
// that ParseScript enforces for its verb.
void Driver::Run(const Step& step) {
    switch (step.verb) {
    case Verb::Tap: {
        engine::GameObject& object = tappable(step.targets[0]);
        tapAt(centre(object));
        break;
    }
    case Verb::Until:
        // Being found is enough here; unlike Tap, this doesn't ask that the object can be tapped.
        waitFor([&] { return !SceneQuery::Find(step.targets[0]).empty(); }, step.targets[0].name + " to show");
        break;
    case Verb::Gone:
        waitFor([&] { return SceneQuery::Find(step.targets[0]).empty(); }, step.targets[0].name + " to go");
        break;
    case Verb::Advance: {
        // Dialogue moves on with a tap anywhere; the middle of the screen is where a player taps.
        const glm::vec2 middle = engine::RectTransform::CanvasSize() * 0.5f;
        // Looks before each tap, so nothing is tapped once the target is ready. Counting half a
        // second per round allows 120 taps; the two frames of each tap are not counted.
        for (double waited = 0; !SceneQuery::Tappable(step.targets[0]); waited += 0.5) {
            if (waited >= patienceSeconds)
                throw StepFailed("gave up advancing to " + step.targets[0].name);
            tapAt(middle);
            Wait(0.5);
        }
        break;
    }
    case Verb::Drag: {
        engine::GameObject& from = tappable(step.targets[0]);
        const glm::vec2 start = centre(from);
        // The press comes before the search for the second target, so a place that appears only
        // while something is being dragged can still be found.
        press(start);
        engine::GameObject* to = nullptr;
        waitFor(
            [&] { return !SceneQuery::Find(step.targets[1]).empty() && (to = SceneQuery::Find(step.targets[1])[0]); },
            step.targets[1].name + " to drop on");
        const glm::vec2 end = centre(*to);
        // Ten moves, one frame each; the last has a factor of 1 and lands on the target's centre
        // before the release.
        for (int i = 1; i <= 10; ++i)
            moveTo(glm::mix(start, end, i / 10.0f));
        release();
        break;
    }
    case Verb::Hold: {
        engine::GameObject& object = tappable(step.targets[0]);
        press(centre(object));
        Wait(step.amount);
        release();
        break;
    }
    case Verb::Type:
        engine::Input::Instance().Push(engine::TextTyped{step.text});
        frame();
        break;
    case Verb::Key: key(step.text); break;
    case Verb::Wait: Wait(step.amount); break;
    case Verb::Clock:
        // A tick is a ten-millionth of a second, so 1.5 s becomes 15,000,000 ticks. The device
        // clock jumps at once, while the frame clock gains just the one frame below.
        deviceClock.Advance(engine::Ticks(static_cast<std::int64_t>(step.amount * 10'000'000)));
        frame();
        break;
    case Verb::Tree: out << SceneQuery::Tree() << '\n'; break;
    case Verb::Shot: shot(step.text); break;
    case Verb::Window: {
        const WindowSize size = *ParseWindowSize(step.text);
        loop.GetWindow().Resize({size.width, size.height});
        // A frame to lay every canvas out again before the next step looks at it.
        frame();
        break;
    }
    case Verb::Console: out << engine::Console::Instance().Execute(step.text) << '\n'; break;
    // The cast drops any fraction, so an amount of 2.9 means 2 actions.
    case Verb::Monkey: monkey(static_cast<int>(step.amount)); break;
    }
}

bool Driver::Play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        try {
            Run(step);
        } catch (const std::exception& error) {
            out << step.Where() << ": " << error.what() << '\n' << SceneQuery::Tree() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace drive
