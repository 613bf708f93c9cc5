/*
 * Checks how device events become named inputs and what can hold them back. Tests either push
 * keys, touches and mouse moves into the engine's global input and run frames so that the manager
 * samples them, or call Activate on a sampler directly. The fixture writes the starts and ends of
 * two inputs into one list, so their order is checked along with their number. Blocking panels,
 * intercepts and the process-input switch each stop an input at a different point, and the last
 * test follows the input mode the manager announces.
 */
#include "story/input/QKInputManager.h"

#include "engine/EngineTest.h"

namespace {

// A panel cut down to a flag and a single listener. The owner key is ignored and a second listener
// replaces the first, so one panel can serve only one manager at a time.
struct Panel : IBlockingPanel {
    bool visible = false;
    std::function<void()> listener;
    bool Visible() const override { return visible; }
    void AddVisibilityListener(const void*, std::function<void()> value) override { listener = std::move(value); }
    void RemoveVisibilityListener(const void*) override { listener = nullptr; }
    void SetVisible(bool value) {
        // The flag changes before the listener is told, so a listener that asks Visible() gets the
        // new answer.
        visible = value;
        // Calling an empty std::function throws, and this one is empty before a manager adds its
        // listener and after it removes it.
        if (listener)
            listener();
    }
};

struct InputService : EngineTest {
    QKInputManager input;
    std::vector<std::string> seen;
    // Declared last, so the subscriptions are destroyed before the list their callbacks write to
    // and before the manager.
    std::vector<engine::Subscription> listening;

    InputService() {
        auto started = input.InitializeService();
        input.SetProcessInput(true);
        for (auto name : {"Continue", "Cancel"}) {
            auto sampler = input.GetSampler(name);
            // The name is captured by value: the loop variable is gone by the time a callback
            // runs, while the literal it points to lasts.
            listening.push_back(
                sampler->onStart.Listen([this, name] { seen.push_back(std::string(name) + " start"); }));
            listening.push_back(sampler->onEnd.Listen([this, name] { seen.push_back(std::string(name) + " end"); }));
        }
    }
    // The engine's input is one global instance, so a key left down, like Space at the end of the
    // first test, would carry into the next test without this reset.
    ~InputService() override { engine::Input::Instance() = engine::Input(); }
    // Pushes one key change, begins an input frame so that it counts as current, then runs an
    // engine frame in which the manager can sample it.
    void key(engine::Key key, bool down) {
        engine::Input::Instance().Push(engine::KeyChanged{key, down, false});
        engine::Input::Instance().BeginFrame();
        RunFrames(1);
    }
};

} // namespace

// Enabling the UI map does not give Navigate a sampler, so that map is left out however it is
// switched. With processing off, a pressed Space leaves Continue inactive.
TEST_F(InputService, SamplesTheNovelAndStageMapsButNotUI) {
    EXPECT_TRUE(input.GetSampler("Continue"));
    EXPECT_TRUE(input.GetSampler("ZuroFastForward"));
    EXPECT_FALSE(input.GetSampler("Navigate"));
    input.SetActionMapEnabled("UI", true);
    EXPECT_FALSE(input.GetSampler("Navigate"));

    key(engine::Key::Space, true);
    key(engine::Key::Space, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"Continue start", "Continue end"}));

    input.SetProcessInput(false);
    key(engine::Key::Space, true);
    EXPECT_FALSE(input.GetSampler("Continue")->Active());
}

namespace {

/// A listener that names itself by its method, and may take another off the sampler while it is told.
struct Hearer {
    std::string name;
    std::vector<std::string>& heard;
    novel::IInputSampler& sampler;
    // The hearer to take off while this one is being told, possibly itself; null takes off none.
    Hearer* removes = nullptr;

    void Started() {
        // Recorded before the removal, so a hearer that takes itself off still appears once.
        heard.push_back(name);
        if (removes)
            sampler.onStart.Remove(*removes, &Hearer::Started);
    }
};

} // namespace

// Several listeners share one input; one taken off while the start is told is not told it, nor any later start.
TEST_F(InputService, EveryListenerOfAnInputHearsItUntilItIsTakenOff) {
    auto& sampler = *input.GetSampler("Continue");
    std::vector<std::string> heard;
    Hearer first{"first", heard, sampler}, second{"second", heard, sampler}, third{"third", heard, sampler};
    for (auto* hearer : {&first, &second, &third})
        sampler.onStart.Add(*hearer, &Hearer::Started);
    sampler.Activate(1);
    sampler.Activate(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Continue start", "Continue end"})) << "the fixture's own listeners";

    heard.clear();
    // On the first start, first takes second off before its turn, and third is told and then takes
    // itself off. On the second start only first is left, and its repeated removal of second has
    // no effect, which gives first, third, first.
    first.removes = &second;
    third.removes = &third;
    sampler.Activate(1);
    sampler.Activate(0);
    sampler.Activate(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "first"}));
    // The hearers are locals and the sampler outlives them, so the one still listening has to be
    // taken off.
    sampler.onStart.Remove(first, &Hearer::Started);
}

