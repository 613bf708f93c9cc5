/*
 * Plays a choice list from its first unfolding to its removal. Entries are added first, then one
 * coroutine unfolds them, waits in a frame loop until the selection index changes, and runs the
 * folding itself before it completes. Clicks and the coroutine meet only in that index, while the
 * canvas groups decide when input counts. The entries are destroyed at the end, so a list has to
 * be filled again before it is shown again.
 */
#include "ui/DialogSelectionBehavior.h"

#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <chrono>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(SelectionItemBehavior) {}
VRELLIN_COMPONENT(DialogSelectionBehavior) {}

namespace {
// Gives null both when the path leads nowhere and when the object there lacks the component, so
// callers test one pointer for both.
template <class T>
T* partAt(engine::GameObject& object, const char* path) {
    auto* part = object.Find(path);
    return part ? part->GetComponent<T>() : nullptr;
}

engine::Tween widthTo(engine::RectTransform& rect, float width, float seconds, engine::Ease ease) {
    auto tween =
        engine::Tweens::To<float>([&rect] { return rect.sizeDelta.x; },
                                  [&rect](float value) { rect.sizeDelta.x = value; }, width, engine::Seconds(seconds));
    // Both lambdas hold the rectangle by reference, so the tween is linked to it and does not go
    // on without it.
    tween.SetEase(ease).SetLink(rect);
    return tween;
}
} // namespace

void SelectionItemBehavior::Init() {
    auto& object = GetGameObject();
    Btn = GetComponent<engine::Button>();
    Entity = partAt<engine::RectTransform>(object, "Entity");
    BG = partAt<engine::Image>(object, "Entity/BG");
    Text = partAt<engine::Label>(object, "Entity/Text");
    ArrowLeft = object.Find("Entity/ArrowLeft");
    ArrowRight = object.Find("Entity/ArrowRight");
    // The group is needed for fading and for the hover checks, so an entry without one gets it
    // here.
    CG = GetComponent<engine::CanvasGroup>();
    if (!CG)
        CG = &object.AddComponent<engine::CanvasGroup>();
}

void SelectionItemBehavior::ShowArrows(bool shown) {
    for (auto* arrow : {ArrowLeft, ArrowRight})
        if (arrow)
            arrow->SetActive(shown);
}

void SelectionItemBehavior::OnPointerEnter(engine::PointerEventData&) {
    if (!CG || !CG->interactable)
        return;
    SoundCue::Play("di0");
    ShowArrows(true);
}

void SelectionItemBehavior::OnPointerExit(engine::PointerEventData&) {
    // Once folding has cleared the flag, leaving the entry no longer hides its arrows, so the
    // chosen one keeps them while it fades.
    if (CG && CG->interactable)
        ShowArrows(false);
}

void DialogSelectionBehavior::Init() {
    cg = GetComponent<engine::CanvasGroup>();
    if (!cg)
        cg = &GetGameObject().AddComponent<engine::CanvasGroup>();
}

void DialogSelectionBehavior::AddItem(const std::string& content, bool show, bool checkmark) {
    auto& made = engine::Loader::Instantiate("Templates/SelectionItem", &GetGameObject());
    auto* item = made.GetComponent<SelectionItemBehavior>();
    // An entry that fails here is not stored, so the entries added after it get an index one lower
    // than their call order.
    if (!item) {
        engine::Log::Error("Templates/SelectionItem holds no SelectionItemBehavior");
        engine::Destroy(made);
        return;
    }
    items.emplace_back(item);
    made.SetActive(show);
    item->Init();
    if (item->Text) {
        item->Text->SetText(content);
        item->Text->color = checkmark ? engine::Color{0.437f, 0.516f, 0.575f, 1} : engine::Color::White();
    }
    if (item->BG)
        item->BG->color = checkmark ? engine::Color{0.2f, 0.2f, 0.2f, 0.6f} : engine::Color{0, 0, 0, 0.85f};
}

