/*
 * Works buttons through simulated pointer and touch input and checks what they play, how they move
 * and how they are coloured. The fixture builds one panel; the tests send input frames, let
 * simulated time run past the length of an animation and then compare the end value. Where the
 * course of an animation matters, they stop halfway and check only a bound. The node called Away
 * gives the pointer a place to rest off the buttons.
 */
#include "UITest.h"

#include "ui/ButtonSfx.h"
#include "ui/ButtonTween.h"

namespace {

/// Buttons with their sound and motion components, worked by pointer and touch.
class ButtonsTest : public UITest {
protected:
    engine::GameObject& root = Build(R"(<Node name="Panel" transform="RectTransform" anchor="stretch">
  <Node name="Start" anchor="center" position="-400,0" size="300,100">
    <Image/><Button targetGraphic="Start"/><ButtonSfx/><ButtonTween/>
    <HoverItem onPointerEnter="Start:ButtonTween.OnPointerEnter" onPointerExit="Start:ButtonTween.OnPointerExit"/>
  </Node>
  <Node name="Card" anchor="center" position="0,0" size="300,100"><Image/><HoverScaleButtonBehavior/></Node>
  <Node name="Labeled" anchor="center" position="400,0" size="300,100">
    <Image/><QKLabeledButton EnableTextTween="true" labelColors="pressed=#FF0000; fade=0.2"/>
    <Node name="Text"><Label text="开始"/></Node>
  </Node>
  <Node name="Away" anchor="bottomLeft" position="50,50" size="10,10"/>
</Node>)");

    // Moves the pointer without pressing. An enter or exit comes only from crossing an edge, so a
    // test that wants a second enter must first hover elsewhere.
    void Hover(const char* path) { Frame({engine::MouseMoved{CenterOf(*root.Find(path))}}); }
};

TEST_F(ButtonsTest, ATapSoundsAndHoverGrowsTheButtonUntilThePointerLeaves) {
    auto& start = *root.Find("Start");
    Touch(start);
    EXPECT_EQ(sounds, std::vector<std::string>{"di1"});
    Hover("Start");
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(start.GetTransform().localScale.x, 1.1f);
    Hover("Away");
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(start.GetTransform().localScale.x, 1);
    start.GetComponent<ButtonTween>()->ShakeTransform();
    // The button rests at x -400, so anything above -398 shows the shake under way; 0.325 seconds
    // after its start it must be back exactly.
    RunSeconds(0.125);
    EXPECT_GT(start.GetTransform().localPosition.x, -398) << "nudged along x";
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(start.GetTransform().localPosition.x, -400);
}

TEST_F(ButtonsTest, AHoverScaleButtonGrowsOnlyWhileItCanBePressed) {
    auto& card = *root.Find("Card");
    auto& button = *card.GetComponent<HoverScaleButtonBehavior>();
    int entered = 0;
    auto subscription = button.OnEnter.Listen([&](HoverScaleButtonBehavior*) { ++entered; });
    button.interactable = false;
    Hover("Card");
    RunSeconds(0.3);
    EXPECT_EQ(entered, 0);
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 1);
    // The pointer already rests on the card, so making the button usable would raise no enter by
    // itself; it has to leave and come back.
    Hover("Away");
    button.interactable = true;
    Hover("Card");
    RunSeconds(0.3);
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 1.1f);
    // No frame runs before the check: disabling must put the scale back at once, with no tween to
    // wait for.
    button.SetEnabled(false);
    EXPECT_FLOAT_EQ(card.GetTransform().localScale.x, 1);
}

TEST_F(ButtonsTest, ALabeledButtonTintsItsLabelAsItIsPressed) {
    auto& label = *root.Find("Labeled/Text")->GetComponent<engine::Label>();
    // The button is held down without a release, so the label settles on the pressed colour once
    // the 0.2 second fade is over.
    Frame({engine::MouseMoved{CenterOf(*root.Find("Labeled"))}, engine::KeyChanged{engine::Key::MouseLeft, true}});
    RunSeconds(0.3);
    EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
    // The pointer is still over the button, so the release fades towards the highlighted colour,
    // not the normal one.
    Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});

    // Reset in the middle of the tint back: the tint ends at once, and the label is gone.
    RunSeconds(0.05);
    WidgetExtension::ResetTextColor(*root.Find("Labeled")->GetComponent<QKLabeledButton>());
    EXPECT_EQ(label.color, (engine::Color{0.96f, 0.96f, 0.96f, 0})) << "the highlighted colour, transparent";
    RunSeconds(0.3);
    EXPECT_EQ(label.color.a, 0) << "the finished tint no longer moves it";
}

