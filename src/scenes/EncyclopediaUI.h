#pragma once

#include "scenes/EncyclopediaListItem.h"
#include "state/SheetConfig/InventoryConfig.h"
#include "story/script/QKPresentationCommands.h"
#include "ui/QKCustomUI.h"

#include "engine/Color.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UIFilter.h"

#include <optional>
#include <string>
#include <vector>

class GlobalData;

enum class EncylopediaPage { Document = 0, Collection = 1 };

/// How far the player has got with one collection item.
struct EncyclopediaItemState {
    /// A detail is discovered and waits for its price.
    bool unlockable = false;
    /// The item counts as found: any discovered detail for documents and pictures, a paid one for portraits and
    /// marks.
    bool unlocked = false;
    /// The first detail waiting for its price; 0 when none waits.
    int offset = 0;
};

/// What the submit button does for the item shown.
enum class EncyclopediaAction { None, UnlockDoc, UnlockCG, UnlockPortraitOrMark, ShowCGDetail };

/// The collection book of the attic: documents and pictures on one page, portraits and marks on the other. The
/// player pays a discovered detail's price here to read it, and the book reveals what was paid for.
class EncyclopediaUI : public QKCustomUI, public IParameterized {
public:
    static inline std::string 未解锁标题 = "？？？";
    static inline std::string 尚未发现 = "<line-indent=1em>？？？？？？（尚未发现）";
    static inline std::string 可解锁 = "<line-indent=1em>？？？？？？(可解锁)";
    static inline std::string 可解锁并获得小叶片 = "<line-indent=1em>？？？？？？(可解锁并获得<sprite=29>)";
    static inline std::string 解锁效果描述格式 = "解锁效果：<gradient=qk_blue>{0}</gradient>";

    static constexpr float GlowTweenDuration = 2.0f;
    static constexpr float PreviewTextFadeDuration = 1.0f;
    static constexpr float CgDescAnchorPosY = 43.5f;
    static constexpr float CgDescHeight = 86.5f;
    static constexpr float PortraitMarkDescAnchorPosY = 75.0f;
    static constexpr float PortraitMarkDescHeight = 100.0f;

    engine::Handle<engine::Label> rightPanelTitleText;
    engine::Handle<engine::Label> rightPanelNoText;
    engine::Handle<engine::Image> bgImg;
    engine::Handle<engine::RectTransform> itemsScrollRectViewport;
    engine::Handle<engine::RectTransform> itemsContainer;
    engine::Handle<EncyclopediaListItem> itemTemplate;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Button> submitBtn;
    engine::Handle<engine::Label> submitBtnText;
    engine::Handle<engine::Toggle> toggleDocAndCgPage;
    engine::Handle<engine::Toggle> togglePortraitMarkPage;

    engine::Handle<engine::RectTransform> docPanel;
    engine::Handle<engine::RectTransform> docPanelContentTextContainer;
    engine::Handle<engine::Label> docPanelContentTextTemplate;
    engine::Handle<engine::Image> docPanelPreviewImg;
    engine::Handle<engine::RectTransform> docPanelPreview;
    engine::Handle<engine::RectTransform> cgPanel;
    engine::Handle<engine::RectTransform> cgDescRoot;
    engine::Handle<engine::Label> cgPanelDesc;
    engine::Handle<engine::Image> cgPanelPreviewImg;
    engine::Handle<engine::Image> cgUnknowImg;
    /// The question mark on the cover.
    engine::Handle<engine::Graphic> cgUnknowMark;

    engine::Color defaultDocPanelDescColor = engine::Color::White();
    engine::Color inactiveDocPanelDescColor{0.784f, 0.784f, 0.784f, 1};

    // The item rules, free of widgets.

    /// The first detail at '1' among the item's details.
    static bool AbleToUnlockItem(const std::vector<char>& cells, int detailCount, int& offset);
    static EncyclopediaItemState ResolveItemState(const InventoryConfigDB& row, GlobalData& record);
    static EncyclopediaAction ChooseAction(InventoryCatagory category, const EncyclopediaItemState& state);
    /// The submit button's label, or none when it is hidden.
    static std::optional<std::string> SubmitLabel(const InventoryConfigDB& row, const EncyclopediaItemState& state);
    /// Whether a row is listed on a page.
    static bool OnPage(const InventoryConfigDB& row, EncylopediaPage page);
    static std::string PortraitOrMarkDesc(const InventoryConfigDB& row, const EncyclopediaItemState& state);