void DialogSelectionBehavior::itemClicked(int index) {
    // The group is closed before the index is recorded, so a second tap cannot change the choice
    // during the fold.
    if (cg)
        cg->interactable = false;
    SoundCue::Play("di1");
    selection = index;
}

engine::Task<> DialogSelectionBehavior::ShowSelection() {
    // Covers a caller that has not called Init, since the group is used without a check from here
    // on.
    if (!cg)
        Init();
    GetGameObject().SetActive(true);
    GetGameObject().SetAsLastSibling();
    cg->interactable = false;
    // A choice left from an earlier run would end the wait below at once.
    selection = -1;
    int shown = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        auto* item = items[i].Get();
        // Hidden entries get no listener and take no place in the stagger, yet they still use up
        // an index. With the middle one of three hidden, the others start at 0 and 0.15 s and
        // report 0 and 2.
        if (!item || !item->GetGameObject().ActiveSelf())
            continue;
        item->ShowArrows(false);
        if (item->Entity) {
            item->Entity->sizeDelta.x = 300;
            widthTo(*item->Entity, 1440, 0.3f, engine::Ease::OutSine).SetDelay(engine::Seconds(0.15 * shown));
        }
        if (item->Btn)
            item->Btn->onClick.Listen([this, i] { itemClicked(i); }, this).Keep();
        if (item->CG)
            item->CG->interactable = true;
        ++shown;
    }
    // The fade lasts as long as the stagger, not as long as the unfolding. With three entries it
    // takes 0.45 s, while the last band starts at 0.3 s and is full at 0.6 s, so taps count
    // slightly before that.
    const float fadeIn = 0.15f * static_cast<float>(shown);
    cg->alpha = 0;
    engine::Tweens::To(*cg, &engine::CanvasGroup::alpha, 1.0f, engine::Seconds(fadeIn));
    co_await engine::Delay(engine::Seconds(fadeIn));
    cg->interactable = true;
    // Any value but -1 ends the wait, whether it came from a tap or from onClicked.
    while (selection == -1)
        co_await engine::NextFrame();
    co_await HideSelection();
}

engine::Task<> DialogSelectionBehavior::HideSelection() {
    if (cg)
        cg->interactable = false;
    for (auto& item : items)
        if (item && item->CG)
            item->CG->interactable = false;
    // Without a choice there is nothing to keep in view: every entry folds.
    auto* chosen = selection >= 0 && selection < static_cast<int>(items.size()) ? items[selection].Get() : nullptr;
    if (!chosen)
        engine::Log::Error("{}: choice {} is not in the list; folding every entry", GetGameObject().Path(), selection);
    if (chosen)
        chosen->ShowArrows(true);
    for (auto& item : items) {
        if (!item || item.Get() == chosen || !item->GetGameObject().ActiveSelf())
            continue;
        if (item->Entity)
            widthTo(*item->Entity, 0, 0.3f, engine::Ease::InOutSine);
        if (item->CG)
            engine::Tweens::To(*item->CG, &engine::CanvasGroup::alpha, 0.0f, engine::Seconds(0.3));
        // The pause staggers the folds. With three visible entries and one chosen, two folds start
        // at 0 and 0.1 s and the last ends at 0.4 s. The pause after the loop runs to 0.7 s, and
        // the chosen entry is gone at 1.2 s.
        co_await engine::Delay(100ms);
    }
    co_await engine::Delay(500ms);
    if (chosen && chosen->CG) {
        auto fade = engine::Tweens::To(*chosen->CG, &engine::CanvasGroup::alpha, 0.0f, engine::Seconds(0.5));
        co_await fade;
    }
    GetGameObject().SetActive(false);
    for (auto& item : items)
        if (item)
            engine::Destroy(item->GetGameObject());
    // Emptying the list makes the next added entry index 0 again. The selection is left alone, so
    // the result can still be read after the list is gone.
    items.clear();
}
