#include "story/ui/MainChoicePanel.h"

#include "engine/EngineTest.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIFilter.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

struct ChoicePanel : EngineTest {
    engine::GameObject& root = engine::GameObject::Create("MainChoicePanel");
    MainChoicePanel& panel = root.AddComponent<MainChoicePanel>();
    novel::ChoiceHandler choices;
    float fadeTime = 0.5f;
    std::chrono::milliseconds now{0};

    ChoicePanel() {
        panel.makeButton = [this](engine::GameObject& parent) -> engine::GameObject& {
            auto& object = engine::GameObject::Create("Choice", parent);
            object.AddComponent<engine::Button>();
            engine::GameObject::Create("Text", object).AddComponent<engine::Label>();
            object.AddComponent<MainChoiceButton>().fadeTime = fadeTime;
            return object;
        };
        panel.Bind(choices);
    }

    void offer(std::initializer_list<const char*> texts) {
        for (auto text : texts)
            choices.Add({text, {}, {}});
    }
    void step(std::chrono::milliseconds by = 10ms) {
        RunFrames(1, by);
        now += by;
    }
    float textAlpha(std::size_t i) const { return panel.Buttons().at(i)->choiceText->color.a; }
    float dissolve(std::size_t i) const { return panel.Buttons().at(i)->dissolveFilter->amount; }
};

} // namespace

// Each button starts 150 ms after the one above it; input returns once the last has had the button time
// (600 ms a second of fade time) less one step.
TEST_F(ChoicePanel, ButtonsAppearTopDownAndInputWaitsForTheLast) {
    for (auto [fade, inputAt] : {std::pair{0.5f, 450ms}, {0.2f, 300ms}}) {
        SCOPED_TRACE(fade);
        fadeTime = fade;
        offer({"开门", "敲门", "离开"});
        std::vector<std::optional<std::chrono::milliseconds>> started(3);
        std::optional<std::chrono::milliseconds> interactableAt;
        step(); // the show waits a frame for every option of the choice to arrive
        now = 0ms;
        for (int frame = 0; frame < 100; ++frame) {
            for (std::size_t i = 0; i < 3; ++i)
                if (!started[i] && panel.Buttons()[i]->isVisible == true)
                    started[i] = now;
            if (!interactableAt && panel.Interactable())
                interactableAt = now;
            step();
        }
        EXPECT_EQ(started[0], 0ms);
        EXPECT_NEAR(started[1]->count(), 150, 20);
        EXPECT_NEAR(started[2]->count(), 300, 20);
        ASSERT_TRUE(interactableAt);
        EXPECT_NEAR(interactableAt->count(), inputAt.count(), 20);
        EXPECT_EQ(panel.choiceCounter, 0);
        EXPECT_FLOAT_EQ(textAlpha(2), 1);
        EXPECT_FLOAT_EQ(dissolve(2), 0);
        choices.Clear();
        step();
    }
}

TEST_F(ChoicePanel, PickingHidesBottomUpThenFadesThePanelBeforeTheScriptHearsOfIt) {
    offer({"开门", "敲门"});
    for (int frame = 0; frame < 60; ++frame)
        step();
    std::string picked;
    auto waiting = [](novel::ChoiceHandler& handler, std::string& out) -> engine::Task<> {
        out = (co_await handler.WaitForChoice({})).text;
    }(choices, picked);
    panel.Buttons()[1]->OnClick();
    step();
    EXPECT_FALSE(panel.Interactable());
    EXPECT_EQ(panel.Buttons()[1]->isVisible, false); // the last button leaves first
    EXPECT_EQ(panel.Buttons()[0]->isVisible, true);
    panel.Buttons()[0]->OnClick(); // a second tap while leaving picks nothing
    // Two buttons: 150 ms between them, then 150 ms more, then 300 ms of fade.
    for (int frame = 0; frame < 55 && !waiting.IsDone(); ++frame)
        step();
    EXPECT_FALSE(waiting.IsDone());
    for (int frame = 0; frame < 20 && !waiting.IsDone(); ++frame)
        step();
    ASSERT_TRUE(waiting.IsDone());
    EXPECT_EQ(picked, "敲门");
    EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(ChoicePanel, ASecondShowLeavesShownButtonsShownAndRevealsTheNewOne) {
    offer({"开门", "敲门"});
    for (int frame = 0; frame < 60; ++frame)
        step();
    offer({"离开"});
    step();
    EXPECT_FLOAT_EQ(textAlpha(0), 1);
    EXPECT_FLOAT_EQ(dissolve(0), 0);
    // The new button is third in line: 300 ms to its start, then its 500 ms fade.
    for (int frame = 0; frame < 90; ++frame)
        step();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(textAlpha(i), 1) << i;
        EXPECT_FLOAT_EQ(dissolve(i), 0) << i;
    }
    EXPECT_TRUE(panel.Interactable());
}

