/*
 * Drives the editor's keyword tiles and question options in response to pointer events. A tile
 * passes drags to callbacks set from outside and builds its lock and key tips from the scene
 * controller's current keyword data; small pointer components on the icons forward enter and leave
 * to the tile above them. An option entry runs two separate tweens, one fading the glow's alpha
 * and one changing its width. Init must run first on both, since it fills unset handles, hides the
 * tips and builds the glow's tween.
 */
#include "workshop/UGC/Editor/UgcKeywordItemBehavior.h"

#include "state/GlobalBehavior.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "core/Extensions/SceneObjectExtension.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

using namespace std::chrono_literals;

VRELLIN_COMPONENT(UgcKeywordItemBehavior) {
    VRELLIN_INHERIT(KeywordItemBase);
    VRELLIN_FIELD(lockContents);
    VRELLIN_FIELD(unlockContents);
    VRELLIN_FIELD(tmpLockContentsMessage);
    VRELLIN_FIELD(tmpUnlockContentsMessage);
    VRELLIN_FIELD(exchangeIcon);
    VRELLIN_FIELD(editBtn);
    VRELLIN_FIELD(cg);
    VRELLIN_FIELD(atlas);
}

VRELLIN_COMPONENT(UgcKeywordIconPointer) {
    VRELLIN_FIELD(key);
}

VRELLIN_COMPONENT(UgcQuestionItemBehavior) {
    VRELLIN_FIELD(text);
    VRELLIN_FIELD(button);
    VRELLIN_FIELD(checkMark);
    VRELLIN_FIELD(hoverIconGroup);
}

namespace {

// An empty name or one the catalogue lacks hides the icon's object and leaves its previous sprite
// name in place. A null icon is accepted, so a tile may lack either picture.
void ShowIcon(engine::Image* icon, const std::string& sprite) {
    if (!icon)
        return;
    const bool known = !sprite.empty() && engine::Catalogue::Instance().Contains(sprite);
    if (known)
        icon->sprite.name = sprite;
    icon->GetGameObject().SetActive(known);
}

void ShowTip(engine::Label* tip, std::string text) {
    if (!tip)
        return;
    // `text` is moved from here, so the emptiness test reads the label's own copy. An empty tip
    // hides the label instead of showing a blank one.
    tip->SetText(std::move(text));
    tip->GetGameObject().SetActive(!tip->text.empty());
}

void HideTip(engine::Label* tip) {
    if (tip)
        tip->GetGameObject().SetActive(false);
}

} // namespace

void UgcKeywordItemBehavior::Init() {
    KeywordItemBase::Init();
    // Handles that are already set are kept; the lookup on the tile's own object is a fallback.
    if (!btn)
        btn = GetComponent<engine::Button>();
    if (!cg)
        cg = GetComponent<engine::CanvasGroup>();
    HideTip(tmpLockContentsMessage.Get());
    HideTip(tmpUnlockContentsMessage.Get());
    if (exchangeIcon)
        exchangeIcon->SetActive(false);
}

void UgcKeywordItemBehavior::SetLockImage(const std::optional<std::string>& colour) {
    // A missing sprite name becomes "", which ShowIcon treats as a reason to hide the icon.
    ShowIcon(lockContents.Get(),
             SpriteAtlasExtension::GetLockSpriteFromZuroUgcAtlasByColor(atlas, colour).value_or(""));
}

void UgcKeywordItemBehavior::SetKeyImage(const std::optional<std::string>& colour) {
    ShowIcon(unlockContents.Get(),
             SpriteAtlasExtension::GetKeySpriteFromZuroUgcAtlasByColor(atlas, colour).value_or(""));
}

void UgcKeywordItemBehavior::OnBeginDrag(engine::PointerEventData& event) {
    // The group is made non-interactable before the callback, so the callback already sees the
    // tile in its dragging state. OnEndDrag works in the reverse order and restores it after its
    // callback.
    if (cg)
        cg->interactable = false;
    if (onBeginDrag)
        onBeginDrag(*this, event);
}

void UgcKeywordItemBehavior::OnDrag(engine::PointerEventData& event) {
    if (cg)
        cg->interactable = false;
    if (onDrag)
        onDrag(*this, event);
}

void UgcKeywordItemBehavior::OnEndDrag(engine::PointerEventData& event) {
    if (onEndDrag)
        onEndDrag(*this, event);
    if (cg)
        cg->interactable = true;
}

void UgcKeywordItemBehavior::OnDrop(engine::PointerEventData& event) {
    if (onDrop)
        onDrop(*this, event);
    // Restored here as well as in OnEndDrag, so a tile that receives a drop ends up interactable
    // whichever event reaches it.
    if (cg)
        cg->interactable = true;
}

ZuroUgcSceneController* UgcKeywordItemBehavior::SceneController() {
    // The controller is cached after the first successful lookup. While there is no root or the
    // scene has another controller, the handle stays empty and the next call tries again.
    if (!sceneController)
        if (auto* root = GlobalBehavior::Instance())
            sceneController = dynamic_cast<ZuroUgcSceneController*>(root->CurrentSceneController);
    return sceneController.Get();
}

void UgcKeywordItemBehavior::OnPointerEnterLockContentEventHandler() {
    ZuroUgcSceneController* editor = SceneController();
    // The tip needs the keyword tree, so entering the icon does nothing until the editor has a
    // puzzle with keyword data loaded.
    if (!editor || !editor->UgcInfo() || !editor->UgcInfo()->storyKeywordData)
        return;
    ShowTip(tmpLockContentsMessage.Get(), ZuroUgcEditor::LockTipText(*editor->UgcInfo()->storyKeywordData, Key));
}

