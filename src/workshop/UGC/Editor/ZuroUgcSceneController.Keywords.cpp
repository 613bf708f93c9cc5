/*
 * Runs the keyword page of the puzzle editor: a fixed row of tiles shows either the main keywords
 * or the sub keywords of one of them. The field mainKeyword selects the view, with -1 for the main
 * list, and UpdateKeywordInfo redraws the tiles from the puzzle data after a change. A tap opens a
 * main keyword or shows a sub keyword's answer, the edit button opens the dialog, and a drag swaps
 * two entries. The page changes are coroutines that fade the group out, change the content while
 * it is invisible and fade it in again.
 */
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "state/GlobalBehavior.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/ui/QKUIManager.h"
#include "ui/SceneInteractionController.h"
#include "workshop/UGC/Editor/KeywordSettingDialog.h"
#include "workshop/UGC/Editor/UgcKeywordItemBehavior.h"
#include "workshop/UGC/Editor/ZuroUgcEditorPictures.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"

#include "core/Utils.h"
#include "engine/assets/Loader.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/EventSystem.h"

#include <fmt/format.h>

using namespace std::chrono_literals;

namespace {

// Keeps the x the rect has at the time of the call. The link to the rect is what lets KillLinked
// stop the move later.
engine::Tween MoveY(engine::RectTransform& rect, float y, std::chrono::duration<float> duration) {
    return engine::Tweens::Move(rect, {rect.localPosition.x, y}, duration).SetLink(rect);
}

engine::Tween Fade(engine::CanvasGroup& group, float alpha, std::chrono::duration<float> duration) {
    return engine::Tweens::To(group, &engine::CanvasGroup::alpha, alpha, duration);
}

} // namespace

void ZuroUgcSceneController::buildKeywordTiles() {
    keywordItems.clear();
    for (engine::GameObject* child : keywordListTrans->GetGameObject().Children()) {
        auto* tile = child->GetComponent<UgcKeywordItemBehavior>();
        if (!tile)
            continue;
        // Counts only children that carry the tile component, so Key, the place in keywordItems
        // and the entry's index in the shown list are the same number.
        const int j = static_cast<int>(keywordItems.size());
        tile->Key = j;
        tile->Init();
        // The handlers capture j by value, so each tile reports its own number. The index stands
        // for a place on the page, and the entry behind it changes with view and swaps.
        if (tile->btn)
            bindings.push_back(tile->btn->onClick.Listen([this, j] { onKeywordItemClicked(j); }, this));
        if (tile->editBtn)
            bindings.push_back(tile->editBtn->onClick.Listen([this, j] { onKeywordItemEdit(j); }, this));
        tile->onBeginDrag = [this](UgcKeywordItemBehavior& t, engine::PointerEventData& e) {
            onKeywordItemBeginDrag(t, e);
        };
        tile->onDrag = [this](UgcKeywordItemBehavior& t, engine::PointerEventData& e) { onKeywordItemDrag(t, e); };
        tile->onDrop = [this](UgcKeywordItemBehavior& t, engine::PointerEventData& e) { onKeywordItemDrop(t, e); };
        tile->onEndDrag = [this](UgcKeywordItemBehavior& t, engine::PointerEventData& e) {
            onKeywordItemEndDrag(t, e);
        };
        keywordItems.emplace_back(tile);
    }
    // Created after the loop, so the add tile is not among the children walked above and gets no
    // Key; as last sibling it follows the keyword tiles.
    engine::GameObject& add = engine::Loader::Instantiate(addKeywordTemplate, &keywordListTrans->GetGameObject());
    add.SetName("AddKeyword");
    add.SetAsLastSibling();
    addKeywordTile = add;
    if (auto* button = add.GetComponent<engine::Button>())
        bindings.push_back(button->onClick.Listen([this] { OnKeywordItemAdd(); }, this));
}

