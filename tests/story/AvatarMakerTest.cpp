/*
 * Tests the tool that walks through a pasted script and writes the chosen portrait look into each
 * spoken line. The AvatarLines tests check the text functions that split, join and rewrite a line,
 * and whether the result can be applied to a skeleton. The AvatarTool tests load the real scene
 * and drive it: a paste starts the walk, the tool waits at a spoken line, a portrait click writes
 * that line, and a frame later it stands at the next one. The order matters, because edited text
 * and toggles are read when the portrait is clicked.
 */
#include "story/actors/AvatarMaker.h"
#include "story/actors/SkeletalAppearance.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/input/TextInput.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Toggle.h"

#include <gtest/gtest.h>

using namespace story;

namespace {

TEST(AvatarLines, EachLineIsWrittenBackAsTheWriterChose) {
    struct Case {
        const char* line;
        const char* edited;
        const char* choice;
        bool closeEyes;
        const char* written;
    };
    // With a choice, the line is rebuilt with a full-width colon and a space, and the new look
    // replaces the old one. Without a choice the original line is returned whole, so even the edit
    // "改过了。" is dropped. 闭眼 is added only if the choice lacks it, and the narrator 旁白 never
    // receives a look.
    for (auto [line, edited, choice, closeEyes, written] : {
             Case{"小昼：汤好了。", "汤好了。", "大笑", false, "小昼.大笑： 汤好了。"},
             Case{"  小昼.微笑: 汤好了。 ", "汤快好了。", "思考", false, "小昼.思考： 汤快好了。"},
             Case{"小昼.微笑: 汤好了。", "改过了。", "", false, "小昼.微笑: 汤好了。"},
             Case{"小昼头像：嗯。", "嗯。", "微笑", false, "小昼头像.微笑： 嗯。"},
             Case{"小昼：嗯。", "嗯。", "微笑", true, "小昼.微笑,闭眼： 嗯。"},
             Case{"小昼：嗯。", "嗯。", "微笑,闭眼", true, "小昼.微笑,闭眼： 嗯。"},
             Case{"旁白：夜深了。", "夜深了。", "微笑", true, "旁白： 夜深了。"},
             Case{"旁白：夜深了。", "夜深了。", "", false, "旁白：夜深了。"},
         }) {
        auto parsed = ParseAvatarLine(line);
        ASSERT_TRUE(parsed) << line;
        EXPECT_EQ(AnnotateAvatarLine(line, *parsed, edited, choice, closeEyes), written) << line;
    }
    // The id ends at the first dot. Later dots belong to the look, so a slot choice such as s.状态.汗
    // stays in one piece.
    auto parsed = ParseAvatarLine("小昼.思考,s.状态.汗：（嗯）");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, "小昼");
    EXPECT_EQ(parsed->appearance, "思考,s.状态.汗");
    EXPECT_EQ(parsed->text, "（嗯）");
    // A colon alone does not make a spoken line: the first entry has one but is a command.
    for (const char* other : {"@back 12 time:0", "# 开场", "", "   ", "只是一句话"})
        EXPECT_FALSE(ParseAvatarLine(other)) << other;
}

TEST(AvatarLines, AStatusChosenWithClosedEyesStillReadsAsASlotOfTheCharacterGrammar) {
    // Status and hand are written as slot choices with the prefix s. and the slot's name, while
    // the skin and the closed eyes stand as plain words.
    auto appearance = JoinAvatarAppearance("微笑", "汗", "握拳") + ",闭眼";
    EXPECT_EQ(appearance, "微笑,s.状态.汗,s.手.握拳,闭眼");
    // The smallest skeleton that knows every part of the look: a slot and a picture each for
    // status and hand, one skin, and the closed-eyes animation.
    auto data = std::make_shared<const engine::SkeletonData>(engine::ParseSkeleton(
        "bone root\nslot 状态 bone=root\nslot 手 bone=root\nregion 状态 汗 picture=A width=1 height=1\n"
        "region 手 握拳 picture=B width=1 height=1\nskin 微笑\nanimation 眨眼 duration=1\nanimation 闭眼\n",
        "Test.skel"));
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    engine::LogCapture log;
    ApplyCharacterAppearance({skeleton, state}, appearance);
    // A part that could not be resolved would be logged as an error, so none may appear.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(skeleton.FindSlot("状态")->attachment, "汗");
    EXPECT_EQ(skeleton.FindSlot("手")->attachment, "握拳");
    // Closed eyes are an animation on a track of their own, not a slot picture.
    EXPECT_EQ(state.GetCurrent(EyesTrack)->Animation().name, "闭眼");
}

