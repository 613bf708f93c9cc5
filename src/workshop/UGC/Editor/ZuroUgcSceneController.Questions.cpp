/*
 * Fills and drives the editor's question page and its final truth page, working on the puzzle
 * record held in ugcInfo. The question items are built once, then redrawn from questionIndex
 * whenever a page is shown or a question dialog is confirmed. Edits to the truth text go straight
 * into the record, while a newly cropped truth picture is only held in memory and marked by
 * truthImageDirty. The file behind that picture is written or removed later, when a save calls
 * PersistTruthImageIfDirty.
 */
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "puzzle/ZuroLocale.h"
#include "state/GlobalBehavior.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/ui/QKUIManager.h"
#include "workshop/CropImage/ImageCropper.h"
#include "workshop/UGC/Editor/QuestionSettingDialog.h"
#include "workshop/UGC/Editor/UgcKeywordItemBehavior.h"
#include "workshop/UGC/Editor/ZuroUgcEditorPictures.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"

#include "core/RuntimeTexture.h"
#include "core/SpriteManager.h"
#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <filesystem>

using namespace std::chrono_literals;

namespace {

// Locales are matched whole, so "pt-BR" selects the Latin list while a plain "pt" or "es-MX" keeps
// the ordinary one.
bool UsesLatinList(const std::string& locale) {
    return locale == "ja" || locale == "es" || locale == "pt-BR";
}

} // namespace

// Picks one list container, then records its items in child order. That order is the contract with
// updateQuestionInfo, which puts answer i into questionItems[i].
void ZuroUgcSceneController::buildQuestionItems() {
    engine::GameObject* list = &questionListTrans->GetGameObject();
    if (UsesLatinList(CurrentLocale())) {
        list->SetActive(false);
        // When there is no parent or no sibling named QuestionLatinList, list still points at the
        // ordinary container, and the SetActive(true) below switches it back on.
        if (engine::GameObject* latin = list->Parent() ? list->Parent()->Find("QuestionLatinList") : nullptr) {
            list = latin;
            // The Latin list is filled from the template before its children are read, so the new
            // options are picked up by the same loop as items placed there beforehand.
            for (int i = 0; i < 8; ++i)
                engine::Loader::Instantiate(latinOptionTemplate, list).SetName("Option" + std::to_string(i));
        }
    }
    list->SetActive(true);
    questionItems.clear();
    for (engine::GameObject* child : list->Children()) {
        auto* item = child->GetComponent<UgcQuestionItemBehavior>();
        if (!item)
            continue;
        // The index is the number of items kept so far, not the child's position. If the children
        // are a header, an item and another item, the items get 0 and 1, because the header has no
        // item component and is skipped.
        const int j = static_cast<int>(questionItems.size());
        item->Init();
        if (item->button)
            bindings.push_back(item->button->onClick.Listen([this, j] { onQuestionItemClicked(j); }, this));
        questionItems.emplace_back(item);
    }
}

// Redraws the description and options from questionIndex without changing the record, so it can be
// called again after any edit. Without a record it leaves the page as it stands.
void ZuroUgcSceneController::updateQuestionInfo() {
    if (!ugcInfo || !ugcInfo->storyFlowData)
        return;
    const auto& questions = ugcInfo->storyFlowData->questions;
    // A puzzle without questions shows an empty page rather than failing.
    const StoryQuestion empty;
    // With three questions, indexes 0 to 2 select a stored question, while -1 or 3 falls back to
    // the blank one. The label still receives the unclamped index.
    const StoryQuestion& shown = questionIndex >= 0 && questionIndex < static_cast<int>(questions.size())
                                     ? questions[static_cast<std::size_t>(questionIndex)]
                                     : empty;
    questionDescText->SetText(ZuroUgcEditor::QuestionLabel(questionIndex, shown));
    // Answers that were never set count as an empty list, which hides all the options.
    const std::vector<std::string> answers = shown.answers.value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < questionItems.size(); ++i) {
        UgcQuestionItemBehavior* item = questionItems[i].Get();
        if (!item)
            continue;
        // A blank answer hides its own row and moves no other: {"A", "", "C"} shows items 0 and 2.
        // Items beyond the end of the list are hidden as well, clearing what a longer question
        // left behind.
        const bool visible = i < answers.size() && !answers[i].empty();
        item->GetGameObject().SetActive(visible);
        item->Refresh();
        if (visible && item->text)
            item->text->SetText(answers[i]);
    }
}

