/*
 * Checks that a routine lives as long as the behaviour it was started on, or the root behaviour
 * when none is given. Each routine counts frames into an integer of the test, so a stopped one
 * shows as a count that no longer grows.
 */
#include "core/Extensions/RoutineExtension.h"

#include "engine/EngineTest.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>

namespace {

using RoutineExtensionsTest = EngineTest;

struct Behaviour : engine::Component {};

// The count rises after the wait, so starting the routine adds nothing and three frames give 3.
// The loop has no exit of its own: cancelling the token ends it at the wait.
engine::Task<> countFrames(int* frames, engine::CancellationToken token) {
    while (true) {
        co_await engine::NextFrame(token);
        ++*frames;
    }
}

// The coroutine is a separate function that takes its values as parameters, so it does not depend
// on this lambda staying alive.
RoutineExtensions::Routine counting(int& frames) {
    return [&frames](engine::CancellationToken token) { return countFrames(&frames, std::move(token)); };
}

TEST_F(RoutineExtensionsTest, ARoutineRunsOnItsBehaviourOrTheRootOneAndEndsWithIt) {
    auto& object = engine::GameObject::Create("Panel");
    auto& root = engine::GameObject::Create("Root");
    RoutineExtensions::SetRootBehaviour(root.AddComponent<Behaviour>());
    int own = 0;
    int rooted = 0;
    auto onPanel = RoutineExtensions::SC(counting(own), &object.AddComponent<Behaviour>());
    auto onRoot = RoutineExtensions::SC(counting(rooted));
    RunFrames(3);
    EXPECT_EQ(own, 3);
    EXPECT_EQ(rooted, 3);

    engine::Destroy(object);
    RunFrames();
    // Read after the frame of the destruction, so the test does not depend on whether that frame
    // was still counted. The root's count is 3 + 1 + 3 = 7.
    const int ownAtTheEnd = own;
    RunFrames(3);
    EXPECT_TRUE(onPanel.IsCancelled());
    EXPECT_EQ(own, ownAtTheEnd) << "stopped with its behaviour";
    EXPECT_EQ(rooted, 7) << "the root behaviour's routine runs on";

    engine::Destroy(root);
    RunFrames();
    EXPECT_TRUE(onRoot.IsCancelled());
    EXPECT_THROW(RoutineExtensions::SC(counting(rooted)).Forget(), std::logic_error) << "no root behaviour awake";
}

} // namespace