// Keeps copied text in memory, so the tests neither read nor change the clipboard of the machine.
struct FakeClipboard : engine::IClipboard {
    std::string text;
    std::string GetText() override { return text; }
    void SetText(std::string_view value) override { text = value; }
};

/// The shipped tool screen, with a script pasted into it.
struct AvatarTool : EngineTest {
    FakeClipboard clipboard;
    AvatarMaker* maker = nullptr;

    AvatarTool() {
        engine::Catalogue::Instance().Open(engine::Catalogue::DefaultFolder());
        engine::RectTransform::SetCanvasSize({1920, 1080});
        // Canvas size and clipboard are set before the scene is loaded, so its objects start with
        // both in place.
        engine::IClipboard::Install(&clipboard);
        engine::Loader::LoadScene("Scenes/AvatarMaker", engine::SceneManager::Instance().ActiveScene());
        RunFrames(1);
        // maker stays null if no root object carries the component, which is why each test asserts
        // it first.
        for (auto* root : engine::SceneManager::Instance().ActiveScene().Roots())
            if (auto* found = root->GetComponent<AvatarMaker>())
                maker = found;
    }
    // The installed pointer refers to a member of this fixture, so it has to be withdrawn before
    // that member is destroyed.
    ~AvatarTool() override { engine::IClipboard::Install(nullptr); }

    void Paste(const std::string& script) {
        // Sets the text without firing the field's change event, then starts the walk directly.
        // The frame lets it reach the first spoken line.
        maker->inputSenario->SetTextWithoutNotify(script);
        maker->StartParse();
        RunFrames(1);
    }
    // Searches only the page of the current character and calls the portrait's own callback, the
    // same path a real click ends in.
    void Click(const std::string& portrait) {
        for (auto* avatar : maker->Portraits(maker->CurrentAvatarId()))
            if (avatar->GetGameObject().Name() == portrait)
                return avatar->onClicked(avatar->appearance);
        ADD_FAILURE() << "no portrait " << portrait;
    }
};

TEST_F(AvatarTool, APastedScriptIsWalkedLineByLineAndCopiedOut) {
    ASSERT_NE(maker, nullptr);
    // Contains a command, a blank line, a name with 头像, a narrator line and a closing command;
    // whatever is not spoken has to reach the output unchanged.
    Paste("@back 12\n小昼：汤好了。\n\n小夜头像.微笑：嗯。\n旁白：夜深了。\n@stop");
    EXPECT_TRUE(maker->Waiting());
    EXPECT_EQ(maker->CurrentAvatarId(), "小昼");
    auto portraits = maker->Portraits("小昼");
    ASSERT_EQ(portraits.size(), 5u) << "one per skin, none for the default";
    EXPECT_EQ(portraits[0]->GetGameObject().Name(), "小昼.微笑");
    // No look is chosen yet, so nothing stands between the dot and the colon.
    EXPECT_EQ(maker->infoText->text, "小昼.：");
    EXPECT_EQ(maker->current->Text(), "汤好了。");

    // The edit and the toggle come before the click, since the click writes the line with both.
    maker->current->SetTextWithoutNotify("汤刚好。");
    maker->closeEyesToggle->SetIsOn(true);
    Click("小昼.大笑");
    RunFrames(1);
    EXPECT_EQ(maker->CurrentAvatarId(), "小夜") << "the page of the id without 头像";
    EXPECT_FALSE(portraits[0]->GetGameObject().ActiveSelf()) << "the other page is put away";
    // The toggle falls back for each new line, so closed eyes do not carry over to the next
    // character.
    EXPECT_FALSE(maker->closeEyesToggle->IsOn());
    // The button moves on without a choice, and the line comes out exactly as it was pasted.
    maker->OnNextBtnClicked();
    RunFrames(1);
    EXPECT_EQ(maker->CurrentAvatarId(), "旁白");
    EXPECT_TRUE(maker->Portraits("旁白").empty()) << "the narrator has no template, and the line still waits";
    EXPECT_TRUE(maker->Waiting());
    // The narrator gets no look even when one is clicked, but the line is rewritten with the
    // tool's own colon and spacing.
    maker->OnAvatarClicked("微笑");
    RunFrames(1);
    EXPECT_FALSE(maker->Waiting());
    EXPECT_EQ(maker->Output(), "@back 12\n小昼.大笑,闭眼： 汤刚好。\n\n小夜头像.微笑：嗯。\n旁白： 夜深了。\n@stop\n");

    maker->OnExportBtnClicked();
    EXPECT_EQ(clipboard.text, maker->Output());
}