TEST_F(ChoicePanel, AStoppedOrEmptyShowGivesInputBack) {
    offer({"开门", "敲门", "离开"});
    for (int frame = 0; frame < 12; ++frame)
        step();
    EXPECT_FALSE(panel.Interactable());
    choices.Clear(); // the script stopped while the buttons were still coming
    step();
    EXPECT_EQ(panel.choiceCounter, 0);
    EXPECT_TRUE(panel.Buttons().empty());

    auto empty = panel.ChangeVisibility(true);
    auto hidden = panel.ChangeVisibility(false);
    for (int frame = 0; frame < 40; ++frame)
        step();
    EXPECT_TRUE(empty.IsDone());
    EXPECT_TRUE(hidden.IsDone());
    EXPECT_EQ(panel.choiceCounter, 0);

    offer({"再来"});
    for (int frame = 0; frame < 60; ++frame)
        step();
    EXPECT_TRUE(panel.Interactable());
}

TEST_F(ChoicePanel, AButtonNeverShownStillPlaysItsHide) {
    auto& button = *panel.makeButton(root).GetComponent<MainChoiceButton>();
    ASSERT_FALSE(button.isVisible);
    button.OnHide({});
    EXPECT_EQ(button.isVisible, false);
    for (int frame = 0; frame < 10; ++frame)
        step();
    EXPECT_GT(button.choiceText->color.a, 0.f);
    EXPECT_LT(button.choiceText->color.a, 1.f);
    EXPECT_LT(button.dissolveFilter->amount, 1.f);
}

// A hide with a duration still lets the buttons leave one by one; the duration is the panel's own fade at the end.
TEST_F(ChoicePanel, AHideOverADurationPlaysTheButtonsThenFadesOverIt) {
    offer({"开门", "敲门"});
    for (int frame = 0; frame < 60; ++frame)
        step();
    auto hiding = panel.ChangeVisibility(false, 1.0f);
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.Buttons()[1]->isVisible, false);
    EXPECT_EQ(panel.Buttons()[0]->isVisible, true); // 150 ms behind the last
    // 150 ms between the buttons and 150 ms more, then most of the second of fade.
    for (int frame = 0; frame < 100; ++frame)
        step();
    EXPECT_FALSE(hiding.IsDone());
    EXPECT_GT(root.GetComponent<engine::CanvasGroup>()->alpha, 0.f);
    for (int frame = 0; frame < 40 && !hiding.IsDone(); ++frame)
        step();
    EXPECT_TRUE(hiding.IsDone());
    EXPECT_FALSE(root.ActiveSelf());
}

// The caller's token cuts a sequence short: a show ends with every button whole and the input back, a hide ends
// with the panel gone.
TEST_F(ChoicePanel, ACancelledTokenEndsTheSequenceAtOnce) {
    offer({"开门", "敲门", "离开"});
    for (int frame = 0; frame < 60; ++frame)
        step();
    panel.ChangeVisibility(false).Forget();
    for (int frame = 0; frame < 90; ++frame)
        step();
    engine::CancellationTokenSource caller;
    auto showing = panel.ChangeVisibility(true, std::nullopt, caller.Token());
    step();
    EXPECT_EQ(panel.Buttons()[2]->isVisible, false);
    caller.Cancel();
    step();
    step();
    EXPECT_TRUE(showing.IsDone());
    EXPECT_EQ(panel.choiceCounter, 0);
    EXPECT_TRUE(panel.Interactable());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(textAlpha(i), 1) << i;
        EXPECT_FLOAT_EQ(dissolve(i), 0) << i;
    }

    engine::CancellationTokenSource hider;
    auto hiding = panel.ChangeVisibility(false, std::nullopt, hider.Token());
    hider.Cancel();
    step();
    step();
    EXPECT_TRUE(hiding.IsDone());
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FLOAT_EQ(textAlpha(0), 0);
}