// Moves to the question at index, which is not clamped here, so callers keep it in range. With a
// transition, the old question fades out for 0.3 s, the content is swapped while invisible, and
// after a 0.2 s pause the new one slides and fades in for 0.3 s. Without one, the content is
// simply put in place and the caller supplies the fade.
engine::Task<> ZuroUgcSceneController::showQuestionPage(int index, bool withTransition) {
    questionIndex = index;
    questionPage->SetActive(true);
    activeTab = questionPage;
    if (withTransition && questionCg->GetGameObject().ActiveSelf()) {
        questionCg->alpha = 1;
        co_await engine::Tweens::To(*questionCg, &engine::CanvasGroup::alpha, 0.0f, 0.3s);
    }
    // Raised only after the old question has faded, since listeners react at once: onPageChanged
    // reopens input and shows the status bar entry.
    OnSceneUIPageChanged(ZuroUgcSceneUIPageType::QuestionPage);
    questionCg->GetGameObject().SetActive(true);
    // Exactly one way back is offered for a valid index: the story button on question 0, the
    // previous button on later ones. This also keeps the previous button from asking for index -1.
    questionPrevBtn->GetGameObject().SetActive(index > 0);
    questionStoryBtn->GetGameObject().SetActive(index == 0);
    questionNavigateCg->GetGameObject().SetActive(true);
    updateQuestionInfo();
    // showQuestionFromOther comes here under a black overlay, so full alpha is set directly,
    // overriding whatever an earlier transition left.
    if (!withTransition) {
        questionCg->alpha = 1;
        co_return;
    }
    questionCg->alpha = 0;
    co_await engine::Delay(200ms);
    // The description takes its resting height from the frame each time, but the list's is read
    // from its present position. A slide must therefore have ended before the next starts, or a
    // displaced height would become the new resting place.
    questionDescTrans->localPosition.y = questionFrameTrans->localPosition.y;
    const float descY = questionDescTrans->localPosition.y;
    const float listY = questionListTrans->localPosition.y;
    // The two parts start 50 units apart from their rest and close in on it. A description resting
    // at 120 starts at 170 and moves down, while a list resting at -80 starts at -130 and moves
    // up.
    questionDescTrans->localPosition.y = descY + 50;
    questionListTrans->localPosition.y = listY - 50;
    engine::Tweens::Move(*questionDescTrans, {questionDescTrans->localPosition.x, descY}, 0.3s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*questionDescTrans);
    engine::Tweens::Move(*questionListTrans, {questionListTrans->localPosition.x, listY}, 0.3s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*questionListTrans);
    // The slides above are started without being awaited, so they run alongside this fade, which
    // has the same length. The task ends with the fade.
    co_await engine::Tweens::To(*questionCg, &engine::CanvasGroup::alpha, 1.0f, 0.3s);
}

// Whichever option is clicked leads to the next question, so the item index is ignored. With three
// questions, index 1 passes 2 < 3 and advances, while index 2 fails 3 < 3 and the page stays. The
// test sits inside the flow so that it uses questionIndex as it is when the flow runs.
void ZuroUgcSceneController::onQuestionItemClicked(int) {
    ZuroUgcEditor::PlaySE("di4");
    runGated([this]() -> engine::Task<> {
        if (ugcInfo && questionIndex + 1 < static_cast<int>(ugcInfo->storyFlowData->questions.size()))
            co_await showQuestionPage(questionIndex + 1, true);
    });
}

