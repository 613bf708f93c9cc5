#include "ui/UITest.h"

#include "puzzle/ZuroSceneController.h"
#include "ui/SynchornButton.h"

#include "engine/assets/Loader.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

#include <stdexcept>

namespace {

/// The puzzle scene as the game loads it.
class ZuroSceneTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Loader::LoadScene("Scenes/Zuro", engine::SceneManager::Instance().ActiveScene());
        RunFrames(1);
        for (auto* root : engine::SceneManager::Instance().ActiveScene().Roots())
            if (auto* found = root->GetComponentInChildren<ZuroSceneController>(true))
                zuro = found;
        ASSERT_NE(zuro, nullptr);
    }

    engine::GameObject& At(std::string_view path) { return *zuro->GetGameObject().Find(path); }

    ZuroSceneController* zuro = nullptr;
};

TEST_F(ZuroSceneTest, EveryElementIsThereAndThePanelsThatComeLaterStartHidden) {
    EXPECT_TRUE(zuro->finalSyncBtn && zuro->KeywordResultClickAreaBtn && zuro->storyBlurBgObj);
    for (const char* hidden :
         {"UIRoot/BlackFade", "UIRoot/StoryPage/Story/Title", "UIRoot/KeywordPage/KeywordYesNO",
          "UIRoot/KeywordPage/KeywordResult", "UIRoot/KeywordPage/KeywordResult/KeywordGood",
          "UIRoot/KeywordPage/KeywordResult/KeywordResultClickArea", "UIRoot/FinalPage/SyncButton",
          "UIRoot/FinalPage/Final", "UIRoot/FinalPage/FinalTruth", "UIRoot/StoryPage/StoryNavigate/StoryTruth"})
        EXPECT_FALSE(At(hidden).ActiveSelf()) << hidden;
    EXPECT_EQ(At("UIRoot/QuestionPage/QuestionYesNO/QAGroup").Children().size(), 3u);
}

TEST_F(ZuroSceneTest, TheStoryButtonsOfTheStatusBarShowOnlyOnTheStoryPage) {
    zuro->onPageChanged(ZuroScenePage::Keyword);
    EXPECT_FALSE(zuro->storyHideBtn->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zuro->storyReadBtn->GetGameObject().ActiveSelf());
    zuro->onPageChanged(ZuroScenePage::Story);
    EXPECT_TRUE(zuro->storyHideBtn->GetGameObject().ActiveSelf());
    EXPECT_THROW(zuro->OnPageChangedEventHandler(static_cast<ZuroScenePage>(4)), std::out_of_range);
}

TEST_F(ZuroSceneTest, TheBlackFadeCoversAndLiftsAgain) {
    auto cover = zuro->StartBlackFade(std::chrono::duration<float>(0.4f));
    RunSeconds(0.5);
    EXPECT_TRUE(zuro->blackFade->GetGameObject().ActiveSelf());
    auto lift = zuro->EndBlackFade(std::chrono::duration<float>(0.4f));
    RunSeconds(0.5);
    EXPECT_FALSE(zuro->blackFade->GetGameObject().ActiveSelf());
}

} // namespace
