#pragma once

#include "ui/SceneControllerBase.h"

#include "core/EventBus/Events/GameEvents.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>

class ChapterSelectionUI;
class EncyclopediaUI;
class PressStartUI;
class StorySelectionUI;
class TitleBackgroundUI;

/// The panels of one side of the title.
struct TitleSide {
    const char* backdrop;
    const char* storyPage;
    const char* chapterPage;
};

/// The attic, the game's hub: loads the day or night side's panels and enters by the way the title was reached.
class TitleSceneController : public SceneControllerBase {
public:
    static TitleSide SideOf(bool isDay);
    /// The side a load argument asks for: its default argument "day" or "night" in any case; else `current`.
    static bool ChooseDay(std::optional<std::string> defaultArg, bool current);

    engine::Task<> Prepare() override;
    void Ready() override;

    engine::Task<> EnterTitle();
    /// The script command "chapter".
    void ShowChapter();
    void ShowStory(std::string chapterId);
    void ShowEncyclopedia();
    void ShowPressStart();
    /// The host's greeting after press start, in place of whatever the script was doing.
    void AfterPressStart();
    /// The side's own script for the switch, then the title again from the other side.
    engine::Task<> SwitchDayNight();
    engine::Task<> SaveGlobalSlotData();
    /// Reads the global slot back into the progress record; a game without one starts from an empty record.
    engine::Task<> LoadGlobalSlotData();

    ::ChapterSelectionUI* ChapterSelectionUI() const { return chapterSelectionUI.Get(); }

    void OnEnable() override;

private:
    engine::Task<> showChapter();
    engine::Task<> showStory(std::string chapterId);
    engine::Task<> showEncyclopedia();
    engine::Task<> afterPressStart();
    engine::Task<> pressStartEntry();
    engine::Task<> offerQuickStart();
    std::string sideScript() const;
    void onClosingChapterSelection(ClosingChapterSelectionUIEvent event);

    engine::Handle<TitleBackgroundUI> titleBackgroundUI;
    engine::Handle<PressStartUI> pressStartUI;
    engine::Handle<::ChapterSelectionUI> chapterSelectionUI;
    engine::Handle<StorySelectionUI> storySelectionUI;
    /// The book that comes with the folder "Title".
    engine::Handle<EncyclopediaUI> encyclopediaUI;
};
