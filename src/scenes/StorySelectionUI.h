#pragma once

#include "ui/QKCustomUI.h"
#include "ui/StorySelectionPage.h"
#include "ui/UIEffectModifierBase.h"

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextTypewriter.h"

#include <functional>
#include <string>
#include <vector>

/// One story card: cover, title, difficulty stars, the seal of a story never opened, and the clear mark.
class StoryItemBehavior : public engine::Component {
public:
    engine::Handle<engine::GameObject> cleanMarkObj;
    /// Plays "show" when a piece is earned; optional.
    engine::Handle<engine::SkeletonGraphic> piecesSk;
    engine::Handle<engine::GameObject> pieceLockIconObj;
    engine::Handle<engine::Image> bgLockedImg;
    engine::Handle<engine::Image> bgPreviewImg;
    engine::Handle<engine::Label> storyTitleText;
    engine::Handle<engine::CanvasGroup> difficultCg;
    std::vector<engine::Handle<engine::GameObject>> difficultStarList;
    engine::Handle<engine::Button> storyItemBtn;
    /// The frame that makes the entrance.
    engine::Handle<engine::RectTransform> frame;
    /// Eats the cover away while the card is sealed.
    engine::Handle<UIDissloveEffectModifier> storyPreviewEffectSetter;

    std::function<void(StoryItemBehavior&)> onClick;

    /// Binds the card to a story and sets its look by the story's record; `cover` names a picture, or is empty.
    void Init(const std::string& storyId, const std::string& cover);
    void SetUnlocked(bool clear);
    void SetLocked();
    void SetDifficult(int difficult);
    /// "{place in its chapter}.{title}".
    void RefreshLocalizedTitle();
    engine::Task<> ShowEntranceAnim(float duration);
    /// The seal melts away and the stars come in.
    engine::Task<> ShowUnlockAnim();
    engine::Task<> ShowDiffultAnim();
    /// The lock icon gives way to the piece dropping in.
    engine::Task<> ShowPieceAnim();

    const std::string& Key() const { return key; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick();
    void showSeal(bool sealed, bool clear);
    /// 0 hides the cover, 1 shows all of it.
    void revealCover(float amount);
    engine::CanvasGroup& group();

    engine::Handle<engine::CanvasGroup> cg;
    std::string key;
};

/// The host beside the story cards: a pose for choosing, one for speaking, and a typed line in a frame.
class StoryAvatarBehavior : public engine::Component {
public:
    engine::Handle<engine::Image> selImg;
    engine::Handle<engine::Image> speakImg;
    engine::Handle<engine::Image> printerFrame;
    engine::Handle<engine::Label> content;

    void SetSel();
    void SetSpeak();
    engine::Task<> ChangeVisible(bool show, float duration);
    /// Types the line without waiting for it.
    void SpeakNoWait(std::string text);
    /// Types the line and ends once all of it shows.
    engine::Task<> Speak(std::string text);
    void StopSpeak();
    void Clean();

    void Awake() override;

private:
    engine::Handle<engine::TextTypewriter> textAnimator;
    glm::vec2 selImgStartPos{0, 0};
    glm::vec2 speakImgStartPos{0, 0};
};

/// The page of a chapter's stories; a story picked here loads the puzzle scene.
class StorySelectionUI : public QKCustomUI, public IStorySelectionPage {
public:
    static inline std::string 故事选择文本 = "挑一篇你喜欢的故事吧。";
    static inline std::string 故事开始文本 = "让我们开始吧。";
    static inline std::string 故事继续文本 = "要继续挑战哪一篇故事呢？";
    static inline std::string 继续开始文本 = "挑战继续。";

    engine::Handle<engine::Button> backBtn;
    engine::Handle<StoryAvatarBehavior> storyAvatar;
    /// The page's own background, shown only over the puzzle scene.
    engine::Handle<engine::Image> bgImg;

    /// The page that was built last and still lives.
    static StorySelectionUI* Current();

    /// Builds the page for a chapter; ends once the host has come in and begun to speak.
    engine::Task<> ShowStoryPage(std::string chapterId) override;
    engine::Task<> OnStoryItemClicked(engine::Handle<StoryItemBehavior> item);
    void OnReturnBtnClicked();
    /// What picking a story loads: the puzzle scene with the story id as its argument, behind a loading screen.
    static std::string StoryLoadArg(const std::string& storyId);
    /// The host's voice as the page opens and as a story is picked; a player back from a puzzle hears another one.
    static std::string OpeningVoice(bool inPuzzle, bool isDay);
    static std::string StartingVoice(bool inPuzzle, bool isDay);

    bool IsDay() const;

    /// An open page retitles its cards and has the host say its line again in the new language.
    engine::Task<> HandleLocaleChanged(std::string locale) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void handleItemClick(StoryItemBehavior& item) { OnStoryItemClicked(item).Forget(); }
    void setReturnLabel(bool inPuzzle);

    std::vector<engine::Handle<StoryItemBehavior>> storyItems;
    bool collected = false;
};