void UgcKeywordItemBehavior::OnPointerExitLockContentEventHandler() {
    HideTip(tmpLockContentsMessage.Get());
}

void UgcKeywordItemBehavior::OnPointerEnterUnlockContentEventHandler() {
    ZuroUgcSceneController* editor = SceneController();
    if (!editor || !editor->UgcInfo() || !editor->UgcInfo()->storyKeywordData)
        return;
    // Unlike the lock tip, this also passes the selected main keyword, because `Key` is just a
    // position in the list on show.
    ShowTip(tmpUnlockContentsMessage.Get(), ZuroUgcEditor::KeyTipText(*editor->UgcInfo()->storyKeywordData,
                                                                      editor->CurrentSelectedMainKeywordIdx(), Key));
}

void UgcKeywordItemBehavior::OnPointerExitUnlockContentEventHandler() {
    HideTip(tmpUnlockContentsMessage.Get());
}

void UgcKeywordIconPointer::OnPointerEnter(engine::PointerEventData&) {
    // The tile is looked up at each event, so the icon needs no stored link to it; without a tile
    // above it the event is dropped.
    if (auto* tile = GetGameObject().GetComponentInParent<UgcKeywordItemBehavior>()) {
        if (key)
            tile->OnPointerEnterUnlockContentEventHandler();
        else
            tile->OnPointerEnterLockContentEventHandler();
    }
}

void UgcKeywordIconPointer::OnPointerExit(engine::PointerEventData&) {
    if (auto* tile = GetGameObject().GetComponentInParent<UgcKeywordItemBehavior>()) {
        if (key)
            tile->OnPointerExitUnlockContentEventHandler();
        else
            tile->OnPointerExitLockContentEventHandler();
    }
}

void UgcQuestionItemBehavior::Init() {
    if (!text)
        if (auto* child = GetGameObject().Find("Text"))
            text = child->GetComponent<engine::Label>();
    if (!checkMark)
        checkMark = GetGameObject().Find("CheckMark");
    if (!button)
        button = GetComponent<engine::Button>();
    // An entry without a glow stops here, with no tweens and no click listener; fadeHover tests
    // the same handle.
    if (!hoverIconGroup)
        return;
    hoverIconGroup->alpha = 0;
    hoverIconGroupTransform = hoverIconGroup->GetGameObject().GetComponent<engine::RectTransform>();
    if (hoverIconGroupTransform) {
        engine::RectTransform& glow = *hoverIconGroupTransform;
        // The getter and setter refer directly to the RectTransform, so the tween must not outlast
        // it; the SetLink below ties the sequence to this component.
        const auto resize = [&glow](glm::vec2 size) {
            return engine::Tweens::To<glm::vec2>([&glow] { return glow.sizeDelta; },
                                                 [&glow](glm::vec2 value) { glow.sizeDelta = value; }, size, 2s)
                .SetEase(engine::Ease::Linear);
        };
        engine::Sequence breathe;
        // One breath widens the glow from 701 to 741 at a constant height of 100, with 2 s for
        // each step and so 4 s in all. It is paused at once, so nothing moves until the pointer
        // enters.
        breathe.Append(resize({701, 100})).Append(resize({741, 100}));
        breathe.SetLink(*this);
        breathe.Pause();
        hoverIconSequence = breathe;
    }
    // A click ends the hover as if the pointer had left, even though it still rests on the entry.
    // OnPointerExit ignores its event, so an empty one will do.
    if (button)
        clicked = button->onClick.Listen(
            [this] {
                engine::PointerEventData none;
                OnPointerExit(none);
            },
            this);
}

void UgcQuestionItemBehavior::fadeHover(float alpha) {
    if (!hoverIconGroup)
        return;
    // The running fade is killed first; otherwise a quick enter and leave would have two tweens
    // writing alpha towards 1 and 0 at the same time.
    hoverFade.Kill();
    hoverFade = engine::Tweens::To(*hoverIconGroup, &engine::CanvasGroup::alpha, alpha, 0.2s);
}

void UgcQuestionItemBehavior::OnPointerEnter(engine::PointerEventData&) {
    fadeHover(1);
    OnPointerStay();
}

void UgcQuestionItemBehavior::OnPointerStay() {
    // The sequence exists only if Init found a RectTransform. Loops of -1 repeat the breath until
    // it is paused.
    if (hoverIconSequence.IsActive()) {
        hoverIconSequence.SetLoops(-1);
        hoverIconSequence.Play();
    }
}

void UgcQuestionItemBehavior::OnPointerExit(engine::PointerEventData&) {
    fadeHover(0);
    // Pausing keeps the sequence alive, so the next entry can play it again without rebuilding it.
    hoverIconSequence.Pause();
}

void UgcQuestionItemBehavior::Refresh() {
    if (!hoverIconGroup || hoverIconGroup->alpha <= 0)
        return;
    // The fade must be killed before alpha is set, or its next step would overwrite the 0. Alpha
    // is set directly, without fadeHover, so the old glow vanishes at once instead of over 0.2 s.
    hoverFade.Kill();
    hoverIconGroup->alpha = 0;
    hoverIconSequence.Pause();
}
