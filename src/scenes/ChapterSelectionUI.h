#pragma once

#include "ui/QKCustomUI.h"

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// One chapter card; its object is named after the chapter id, "1" to "8".
class ChapterSelectionItem : public engine::Component {
public:
    static inline std::string 已锁定 = "已锁定";
    static inline std::string 章节完成进度 = "完成：{0}/{1}";
    static inline std::string 昼之章其壹 = "昼之章·其壹";
    static inline std::string 昼之章其贰 = "昼之章·其贰";
    static inline std::string 昼之章其叁 = "昼之章·其叁";
    static inline std::string 昼之章其肆 = "昼之章·其肆";
    static inline std::string 夜之章其壹 = "夜之章·其壹";
    static inline std::string 夜之章其贰 = "夜之章·其贰";
    static inline std::string 夜之章其叁 = "夜之章·其叁";
    static inline std::string 夜之章其肆 = "夜之章·其肆";

    /// Wings shown only on the selected card.
    engine::Handle<engine::SkeletonGraphic> leftWing;
    engine::Handle<engine::SkeletonGraphic> rightWing;
    engine::Handle<engine::Image> bgSelected;
    engine::Handle<engine::Image> bgLocked;
    engine::Handle<engine::Image> bgDeselected;
    /// The card body that slides as the card comes and goes.
    engine::Handle<engine::RectTransform> bgRoot;
    engine::Handle<engine::RectTransform> shadow;
    engine::Handle<engine::Label> chapterProgressText;
    engine::Handle<engine::CanvasGroup> rootCanvasGroup;

    /// The chapter's name in the current locale; any other id comes back as it is.
    static std::string GetChapterDisplayName(const std::string& chapterId);

    /// Binds the card to the chapter its object is named after and sets its look by the record.
    void Init(std::function<void()> onChapterButtonClicked);
    void RefreshLocalizedText();
    void SetSelected();
    void SetDeseleted();
    void SetDisabled();
    /// The entrance and exit; both return at once.
    void ShowAnime();
    void HideAnime();

    /// The card picture of a chapter: a scene from it above a plain band for its name and progress.
    static std::string CardPicture(const std::string& chapterId) { return "UI/Chapters/" + chapterId; }

    const std::string& Key() const { return key; }
    engine::Button* ChapterButton() const { return btn.Get(); }

private:
    void onButtonClicked() { onChapterItemClicked().Forget(); }
    engine::Task<> onChapterItemClicked();
    void showBackgrounds(bool deselected, bool locked, bool selected);
    void showPicture();
    void writeProgress();
    std::string tweenId() const;
    engine::CanvasGroup& group();

    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Label> btnLabel;
    std::string key;
    std::optional<float> bgRectInitialPosY;
    glm::vec2 shadowRectInitialPos{0, 0};
    std::function<void()> onChapterButtonClicked;
};

/// The page of the eight chapter cards, with a line of play statistics and a close button.
class ChapterSelectionUI : public QKCustomUI {
public:
    /// The interaction result can also be written from outside.
    using QKCustomUI::SetInteractResult;

    engine::Handle<engine::Label> statText;
    engine::Handle<engine::Button> closeBtn;
    /// May be absent.
    engine::Handle<engine::CanvasGroup> overlayCanvasGroup;
    std::vector<engine::Handle<ChapterSelectionItem>> chapterItemList;

    /// Opens the page at once; the cards come in on their own.
    void ShowChapterSelection();
    engine::Task<> ShowAnim();
    engine::Task<> HideAnimAsync();
    void HideAnim() { HideAnimAsync().Forget(); }
    engine::Task<> OnCloseClicked();
    /// More than four of the chapter's stories cleared.
    static bool checkChapterClear(const std::string& chapterId);
    /// The statistics line for a clear rate from 0 to 1 and the two counts.
    static std::string StatisticsLine(float clearRate, int askCount, int judgeCount);

    /// An open page relabels its cards and its statistics in the new language.
    engine::Task<> HandleLocaleChanged(std::string locale) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void onCloseClicked() { OnCloseClicked().Forget(); }
    void writeStatistics();
};
