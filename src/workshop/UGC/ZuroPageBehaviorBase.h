#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"

#include <functional>
#include <string>
#include <vector>

class SteamZuroItem;
class UgcSceneController;

/// The base of the workshop's card lists: the shared header bar (search, sorts, refresh, language), the page
/// navigator, the pool of puzzle cards and the common refresh, which re-opens the puzzle the player last played or
/// edited. Pages under one parent share the header bar found above them; the page enabled last takes its clicks.
class ZuroPageBehaviorBase : public engine::Component {
public:
    enum class FILTER { All = 0, Local = 1 };

    engine::Handle<engine::Button> filterBtn;
    engine::Handle<engine::Button> sortTypeBtn;
    engine::Handle<engine::Button> sortBtn;
    engine::Handle<engine::Button> searchBtn;
    engine::Handle<engine::Button> syncBtn;
    engine::Handle<engine::Button> localeBtn;
    engine::Handle<engine::InputField> searchInput;
    engine::Handle<engine::GameObject> searchField;
    engine::Handle<engine::GameObject> orderField;
    engine::Handle<engine::GameObject> languageField;
    engine::Handle<engine::GameObject> pageNaviObj;
    engine::Handle<engine::Button> prevXBtn;
    engine::Handle<engine::Button> prevBtn;
    engine::Handle<engine::Button> nextBtn;
    engine::Handle<engine::Button> nextXBtn;
    engine::Handle<engine::Label> pageIndexLabel;
    engine::Handle<engine::GameObject> slotContentHolder;
    /// Set in the scene.
    engine::Handle<engine::GameObject> zuroItemTemplate;
    std::vector<engine::Handle<engine::GameObject>> zuroItemObjects;

    int curPage = 0;
    int allPage = 1;
    /// The desktop scene's controller; null in the mobile scene.
    UgcSceneController* controller = nullptr;

    void Awake() override;
    void OnEnable() override;

    virtual engine::Task<> Init();
    /// Labels, the list, then the preview of the puzzle remembered from the last visit, once.
    virtual void Refresh();

    virtual void updateFilterLabel() {}
    virtual void updateSortTypeLabel() {}
    virtual void updateSortLabel() {}
    virtual void updataSearchLabel() {}
    virtual void updateLocaleBtn();
    virtual void onFilterBtnClicked() {}
    virtual void onSortTypeBtnClicked() {}
    virtual void onSortBtnClicked() {}
    virtual void onSyncBtnClicked() {}
    virtual void onSearchBtnClicked() {}
    virtual void onPrevXBtnClicked();
    virtual void onPrevBtnClicked();
    virtual void onNextBtnClicked();
    virtual void onNextXBtnClicked();
    virtual void queryZuroSlots(bool /*needQuery*/) {}
    virtual void onZuroItemClicked(std::string /*key*/) {}

    /// Shows the navigator for `curPage` of `allPage`; hidden with one page or none.
    void freshPageNavi();
    void MakeSureGenerateZuroItemSlot(int count);
    void DisableAllZuroItemSlot();

protected:
    /// Fills the cards of the shown page with `keys` in order: each card is named after its key, filled by `fill`
    /// and opens its key's preview when tapped.
    void showPageOfCards(const std::vector<std::string>& keys, int pageSize,
                         const std::function<void(SteamZuroItem&, const std::string& key)>& fill);
    /// Recounts the pages of a list of `count` entries and keeps the shown page inside it.
    void recountPages(std::size_t count, int pageSize);
    /// "升序" or "降序" on the direction button, and its arrow flipped to match.
    void showSortDirection(bool ascending);

private:
    void step(int delta);
    void findHeaderBar();
    void onSearchSubmitted(const std::string&) { onSearchBtnClicked(); }
};
