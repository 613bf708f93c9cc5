/*
 * Checks the options menu and the dialogs around it: which buttons and help each scene gets,
 * leaving for the title, the hidden code entry, feedback and language choice. The choices by
 * scene, the text limits and the locale lookup are called as plain functions with tables of cases,
 * while the other tests build a small panel and work it. The fixture gives each test a fresh
 * player record and resets the session data.
 */
#include "scenes/CommonGroupHelpBtn.h"
#include "scenes/IssueUI.h"
#include "scenes/LocalizationUI.h"
#include "scenes/OptionDialogBehavior.h"

#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"

#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "novel/audio/AudioManager.h"

#include "ui/UITest.h"

namespace {

using Buttons = OptionDialogBehavior::SceneButtons;

class Options : public UITest {
protected:
    // The session data is shared between tests, so it is reset here; otherwise a flag such as the
    // one for feedback already sent could carry over.
    void SetUp() override {
        GlobalData::SetInstance(record);
        TmpData::Reset();
    }
    void TearDown() override {
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
};

TEST_F(Options, EachSceneOffersItsOwnWaysOut) {
    struct Case {
        const char* scene;
        SceneLoadMode mode;
        Buttons buttons;
    };
    // Fields not named in a case are false, so each row also asserts which buttons are absent. The
    // load mode matters as much as the scene: Zuro offers three different sets under UgcTest,
    // MobileUgc and None.
    for (auto [scene, mode, buttons] :
         {Case{"Title", SceneLoadMode::None, {}}, Case{"Zuro", SceneLoadMode::UgcTest, {.breakTest = true}},
          Case{"Zuro", SceneLoadMode::MobileUgc, {.returnUgc = true}},
          Case{"Zuro", SceneLoadMode::None, {.title = true}},
          Case{"ZuroUGC", SceneLoadMode::None, {.returnUgc = true, .profile = true}},
          Case{"UGC", SceneLoadMode::Ugc, {.title = true, .profile = true}},
          Case{"Cast", SceneLoadMode::None, {.title = true}}})
        EXPECT_EQ(OptionDialogBehavior::ButtonsFor(scene, mode), buttons) << scene << " " << static_cast<int>(mode);
    EXPECT_EQ(OptionDialogBehavior::TitleReturnMode(SceneLoadMode::UgcTest), SceneLoadMode::ReturnFromUgc);
    EXPECT_EQ(OptionDialogBehavior::TitleReturnMode(SceneLoadMode::None), SceneLoadMode::ReturnFromZuro);
}

TEST_F(Options, EachSceneOpensItsOwnHelp) {
    struct Case {
        const char* scene;
        bool myPage;
        std::optional<std::string> panel;
    };
    // For UGC the page flag decides between two help panels. A scene without help gives nullopt
    // rather than a default panel.
    for (const auto& [scene, myPage, panel] :
         {Case{"Title", false, "TitleHelpUI"}, Case{"Zuro", false, "ZuroHelpDialog"}, Case{"UGC", true, "MyPageHelpUI"},
          Case{"UGC", false, "UgcPageHelpUI"}, Case{"MobileUGC", true, "MobileUgcHelpUI"},
          Case{"Cast", false, std::nullopt}})
        EXPECT_EQ(CommonGroupHelpBtn::HelpPanelFor(scene, myPage), panel) << scene << " " << myPage;
}

TEST_F(Options, LeavingTheSceneSilencesTheVoiceAndTheMusic) {
    engine::Audio sound{engine::Catalogue::Instance(), nullptr};
    novel::AudioManager audio{sound};
    auto& root = engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
    root.AudioManager = &audio;
    std::optional<float> musicFade;
    // These two hooks replace the real music stop and scene load. The loader returns a completed
    // task, so leaving never waits on it.
    root.stopMusic = [&musicFade](float fade) { musicFade = fade; };
    root.sceneLoader = [](std::string, std::function<void(float)>) { return engine::CompletedTask(); };
    root.SceneName = "UGC";
    auto* menu =
        Build(
            R"(<Node name="Menu" transform="RectTransform" size="760,900"><CanvasGroup/><OptionDialogBehavior/></Node>)")
            .GetComponent<OptionDialogBehavior>();
    menu->ChangeVisibility(true, 0).Forget();
    RunFrames(2);
    audio.PlayVoice("Audio/Voice/Sys/day_yes", 1, std::nullopt, {}).Forget();
    ASSERT_TRUE(audio.VoiceRunning());
    // No frame runs between this call and the checks, so stopping the voice, fading the music over
    // two seconds and setting the scene name must all happen before the task first suspends.
    menu->ReturnTitleConfirm().Forget();
    EXPECT_FALSE(audio.VoiceRunning());
    EXPECT_EQ(musicFade, 2.0f);
    EXPECT_EQ(root.SceneName, "Title") << "the workshop leaves for the title without asking";
}

TEST_F(Options, FiveTapsOnTheTitleRevealTheCodeEntry) {
    auto& root = Build(R"(
<Node name="Menu" transform="RectTransform" size="760,900">
  <CanvasGroup/>
  <OptionDialogBehavior giftTitleRevealButton="Title" codeBtn="Code"/>
  <Node name="Title" size="500,100"><Image/><Button/></Node>
  <Node name="Code" size="460,96"><Image/><Button/></Node>
</Node>)");
    auto* menu = root.GetComponent<OptionDialogBehavior>();
    // The handler is called directly, so the count does not depend on hit testing. After four taps
    // the code button, active in the markup, must still be hidden.
    for (int tap = 1; tap <= 4; ++tap)
        menu->OnGiftTitleRevealClicked();
    EXPECT_FALSE(root.Find("Code")->ActiveSelf());
    menu->OnGiftTitleRevealClicked();
    EXPECT_TRUE(root.Find("Code")->ActiveSelf());
    // The title stops reacting once it has done its work, so further taps have no effect.
    EXPECT_FALSE(menu->giftTitleRevealButton->interactable);
}

TEST_F(Options, FeedbackThatCannotGoOutKeepsItsTextAndTheRunsOneSend) {
    auto& root = Build(R"(
<Node name="Issue" transform="RectTransform" size="1200,860">
  <CanvasGroup/>
  <IssueUI playerUidInputField="Contact" reportReasonInputField="Description" btnSubmit="Submit"/>
  <Node name="Contact" size="600,100"><Image/><InputField textComponent="Contact/Text"/><Node name="Text"><Label/></Node></Node>
  <Node name="Description" size="600,100"><Image/><InputField textComponent="Description/Text" placeholder="Description/Hint"/>
    <Node name="Text"><Label/></Node><Node name="Hint"><Label/></Node></Node>
  <Node name="Submit" size="300,96"><Image/><Button/></Node>
</Node>)");
    auto* form = root.GetComponent<IssueUI>();
    form->InitializeAndShow();
    RunFrames(2);
    EXPECT_FALSE(form->btnSubmit->interactable);
    EXPECT_EQ(root.Find("Description/Hint")->GetComponent<engine::Label>()->text, UIStrings::问题反馈描述提示);
    // The text is wrapped in full-width spaces. It is accepted because something remains after
    // trimming, yet the field must later still hold it exactly as typed, spaces included.
    form->reportReasonInputField->SetText("　盖子打不开　");
    EXPECT_TRUE(form->btnSubmit->interactable);
    EXPECT_EQ(MessageBlockedReason(), IssueUI::未同意上传) << "no player has agreed to uploads before the workshop";
    // Uploads are blocked for this record, so the attempt ends without a send: the form stays
    // open, the text stays in place and the session's single send is not used up.
    form->OnButtonSubmitClickEventHandler().Forget();
    RunSeconds(0.5);
    EXPECT_EQ(form->reportReasonInputField->Text(), "　盖子打不开　");
    EXPECT_FALSE(TmpData::Instance().HasSentIssueFeedbackThisSession);
    EXPECT_TRUE(form->IsVisible());
}

TEST_F(Options, DescriptionsAreCountedInUtf16AfterTrimming) {
    // The last character is a full-width space, which has to be trimmed like the ASCII blanks,
    // leaving nothing to send.
    EXPECT_FALSE(IssueUI::AcceptsDescription(" \t　"));
    // The string is 304 characters long, but the four outer spaces do not count, which leaves
    // exactly the permitted 300.
    EXPECT_TRUE(IssueUI::AcceptsDescription("  " + std::string(300, 'a') + "  "));
    EXPECT_FALSE(IssueUI::AcceptsDescription(std::string(301, 'a')));
    // Each emoji is four bytes in UTF-8 and a surrogate pair in UTF-16. So 150 of them make 300
    // units and just fit, though they take 600 bytes, and one more letter makes 301 and is
    // refused.
    std::string emoji;
    for (int i = 0; i < 150; ++i)
        emoji += "\xF0\x9F\x8D\x9C";
    EXPECT_TRUE(IssueUI::AcceptsDescription(emoji)) << "150 bowls are 300 units";
    EXPECT_FALSE(IssueUI::AcceptsDescription(emoji + "a"));
}

TEST_F(Options, TheSelectedLanguageIsFoundIgnoringCase) {
    const std::vector<std::string> locales{"zh-CN", "en"};
    EXPECT_EQ(LocalizationUI::GetSelectedLocaleIndex(locales, "EN"), 1);
    // A language that is not offered falls back to index 0, so the result can always index a list
    // that is not empty.
    EXPECT_EQ(LocalizationUI::GetSelectedLocaleIndex(locales, "ja"), 0);
    // Labels do not depend on the offered list: pt-BR has one although it is not among the locales
    // above.
    EXPECT_EQ(LocalizationUI::GetLabelForLocale("pt-BR"), "Português (Brasil)");
    EXPECT_EQ(LocalizationUI::GetLabelForLocale("en"), "English");
}

} // namespace
