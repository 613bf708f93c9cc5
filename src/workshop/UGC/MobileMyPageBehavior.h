#pragma once

#include "workshop/UGC/ZuroPageBehaviorBase.h"

#include "novel/resources/LocalizableResourceLoader.h"

#include "engine/timeline/PlayableDirector.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CreateZuroAnimationController;
class PersistentUgcInfo;

/// The player's own puzzles, nine cards a page, newest first: open one's preview, or write a new one once the
/// creation agreement is given.
class MobileMyPageBehavior : public ZuroPageBehaviorBase {
public:
    static constexpr int PageSize = 9;

    /// The create button's object is named "CreateBtn"; the editor's play taps it.
    engine::Handle<engine::Button> createBtn;
    /// Shown only while a new puzzle is being made.
    engine::Handle<engine::GameObject> createAnim;
    engine::Handle<engine::PlayableDirector> createSequencePlayer;
    engine::Handle<engine::Button> toSteamPageBtn;
    /// Fills the show with the new puzzle's preview, title and author.
    engine::Handle<CreateZuroAnimationController> createZuroAnimController;
    engine::Handle<engine::Button> btnCreatorLeaderboard;
    /// The stage backgrounds (the folder Stage/BG), held for the page until it is destroyed.
    std::unique_ptr<novel::LocalizableResourceLoader> sprLoader;

    std::vector<std::pair<std::string, std::shared_ptr<PersistentUgcInfo>>> zuroCache;
    /// false shows the newest first; set at every refresh.
    bool sortASC = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Task<> Init() override;
    void Refresh() override;
    void updateFilterLabel() override;
    void updateSortTypeLabel() override;
    void updateSortLabel() override;
    void updataSearchLabel() override;
    void updateLocaleBtn() override;
    void onSortBtnClicked() override;
    void onSearchBtnClicked() override;
    void queryZuroSlots(bool needQuery) override;
    void onZuroItemClicked(std::string key) override;

    /// The list again, after a deletion.
    void FreshZuroSlots(bool needQuery);
    void genMyZuroSlot();
    /// Own puzzles by their last update, in the store's order where the times are equal.
    std::vector<std::pair<std::string, std::shared_ptr<PersistentUgcInfo>>> filterData() const;

    void onCreateClicked();
    engine::Task<> waitForAnim();
    void OpenEditor(const std::string& storyID);
    engine::Task<> showTermAgreement();
    void onToSteamPageBtnClicked();
    void OnBtnPlayerLeaderboardClickedEventHandler();

private:
    /// Sets the show on the list's first slot: the show and the cards hang on rectangles of the same place and size.
    void placeOverFirstCard();
};

/// The desktop scene's pages; everything they do is the base's.
class SteamPageBehavior : public ZuroPageBehaviorBase {
public:
    enum class SORT { ScoreChanged = 0, Like = 1, Time = 2 };
    FILTER filterType = FILTER::All;
    FILTER localeFilter = FILTER::All;
    SORT sortType = SORT::ScoreChanged;
    bool sortASC = false;
};

class MyPageBehavior : public ZuroPageBehaviorBase {
public:
    enum class PUBLISH_FILTER { All = 0, Published = 1 };
    PUBLISH_FILTER filterType = PUBLISH_FILTER::All;
    bool sortASC = false;
};