// An input passes only if every visible panel allows it. The dialog lets Cancel through, but the
// blocker's empty list stops it as well; hidden panels count for nothing.
TEST_F(InputService, AVisiblePanelLetsThroughOnlyWhatItAllows) {
    Panel dialog;
    input.AddBlockingUI(dialog, {"Cancel"});
    EXPECT_TRUE(input.IsSampling("Continue"));
    dialog.SetVisible(true);
    EXPECT_FALSE(input.IsSampling("Continue"));
    EXPECT_TRUE(input.IsSampling("Cancel"));
    Panel blocker;
    input.AddBlockingUI(blocker, {});
    blocker.SetVisible(true);
    EXPECT_FALSE(input.IsSampling("Cancel"));
    blocker.SetVisible(false);
    dialog.SetVisible(false);
    EXPECT_TRUE(input.IsSampling("Continue"));
    // Both panels end with this test, before the manager does, so it must not keep them.
    input.RemoveBlockingUI(dialog);
    input.RemoveBlockingUI(blocker);
}

// GetNext and InterceptNext both return a token that is cancelled when the input next changes. An
// intercept also keeps that change from the ordinary listeners, so the release here never reaches
// the fixture's list.
TEST_F(InputService, AnInterceptTakesTheNextChangeEvenARelease) {
    auto sampler = input.GetSampler("Continue");
    auto next = sampler->GetNext();
    sampler->Activate(1);
    EXPECT_TRUE(next.IsCancellationRequested());
    seen.clear();

    auto intercepted = sampler->InterceptNext({});
    sampler->Activate(0);
    EXPECT_TRUE(intercepted.IsCancellationRequested());
    EXPECT_TRUE(seen.empty()) << "the release went to the intercept";

    engine::CancellationTokenSource gone;
    // An intercept whose own token is cancelled first drops out: the press does not cancel its
    // result and goes to the ordinary listeners instead.
    auto stale = sampler->InterceptNext(gone.Token());
    gone.Cancel();
    sampler->Activate(1);
    EXPECT_FALSE(stale.IsCancellationRequested());
    EXPECT_EQ(seen, std::vector<std::string>{"Continue start"});

    int modes = 0;
    auto counting = input.onInputModeChanged.Listen([&](InputMode) { ++modes; });
    // Setting the mode already in force is still announced, unlike a device of the same mode being
    // used again.
    input.ChangeInputMode(input.GetInputMode());
    EXPECT_EQ(modes, 1);
}

// Five events give three changes: the touch begins (Touch), its end and an idle frame add nothing,
// the pad button gives Gamepad, the mouse move gives MouseAndKeyboard, and Space belongs to that
// same mode.
TEST_F(InputService, TheModeFollowsTheDeviceThePlayerPicksUp) {
    std::vector<InputMode> heard;
    auto listening = input.onInputModeChanged.Listen([&](InputMode mode) { heard.push_back(mode); });
    auto also = input.onInputModeChanged.Listen([&](InputMode) {});
    auto use = [](engine::InputEvent event) { engine::Input::Instance().Push(std::move(event)); };
    use(engine::TouchChanged{1, engine::TouchPhase::Began, {10, 10}});
    RunFrames(1);
    use(engine::TouchChanged{1, engine::TouchPhase::Ended, {10, 10}});
    RunFrames(2);
    use(engine::KeyChanged{engine::Key::PadSouth, true});
    RunFrames(1);
    use(engine::MouseMoved{{40, 40}});
    RunFrames(1);
    use(engine::KeyChanged{engine::Key::Space, true});
    RunFrames(1);
    EXPECT_EQ(heard, (std::vector{InputMode::Touch, InputMode::Gamepad, InputMode::MouseAndKeyboard}))
        << "a frame without input changes nothing, nor does a device of the mode in force";
    EXPECT_EQ(input.GetInputMode(), InputMode::MouseAndKeyboard);

    QKInputManager fixed;
    // Set before the service starts; the pad event then leaves this manager in the mode it began
    // with.
    fixed.detectInputMode = false;
    auto started = fixed.InitializeService();
    use(engine::KeyChanged{engine::Key::PadSouth, false});
    RunFrames(1);
    EXPECT_EQ(fixed.GetInputMode(), InputMode::MouseAndKeyboard);
}