void ZuroUgcSceneController::UpdateKeywordInfo() {
    if (!ugcInfo || !ugcInfo->storyKeywordData)
        return;
    auto& mains = ugcInfo->storyKeywordData->mainKeywords;
    // An index past the end, as well as a negative one, falls back to the main list, and
    // mainKeyword is reset so that the other methods see the same view.
    const bool mainView = mainKeyword < 0 || mainKeyword >= static_cast<int>(mains.size());
    if (mainView)
        mainKeyword = -1;
    keywordDescText->SetText(mainView ? std::string(UIStrings::请选择关键词)
                                      : fmt::format(fmt::runtime(UIStrings::关于关键词),
                                                    mains[static_cast<std::size_t>(mainKeyword)].mainKey.value_or("")));
    std::size_t shown = 0;
    for (std::size_t j = 0; j < keywordItems.size(); ++j) {
        UgcKeywordItemBehavior* tile = keywordItems[j].Get();
        if (!tile)
            continue;
        engine::GameObject& object = tile->GetGameObject();
        if (mainView) {
            // Tiles beyond the data are hidden, not destroyed, and come back when the list grows:
            // with five entries, tiles 5 and up are off.
            if (j >= mains.size()) {
                object.SetActive(false);
                continue;
            }
            const MainKeywordData& main = mains[j];
            if (main.mainKey.value_or("").empty())
                continue;
            object.SetActive(true);
            if (tile->cg)
                tile->cg->interactable = true;
            tile->SetText(*main.mainKey);
            // The same tiles serve both views, so each view clears the icon of the other: main
            // keywords show a lock, sub keywords a key.
            tile->SetKeyImage(std::nullopt);
            tile->SetLockImage(main.depend);
            tile->SetClear();
        } else {
            const auto& subs = mains[static_cast<std::size_t>(mainKeyword)].subKeys;
            if (j >= subs.size()) {
                object.SetActive(false);
                continue;
            }
            const SubKeywordData& sub = subs[j];
            if (sub.subKey.value_or("").empty())
                continue;
            object.SetActive(true);
            tile->SetText(*sub.subKey);
            tile->SetLockImage(std::nullopt);
            tile->SetKeyImage(sub.unlock);
            switch (sub.answerResult) {
            case AnswerResult::No: tile->SetNo(sub.good, false); break;
            case AnswerResult::Yes: tile->SetYes(sub.good, false); break;
            default: tile->SetUnrelated(false); break;
            }
        }
    }
    // Counts the active tiles, not the entries. The add tile goes once eight of them are on, which
    // matches the limit the TryAdd functions enforce.
    for (std::size_t j = 0; j < keywordItems.size() && j < ZuroUgcEditor::MaxListEntries; ++j)
        if (keywordItems[j] && keywordItems[j]->GetGameObject().ActiveSelf())
            ++shown;
    if (addKeywordTile)
        addKeywordTile->SetActive(shown < ZuroUgcEditor::MaxListEntries);
}

void ZuroUgcSceneController::OnKeywordItemAdd() {
    ZuroUgcEditor::PlaySE("di1");
    if (!ugcInfo || !ugcInfo->storyKeywordData)
        return;
    auto& mains = ugcInfo->storyKeywordData->mainKeywords;
    // The current view decides which list grows. A full list stays unchanged, and the redraw then
    // shows the same entries.
    if (mainKeyword < 0)
        ZuroUgcEditor::TryAddMainKeyword(*ugcInfo->storyKeywordData);
    else if (mainKeyword < static_cast<int>(mains.size()))
        ZuroUgcEditor::TryAddSubKeyword(mains[static_cast<std::size_t>(mainKeyword)]);
    UpdateKeywordInfo();
}

void ZuroUgcSceneController::onKeywordItemClicked(int index) {
    ZuroUgcEditor::PlaySE("click4");
    runGated([this, index]() -> engine::Task<> {
        // The view is read when the task runs. In the main list the tap opens the keyword's sub
        // keywords; inside one it shows the answer of the tapped sub keyword.
        if (mainKeyword < 0) {
            mainKeyword = index;
            co_await showKeywordAnimOnClick(true);
        } else {
            subKeyword = index;
            co_await showKeywordResultChecked();
        }
    });
}