TEST_F(ButtonsTest, ALabelTakesItsStateColourTimesBothMultipliers) {
    auto& tinted = Build(R"(<Node name="Tinted" transform="RectTransform" anchor="center" size="300,100">
  <Image/><QKLabeledButton EnableTextTween="true" labelColors="normal=#808080FF; multiplier=0.5; fade=0.2"/>
  <Node name="Text"><Label text="继续"/></Node>
</Node>)");
    auto& button = *tinted.GetComponent<QKLabeledButton>();
    auto& label = *tinted.Find("Text")->GetComponent<engine::Label>();
    // The hex value 80 is 128 of 255, and the multiplier from the markup halves it to about 0.251.
    // The same multiplier halves the full alpha to 0.5.
    const float grey = 128.0f / 255 * 0.5f;
    const auto shows = [&](float alpha) {
        for (float channel : {label.color.r, label.color.g, label.color.b})
            EXPECT_NEAR(channel, grey, 1e-6f);
        EXPECT_NEAR(label.color.a, alpha, 1e-6f);
    };
    RunSeconds(0.3);
    shows(0.5f);
    EXPECT_EQ(button.LabelColorBlock().highlighted, (engine::Color{0.96f, 0.96f, 0.96f, 1})) << "left out, kept";
    // The second multiplier leaves red, green and blue alone and halves alpha again, from 0.5 to
    // 0.25. Halfway through the 0.2 second fade an even course would stand near 0.375, hence the
    // bound of 0.3 below.
    button.SetLabelColorMultiplier({1, 1, 1, 0.5f});
    EXPECT_EQ(button.LabelColorMultiplier(), (engine::Color{1, 1, 1, 0.5f}));
    RunSeconds(0.1);
    EXPECT_GT(label.color.a, 0.3f) << "a new multiplier fades, as a change of state does";
    RunSeconds(0.2);
    shows(0.25f);
    EXPECT_THROW(Build(R"(<Node name="Odd"><QKLabeledButton labelColors="glow=#FFFFFF"/></Node>)"), engine::AssetError);
}

TEST_F(ButtonsTest, OnATouchScreenAHoverSoundButtonIsNotSelectedByATap) {
    auto& input = engine::Input::Instance();
    for (const bool touchOnly : {false, true}) {
        input.hasMouse = !touchOnly;
        input.hasTouchscreen = touchOnly;
        auto& start = *root.Find("Start");
        // The button is off while the device flags and the sound are set, so it comes on again
        // with the new values in place.
        start.SetActive(false);
        // The panel is shared by both rounds: the first adds the component, the second finds it
        // there and must not add another.
        auto& sfx = start.GetComponent<HoverButtonSfx>() ? *start.GetComponent<HoverButtonSfx>()
                                                         : start.AddComponent<HoverButtonSfx>();
        sfx.hoverSfx = "光标选择1";
        start.SetActive(true);
        engine::EventSystem::Instance().SetSelected(nullptr);
        Touch(start);
        EXPECT_EQ(engine::EventSystem::Instance().Selected() == &start, !touchOnly) << "touch only: " << touchOnly;
        EXPECT_EQ(start.GetComponent<engine::Button>()->navigation,
                  touchOnly ? engine::Navigation::None : engine::Navigation::Automatic);
    }
    // The flags sit on a shared input object, so they are set back for the tests that follow.
    input.hasMouse = true;
    input.hasTouchscreen = false;
}

TEST_F(ButtonsTest, ASpriteChangerFlipsBetweenItsTwoLooks) {
    auto& changer = root.Find("Start")->AddComponent<ButtonSpriteChanger>();
    changer.normalSprite.name = "UI/Kit/button_primary_normal";
    changer.pressedSprite.name = "UI/Kit/button_primary_pressed";
    auto& image = *root.Find("Start")->GetComponent<engine::Image>();
    changer.ChangeSprite();
    EXPECT_EQ(image.sprite.name, "UI/Kit/button_primary_pressed");
    EXPECT_FLOAT_EQ(image.color.a, 0.2f);
    changer.RecoverButton();
    EXPECT_EQ(image.sprite.name, "UI/Kit/button_primary_normal");
    EXPECT_FLOAT_EQ(image.color.a, 0.2f) << "recovering keeps the colour";
    // Recovering counts as a return to the normal look: the first change shows the pressed sprite
    // again and the second the normal one. Had the changer still thought itself pressed, the two
    // calls would end the other way round.
    changer.ChangeSprite();
    changer.ChangeSprite();
    EXPECT_EQ(image.sprite.name, "UI/Kit/button_primary_normal");
    EXPECT_FLOAT_EQ(image.color.a, 1);
}

} // namespace