TEST_F(AvatarTool, AStatusToggleIsOnAloneAndDressesEveryPortraitOfThePage) {
    ASSERT_NE(maker, nullptr);
    // A character with two status overlays and one hand pose, beside the shipped hosts.
    auto& made = engine::GameObject::Create("阿汤", *maker->avatarContainer->Parent());
    made.SetActive(false);
    made.AddComponent<engine::RectTransform>();
    auto& shown = made.AddComponent<AvatarEditBehavior>();
    auto& skeleton = engine::GameObject::Create("Skeleton", made).AddComponent<engine::SkeletonGraphic>();
    // 汗 is in the default skin and again in 思考, while 怒 and the hand pose are only in 微笑. The tool
    // therefore has to gather the pictures of all skins and list repeated ones once.
    skeleton.SetSkeletonData(std::make_shared<const engine::SkeletonData>(engine::ParseSkeleton(
        "bone root\nslot 状态 bone=root\nslot 手 bone=root\nregion 状态 汗 picture=A width=1 height=1\n"
        "skin 微笑\nregion 状态 怒 picture=B width=1 height=1\nregion 手 握拳 picture=C width=1 height=1\n"
        "skin 思考\nregion 状态 汗 picture=A width=1 height=1\nanimation 眨眼 duration=1\n",
        "阿汤.skel")));
    // Added before the paste, so the walk finds a template for 阿汤.
    maker->avatarTemplates.push_back(shown);

    Paste("阿汤：汤好了。");
    auto& toggles = maker->statusToggles;
    EXPECT_EQ(maker->StatusAttachments(), (std::vector<std::string>{"汗", "怒"})) << "each once, as first met";
    EXPECT_EQ(maker->HandAttachments(), (std::vector<std::string>{"握拳"}));
    // Only as many toggles are shown as there are status pictures, here two; the rest stay hidden.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i]->GetGameObject().ActiveSelf(), i < 2) << "toggle " << i;
    EXPECT_EQ(toggles[1]->GetComponentInChildren<engine::Label>()->text, "怒");
    ASSERT_EQ(maker->Portraits("阿汤").size(), 2u);

    // Reads the status slot from each portrait's skeleton, so the checks see what is drawn and not
    // just the state of the toggles.
    auto statusOnPage = [&] {
        std::vector<std::string> shownStatus;
        for (auto* avatar : maker->Portraits("阿汤"))
            shownStatus.push_back(avatar->skAnim->GetSkeleton().FindSlot("状态")->attachment);
        return shownStatus;
    };
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn()) << "two status toggles are never on together";
    // Both portraits change, including 思考, whose own skin has no 怒.
    EXPECT_EQ(statusOnPage(), (std::vector<std::string>{"怒", "怒"}));
    toggles[1]->SetIsOn(false);
    // Switching the last toggle off empties the slot instead of going back to the earlier 汗.
    EXPECT_EQ(statusOnPage(), (std::vector<std::string>{"", ""}));

    toggles[0]->SetIsOn(true);
    maker->handToggles[0]->SetIsOn(true);
    maker->closeEyesToggle->SetIsOn(true);
    Click("阿汤.思考");
    RunFrames(1);
    // The parts follow a fixed order: skin, status, hand, closed eyes.
    EXPECT_EQ(maker->Output(), "阿汤.思考,s.状态.汗,s.手.握拳,闭眼： 汤好了。\n");
}

} // namespace
