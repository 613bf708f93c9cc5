#include "ui/ButtonTween.h"
#include "ui/ChoiceButtonLabels.h"

#include "story/ui/MainChoicePanel.h"
#include "story/ui/QKRevealableTextPrinterPanel.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <cstdlib>

namespace {

struct StoryPanels : EngineTest {
    novel::ChoiceHandler handler;
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    engine::CanvasDrawer drawer;

    StoryPanels() {
        engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder());
        engine::RectTransform::SetCanvasSize({1920, 1080});
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        FollowChoiceButtonStates();
    }
    ~StoryPanels() override { MainChoiceButton::EnableTextTween = nullptr; }
};

} // namespace

// The shipped dialogue box and choice panel load, type a line, offer two soups, and draw them where the player
// reads: the name over the line at the bottom, the planks in the middle; each plank's label follows its states only
// once its text has faded in. Set VRELLIN_STORY_SHOT to keep the picture.
TEST_F(StoryPanels, TheDialogueBoxAndTheChoicesDrawFromTheirAssets) {
    auto& dialogue = engine::Loader::Instantiate("Panels/MainDialogue", &root);
    auto* printer = dialogue.GetComponent<QKRevealableTextPrinterPanel>();
    ASSERT_NE(printer, nullptr);
    auto printing = printer->Print({.authorId = "主持人", .text = "今晚的汤，你想先尝哪一碗？"}, true, {});
    RunFrames(240);
    EXPECT_TRUE(printing.IsDone());
    EXPECT_EQ(printer->authorLabel->text, "主持人");

    auto& choiceObject = engine::Loader::Instantiate("Panels/MainChoicePanel", &root);
    auto* choices = choiceObject.GetComponent<MainChoicePanel>();
    ASSERT_NE(choices, nullptr);
    choices->Bind(handler);
    handler.Add({"红汤", {}, {}});
    handler.Add({"清汤", {}, {}});
    auto labelFollows = [&](std::size_t i) {
        auto* labeled = dynamic_cast<QKLabeledButton*>(choices->Buttons().at(i)->labelButton.Get());
        return labeled && labeled->EnableTextTween;
    };
    RunFrames(20);
    ASSERT_EQ(choices->Buttons().size(), 2u);
    EXPECT_FALSE(labelFollows(0));
    RunFrames(70);
    EXPECT_TRUE(labelFollows(0));
    EXPECT_TRUE(labelFollows(1));
    EXPECT_EQ(choices->Buttons()[1]->choiceText->text, "清汤");
    EXPECT_TRUE(choices->Interactable());

    auto shot = drawer.Screenshot(engine::testing::GlContext::Get().renderer);
    if (const char* out = std::getenv("VRELLIN_STORY_SHOT"))
        engine::SaveImageFile(shot, out);
    // The dusk scrim along the bottom is blue-black; the first plank, in the middle, is the warm dark of the kit.
    auto* scrim = shot.At(640, 700);
    EXPECT_GT(scrim[2], scrim[0]);
    auto* plank = shot.At(400, 239);
    EXPECT_GT(plank[0], plank[2]);
    EXPECT_GT(plank[0], 0x30);
}