// Brings in the sub keyword view of mainKeyword, which the caller has set beforehand. Pass true
// when the old tiles are still visible and must fade out first, false when the group has already
// faded, as after the result.
engine::Task<> ZuroUgcSceneController::showKeywordAnimOnClick(bool fadeKeywordGroup) {
    keywordCg->GetGameObject().SetActive(true);
    keywordPrevBtn->GetGameObject().SetActive(true);
    keywordNavigateCg->GetGameObject().SetActive(true);
    keywordStoryBtn->GetGameObject().SetActive(false);
    if (fadeKeywordGroup)
        co_await Fade(*keywordCg, 0, 0.3s);
    else
        keywordCg->alpha = 0;
    // Redrawn at alpha 0, so the player does not see the texts change.
    UpdateKeywordInfo();
    // A move still running from an earlier change would fight the fixed start position set next,
    // so it is stopped first.
    engine::Tweens::KillLinked(*keywordDescTrans);
    keywordDescTrans->localPosition = {0, 248};
    // Not awaited, so both moves run alongside the fade below: the description drops from 248 to
    // 180 while the list rises from -50 to -37.7.
    MoveY(*keywordDescTrans, 180, 0.3s);
    engine::Tweens::KillLinked(*keywordListTrans);
    keywordListTrans->localPosition = {0, -50};
    MoveY(*keywordListTrans, -37.7f, 0.3s);
    // Slightly longer than the 0.3 s moves, so they are over when the task ends.
    co_await Fade(*keywordCg, 1, 0.31s);
}

