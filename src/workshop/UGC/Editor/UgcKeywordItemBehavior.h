#pragma once

#include "puzzle/KeywordItemBehavior.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"

#include <functional>
#include <optional>
#include <string>

class ZuroUgcSceneController;

/// A keyword tile of the editor: the puzzle's chip with an edit button, the icons of its lock or key with tips that
/// name what they connect, and drag and drop that it hands to the editor to reorder a list. Tile `Key` always shows
/// entry `Key` of the list the editor shows.
class UgcKeywordItemBehavior : public KeywordItemBase,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler,
                               public engine::IDropHandler {
public:
    using DragCallback = std::function<void(UgcKeywordItemBehavior&, engine::PointerEventData&)>;

    engine::Handle<engine::Image> lockContents;
    engine::Handle<engine::Image> unlockContents;
    engine::Handle<engine::Label> tmpLockContentsMessage;
    engine::Handle<engine::Label> tmpUnlockContentsMessage;
    engine::Handle<engine::GameObject> exchangeIcon;
    engine::Handle<engine::Button> editBtn;
    engine::Handle<engine::CanvasGroup> cg;
    /// The tile's place in the tile list; -1 until the editor sets it.
    int Key = -1;
    /// Icons are the catalogue's pictures "<atlas>lock_icon_<colour>" and "<atlas>unlock_icon_<colour>".
    std::string atlas = "UI/Editor/";

    DragCallback onBeginDrag;
    DragCallback onDrag;
    DragCallback onDrop;
    DragCallback onEndDrag;

    void Init() override;
    /// Shows the colour's lock icon; hides it for none or a colour without a picture.
    void SetLockImage(const std::optional<std::string>& colour);
    void SetKeyImage(const std::optional<std::string>& colour);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnDrop(engine::PointerEventData& event) override;

    /// The tips are worked out afresh at every entry, from the tree as it stands, and always hidden on exit.
    void OnPointerEnterLockContentEventHandler();
    void OnPointerExitLockContentEventHandler();
    void OnPointerEnterUnlockContentEventHandler();
    void OnPointerExitUnlockContentEventHandler();

    ZuroUgcSceneController* SceneController();

private:
    engine::Handle<ZuroUgcSceneController> sceneController;
};

/// Forwards the pointer's entering and leaving a tile's lock or key icon to the tile.
class UgcKeywordIconPointer : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler {
public:
    /// The key icon rather than the lock icon.
    bool key = false;

    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
};

/// An option entry of the editor's question page: its text, a check mark and a hover glow that breathes while the
/// pointer rests on it.
class UgcQuestionItemBehavior : public engine::Component,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
public:
    engine::Handle<engine::Label> text;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> checkMark;
    engine::Handle<engine::CanvasGroup> hoverIconGroup;

    engine::Label* QuestionText() const { return text.Get(); }
    engine::Button* QuestionButton() const { return button.Get(); }

    void Init();
    void OnPointerEnter(engine::PointerEventData& event) override;
    /// Keeps the glow breathing while the pointer rests on the entry.
    void OnPointerStay();
    void OnPointerExit(engine::PointerEventData& event) override;
    /// Drops a glow left from before, as when the entry shows another option.
    void Refresh();

private:
    void fadeHover(float alpha);

    engine::Handle<engine::RectTransform> hoverIconGroupTransform;
    engine::Tween hoverIconSequence;
    engine::Tween hoverFade;
    engine::Subscription clicked;
};