    /// Builds the list and binds the buttons once; later calls change nothing.
    engine::Task<> Initialize() override;

    const std::string& SelectedItemId() const { return selectedItemId; }
    EncylopediaPage CurrentPage() const { return currentPage; }
    int TipsCount() const { return static_cast<int>(listItems.size()); }
    const std::vector<engine::Handle<EncyclopediaListItem>>& ListItems() const { return listItems; }
    EncyclopediaAction SubmitAction() const { return submitAction; }
    const EncyclopediaItemState& SelectedState() const { return selected; }

    void SelectItem(EncyclopediaListItem& item);
    /// Selects the row and scrolls it into the middle of the list. Throws for an id that names no row.
    engine::Task<> SelectItemByIdAndAdjustViewport(std::string id, float tweenDuration);
    void SelectTipRecord(const std::string& tipId);
    void Submit();
    /// Pays the selected item's next detail and opens it; false when the player lacks the price.
    bool UnlockItem(const std::string& itemId);
    void CompletelyUnlock(const std::string& itemId, int offset);
    void UpdateCommandBtn();
    void UpdateUnlockableState();

    engine::Task<> ShowGuideAsync(std::optional<std::string> itemId, bool collectionPage, bool preferUnlockable);
    engine::Task<> EndGuideAsync();
    engine::Task<> SetUIParameters(std::vector<std::string> parameters, bool asap) override;

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> open();
    engine::Task<> close();
    void fillListItems();
    /// Shows the rows of the current page; answers the first unlocked one, or "".
    std::string updateListItems();
    void switchPage(EncylopediaPage page);
    void setSelectLastItemOrDefault();
    void updateTitle();
    void updateAction();
    void setGuideButtons(bool guide);
    EncyclopediaListItem* findItem(const std::string& id) const;
    std::optional<std::string> findFirstGuideItemId() const;
    const InventoryConfigDB* selectedRow() const;

    engine::Task<> updateView();
    engine::Task<> updateDocDesc(std::string key);
    void updateDocPreview(const std::string& artFile);
    void updateCgPreview(const std::string& artFile);
    void updatePortraitOrMarkPreview(const std::string& artFile);
    void showCgPreviewCover();
    void setCgDescRect(float anchorPosY, float height);
    /// The drop shadow of a text, 0 for none; a text without a shadow filter ignores it.
    static void setShadowStrength(engine::Label& label, float strength);
    /// Puts a picture on an image; false, leaving it bare, when the picture is not drawn yet.
    static bool setPicture(engine::Image& image, const std::string& asset);

    void unlockDocAction();
    void unlockCgAction();
    void unlockPortraitOrMarkAction();
    engine::Task<> unlockCg(std::string artFile);
    engine::Task<> animatePreviewUnlockText();
    engine::Task<> showCgDetail(std::string playbackScript);

    void onDocPageToggled(bool isOn);
    void onCollectionPageToggled(bool isOn);

    bool initialized = false;
    bool guideModeActive = false;
    std::string selectedItemId;
    std::string lastCgPageSelectedItemId;
    std::string lastCollectionPageSelectedItemId;
    std::optional<std::string> firstUnlockedItemId;
    EncylopediaPage currentPage = EncylopediaPage::Document;
    std::vector<engine::Handle<EncyclopediaListItem>> listItems;
    EncyclopediaItemState selected;
    ResTokenType selectedItemTokenType = ResTokenType::None;
    int selectedItemTokenCount = 0;
    EncyclopediaAction submitAction = EncyclopediaAction::None;
    std::optional<int> lastWaitToUnlockDescIndex;
    std::vector<engine::Handle<engine::Label>> docPanelContentTexts;
    glm::vec2 cgPreviewContainerSize{0, 0};
    /// Dissolves the cover when a paid picture is revealed; the cover simply fades without one.
    engine::Handle<engine::UIFilter> cgUnknowImgDissloveFilter;
    /// Counts selections, so a view refresh that outlives its selection leaves the newer one alone.
    int selectionSerial = 0;
};