void ZuroUgcSceneController::onQuestionFrameBtnClicked() {
    ZuroUgcEditor::PlaySE("di4");
    editQuestion().Forget();
}

// Opens the dialog for the current question and redraws the page only after a Yes. A puzzle
// without questions stops at the range test (0 >= 0), so no dialog opens.
engine::Task<> ZuroUgcSceneController::editQuestion() {
    QKUIManager* ui = QKUIManager::Current();
    auto* dialog = ui ? ui->GetUI<QuestionSettingDialog>() : nullptr;
    if (!dialog || !ugcInfo || !ugcInfo->storyFlowData ||
        questionIndex >= static_cast<int>(ugcInfo->storyFlowData->questions.size()))
        co_return;
    dialog->ShowDialog(ugcInfo, questionIndex).Forget();
    // The wait spans frames in which the dialog may be destroyed, so it is followed through a
    // handle. The one-frame pause comes first because a dialog not yet visible would satisfy the
    // wait condition immediately.
    const engine::Handle<QuestionSettingDialog> handle(dialog);
    // A confirmation that changes nothing hides the dialog with its result still unknown: the wait ends there
    // too, without a redraw, and with the scene.
    co_await engine::NextFrame();
    co_await engine::WaitUntil(
        [handle] { return !handle || handle->Result() != InteractResultType::Unknown || !handle->IsVisible(); });
    if (handle && handle->Result() == InteractResultType::Yes)
        updateQuestionInfo();
}

void ZuroUgcSceneController::onFinalTruthDescTextChanged(const std::string& text) {
    if (ugcInfo && ugcInfo->storyFlowData)
        ugcInfo->storyFlowData->truth = ZuroUgcEditor::WithoutCarriageReturns(text);
}

// Expects ugcInfo and its flow data to exist, which Prepare ensures.
void ZuroUgcSceneController::updateFinalTruthInfo() {
    StorysConfigDB& row = *ugcInfo->storyFlowData;
    // Set without notifying, so that filling the field does not run onFinalTruthDescTextChanged
    // and write the text back into the record.
    finalTruthInput->SetTextWithoutNotify(row.truth.value_or(""));
    finalTruthTitleText->SetText(row.title.value_or(""));
    // An unsaved choice outranks the file on disk. Reloading here would replace a freshly cropped
    // picture with the old one each time the page is opened.
    if (truthImageDirty) {
        if (truthImageDeletionRequested)
            ZuroUgcEditor::ShowNamed(*finalTruthImg, defaultTruthSpr);
        SetTruthImageDeleteButtonVisible(false);
        return;
    }
    ZuroUgcEditor::ShowNamed(*finalTruthImg, "");
    if (row.truthImg && !row.truthImg->empty() && ugcInfo->Key) {
        auto picture = ZuroUgcEditor::LoadFolderPicture(
            PersistentUgcData::Instance().GetUgcTruthPath(*ugcInfo->Key, UgcSource::Mine));
        if (ZuroUgcEditor::ShowPicture(*finalTruthImg, picture, "truth")) {
            customTruthPicture = std::move(picture);
            return;
        }
    }
    // Reached when the record names no picture or the file gives none. Passing false blanks the
    // name in the record without asking the next save to delete a file.
    ClearTruthImageSelection(false);
}

void ZuroUgcSceneController::onFinalTruthDeleteBtnClicked() {
    ZuroUgcEditor::PlaySE("click1");
    ClearTruthImageSelection(true);
}

void ZuroUgcSceneController::onFinalTruthImageFrameBrowserSuccess(std::vector<std::string> paths) {
    if (paths.empty())
        return;
    TmpData::Instance().PathTruthSelectionCache = paths.front();
    OnTruthImageCropper(paths.front()).Forget();
}