engine::Task<> ZuroUgcSceneController::showKeywordResultChecked() {
    // The at calls throw std::out_of_range for a bad index. The reference sub is still read after
    // the first fade, so the keyword lists must not be changed in the meantime.
    const auto& mains = ugcInfo->storyKeywordData->mainKeywords;
    const SubKeywordData& sub =
        mains.at(static_cast<std::size_t>(mainKeyword)).subKeys.at(static_cast<std::size_t>(subKeyword));
    keywordNavigateCg->GetGameObject().SetActive(false);
    // The group is switched off only after its fade, since an inactive group could not be seen
    // fading.
    co_await Fade(*keywordCg, 0, 0.3s);
    keywordCg->GetGameObject().SetActive(false);

    keywordResultCg->GetGameObject().SetActive(true);
    keywordResultCg->alpha = 1;
    keywordCheckDescText->SetText(
        fmt::format("<color=#D77BC5><size=50>{}<size=50></color>", sub.answerStatement.value_or("")));
    // Any answer other than Yes or No is shown as unrelated, as in the tiles.
    keywordResultDescText->SetText(sub.answerResult == AnswerResult::Yes  ? UIStrings::是
                                   : sub.answerResult == AnswerResult::No ? UIStrings::否
                                                                          : UIStrings::无关);
    keywordCheckOptDescText->SetText(Utils::AvatarId2SpriteTextLabel(sub.avatarId, isday) +
                                     sub.optionDesc.value_or(""));
    for (engine::Label* label :
         {keywordCheckDescText.Get(), keywordResultDescText.Get(), keywordCheckOptDescText.Get()})
        label->GetGameObject().SetActive(true);
    // Start value of the fade-in below, set once the texts are filled and active.
    keywordResultCg->alpha = 0;
    auto& statement = *keywordCheckDescText->GetGameObject().GetComponent<engine::RectTransform>();
    auto& option = *keywordCheckOptDescText->GetGameObject().GetComponent<engine::RectTransform>();
    // Only x is displaced: the statement slides in from 100 to the left and the option from 100 to
    // the right, each ending at x 0 on its own height.
    statement.localPosition.x = -100;
    option.localPosition.x = 100;
    engine::Tweens::Move(statement, {0, statement.localPosition.y}, 0.3s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(statement);
    engine::Tweens::Move(option, {0, option.localPosition.y}, 0.3s).SetEase(engine::Ease::OutSine).SetLink(option);
    co_await Fade(*keywordResultCg, 1, 0.3s);

    // Enabled only after the fade-in and disabled right after the click, so a tap during either
    // animation does not dismiss the result.
    keywordResultClickArea->GetGameObject().SetActive(true);
    SynchornButton& area = *keywordResultClickArea;
    co_await SceneInteractionController::Instance().AllowInput([&area] { return area.WaitForClick(); });
    keywordResultClickArea->GetGameObject().SetActive(false);

    co_await Fade(*keywordResultCg, 0, 0.3s);
    keywordResultCg->GetGameObject().SetActive(false);
    keywordCheckOptDescText->GetGameObject().SetActive(false);
    keywordCheckDescText->GetGameObject().SetActive(false);
    // Returns to the sub keywords of the same main keyword, as mainKeyword was not touched. This
    // call also switches keywordCg, off since the first fade, back on.
    co_await showKeywordAnimOnClick(false);
}

engine::Task<> ZuroUgcSceneController::returnToKeywordFromSubKey() {
    ZuroUgcEditor::PlaySE("click1");
    keywordPrevBtn->GetGameObject().SetActive(false);
    keywordStoryBtn->GetGameObject().SetActive(true);
    // The sub keywords fade out before showKeywordPage resets the view and redraws.
    co_await Fade(*keywordCg, 0, 0.2s);
    co_await showKeywordPage(true);
}

// Enters the keyword page at the main list, whatever view was open before. Without a transition it
// shows at once and finishes without suspending.
engine::Task<> ZuroUgcSceneController::showKeywordPage(bool withTransition) {
    OnSceneUIPageChanged(ZuroUgcSceneUIPageType::KeywordPage);
    keywordCg->GetGameObject().SetActive(true);
    activeTab = keywordPage;
    keywordPage->SetActive(true);
    keywordNavigateCg->GetGameObject().SetActive(true);
    keywordPrevBtn->GetGameObject().SetActive(false);
    keywordStoryBtn->GetGameObject().SetActive(true);
    // Must precede UpdateKeywordInfo, which picks the view from mainKeyword.
    mainKeyword = -1;
    subKeyword = -1;
    keywordPageCg->alpha = 1;
    UpdateKeywordInfo();
    if (!withTransition) {
        keywordCg->alpha = 1;
        co_return;
    }
    keywordCg->alpha = 0;
    // The present heights are the targets; both parts are displaced by 50 and move back. A
    // description at 180 starts at 230, and a list at -37.7 starts at -87.7.
    const float descY = keywordDescTrans->localPosition.y;
    const float listY = keywordListTrans->localPosition.y;
    keywordDescTrans->localPosition.y = descY + 50;
    keywordListTrans->localPosition.y = listY - 50;
    MoveY(*keywordDescTrans, descY, 0.3s);
    MoveY(*keywordListTrans, listY, 0.3s);
    co_await Fade(*keywordCg, 1, 0.3s);
}

void ZuroUgcSceneController::onKeywordItemEdit(int index) {
    // The click handler cannot await, so the task is detached. Unlike a tap on the tile, it does
    // not go through runGated.
    editKeyword(index).Forget();
}

engine::Task<> ZuroUgcSceneController::editKeyword(int index) {
    OnShowKeywordSettingDialog();
    ZuroUgcEditor::PlaySE("click1");
    QKUIManager* ui = QKUIManager::Current();
    auto* dialog = ui ? ui->GetUI<KeywordSettingDialog>() : nullptr;
    if (!dialog || !ugcInfo || !ugcInfo->storyKeywordData)
        co_return;
    StoryKeywordsDB& tree = *ugcInfo->storyKeywordData;
    // The view decides what is edited: a null sub keyword stands for the main keyword itself. An
    // index without an entry behind it ends the task before the dialog is shown.
    if (mainKeyword < 0) {
        if (index >= static_cast<int>(tree.mainKeywords.size()))
            co_return;
        dialog->Setup(tree, tree.mainKeywords[static_cast<std::size_t>(index)], nullptr, isday);
    } else {
        MainKeywordData& main = tree.mainKeywords.at(static_cast<std::size_t>(mainKeyword));
        if (index >= static_cast<int>(main.subKeys.size()))
            co_return;
        dialog->Setup(tree, main, &main.subKeys[static_cast<std::size_t>(index)], isday);
    }
    // Has to finish before the wait below, which would end at once if the dialog were not yet
    // visible.
    co_await dialog->ChangeVisibility(true);
    // The dialog may close without an answer; the wait ends with it, and with the scene.
    co_await engine::WaitUntil([dialog = engine::Handle<KeywordSettingDialog>(dialog)] {
        // The handle is tested first because the other two conditions go through it; it turns
        // false when the dialog is destroyed.
        return !dialog || dialog->Result() != InteractResultType::Unknown || !dialog->IsVisible();
    });
    // Runs however the dialog ended; without a change it draws the same tiles again.
    UpdateKeywordInfo();
}

void ZuroUgcSceneController::onKeywordItemBeginDrag(UgcKeywordItemBehavior& tile, engine::PointerEventData&) {
    // Removes a ghost left from an earlier drag, so that there is at most one.
    destroyDragGhost();
    // The ghost is a child of the page, not of the list, and onKeywordItemDrag places it in the
    // page's coordinates. The dragged tile itself stays where it is.
    engine::GameObject& ghost = tile.GetGameObject().Clone(keywordPage.Get());
    ghost.SetName("DragGhost");
    auto* rect = ghost.GetComponent<engine::RectTransform>();
    rect->SetAnchors({{0.5f, 0.5f}, {0.5f, 0.5f}});
    rect->sizeDelta = {400, 80};
    if (auto* group = ghost.GetComponent<engine::CanvasGroup>()) {
        group->interactable = false;
        // The ghost follows the pointer, so if it caught raycasts, ObjectUnder would find it
        // instead of the tile below.
        group->blocksRaycasts = false;
        group->alpha = 0.5f;
    } else {
        auto& added = ghost.AddComponent<engine::CanvasGroup>();
        added.interactable = false;
        added.blocksRaycasts = false;
        added.alpha = 0.5f;
    }
    tmpDragItemRect = rect;
    // Remembered for the drop, whose handler is given only the target tile.
    keywordDragKey = tile.Key;
    ZuroUgcEditor::PlaySE("click1");
}

void ZuroUgcSceneController::onKeywordItemDrag(UgcKeywordItemBehavior& tile, engine::PointerEventData& event) {
    if (!tmpDragItemRect)
        return;
    tmpDragItemRect->localPosition = keywordPage->GetTransform().InverseTransformPoint(event.position);
    engine::GameObject* under = engine::EventSystem::Instance().ObjectUnder(event.position);
    // The object hit may be a text or icon inside a tile, so the tile is looked for among its
    // parents.
    auto* target = under ? under->GetComponentInParent<UgcKeywordItemBehavior>() : nullptr;
    const bool swap = target && target != &tile;
    // The sign of a possible swap appears on the ghost, not on the target: exchange icon and full
    // opacity over another tile, neither over its own tile or empty space.
    auto* ghostTile = tmpDragItemRect->GetGameObject().GetComponent<UgcKeywordItemBehavior>();
    if (ghostTile && ghostTile->exchangeIcon)
        ghostTile->exchangeIcon->SetActive(swap);
    if (auto* group = tmpDragItemRect->GetGameObject().GetComponent<engine::CanvasGroup>())
        group->alpha = swap ? 1.0f : 0.5f;
}

void ZuroUgcSceneController::onKeywordItemDrop(UgcKeywordItemBehavior& target, engine::PointerEventData&) {
    if (!ugcInfo || !ugcInfo->storyKeywordData)
        return;
    auto& mains = ugcInfo->storyKeywordData->mainKeywords;
    // Swaps data, not tiles: dropping tile 1 on tile 3 exchanges entries 1 and 3 of the list in
    // view, and the redraw shows them in their new places. SwapEntries refuses an index without an
    // entry.
    if (mainKeyword < 0)
        ZuroUgcEditor::SwapEntries(mains, keywordDragKey, target.Key);
    else if (mainKeyword < static_cast<int>(mains.size()))
        ZuroUgcEditor::SwapEntries(mains[static_cast<std::size_t>(mainKeyword)].subKeys, keywordDragKey, target.Key);
    ZuroUgcEditor::PlaySE("click_cute");
    UpdateKeywordInfo();
}

void ZuroUgcSceneController::onKeywordItemEndDrag(UgcKeywordItemBehavior&, engine::PointerEventData&) {
    // The ghost is removed here and not in the drop handler, which deals only with the data and
    // the tiles.
    destroyDragGhost();
}

void ZuroUgcSceneController::destroyDragGhost() {
    if (tmpDragItemRect)
        engine::Destroy(tmpDragItemRect->GetGameObject());
    // Clearing the handle turns a later onKeywordItemDrag or a second call of this method into a
    // no-op.
    tmpDragItemRect.Reset();
}