engine::Task<> ZuroUgcSceneController::OnTruthImageCropper(std::string path) {
    QKUIManager* ui = QKUIManager::Current();
    if (!ui)
        co_return;
    ImageCropper* cropper = co_await ui->GetOrLoadUI<ImageCropper>();
    cropper->SetSelectSprite(path, 405, 405, 512, UIStrings::真相分辨率推荐);
    auto answer = cropper->WaitForInteraction();
    co_await cropper->ChangeVisibility(true);
    if (co_await std::move(answer) != "Yes" || !ugcInfo || !ugcInfo->Key)
        co_return;
    auto picture = cropper->GetResultTexture();
    // The picture is shown before anything is recorded. If that fails, the previous picture, the
    // record and the dirty flags all stay as they were.
    if (!ZuroUgcEditor::ShowPicture(*finalTruthImg, picture, "truth"))
        co_return;
    customTruthPicture = std::move(picture);
    ugcInfo->storyFlowData->truthImg = *ugcInfo->Key;
    SetTruthImageDeleteButtonVisible(false);
    // Nothing has reached the disk yet; the flag makes the next save write the picture. Clearing
    // the deletion request matters because PersistTruthImageIfDirty tests it first and would
    // remove the file instead.
    truthImageDirty = true;
    truthImageDeletionRequested = false;
}

// Needs both a held picture and a shown sprite that is not one of the defaults, so a default image
// on display never counts as the player's own.
bool ZuroUgcSceneController::HasCustomTruthSprite() {
    if (!finalTruthImg || !customTruthPicture)
        return false;
    const std::shared_ptr<const engine::Sprite> shown = finalTruthImg->CurrentSprite();
    return shown && !IsDefaultSprite(finalTruthImg->sprite.name);
}

void ZuroUgcSceneController::SetTruthImageDeleteButtonVisible(bool) {
    // The editor offers no way to drop a truth picture, so its delete button never shows.
    if (finalTruthDeleteBtn)
        finalTruthDeleteBtn->GetGameObject().SetActive(false);
}

// Returns to the default picture. markDirty tells a deletion by the player (true, the file goes at
// the next save) from a mere fallback (false, the file is left alone). Passing false also cancels
// any change still waiting to be saved.
void ZuroUgcSceneController::ClearTruthImageSelection(bool markDirty) {
    ZuroUgcEditor::ShowNamed(*finalTruthImg, defaultTruthSpr);
    SetTruthImageDeleteButtonVisible(false);
    ugcInfo->storyFlowData->truthImg = "";
    customTruthPicture.reset();
    truthImageDirty = markDirty;
    truthImageDeletionRequested = markDirty;
}

// Brings the picture file in line with the pending choice. It must run before the record is
// written, because it can change truthImg. A deletion request takes priority over a held picture.
void ZuroUgcSceneController::PersistTruthImageIfDirty() {
    if (!truthImageDirty || !ugcInfo || !ugcInfo->Key)
        return;
    const auto path = PersistentUgcData::Instance().GetUgcTruthPath(*ugcInfo->Key, UgcSource::Mine);
    if (path) {
        if (truthImageDeletionRequested) {
            ugcInfo->storyFlowData->truthImg = "";
            std::error_code ignored;
            // The error_code overload keeps a failed removal from throwing, and a file that does
            // not exist is no error here.
            std::filesystem::remove(*path, ignored);
        } else if (HasCustomTruthSprite()) {
            // The rectangle spans the whole picture, as cropping has already been done: a 512 by
            // 512 result gives {0, 0, 512, 512}.
            const glm::ivec4 whole{0, 0, customTruthPicture->Width(), customTruthPicture->Height()};
            if (Utils::SaveSpriteToFile(customTruthPicture.get(), whole, *path))
                ugcInfo->storyFlowData->truthImg = *ugcInfo->Key;
        }
    }
    truthImageDirty = false;
    truthImageDeletionRequested = false;
}
