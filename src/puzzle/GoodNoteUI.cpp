/*
 * Fills and shows the reasoning note in two modes. As a popup, `OpenFromPuzzle` loads it, takes
 * the texts from the puzzle's controller and shows it; as a guide overlay, `SetUIParameters` turns
 * script words into calls such as `BeginGuide` and `EndGuide`. Both modes share the content and
 * page methods. `guideModeActive` decides whether a cancel is obeyed, and `sortOrderBeforeGuide`
 * holds the drawing order to put back.
 */
#include "puzzle/GoodNoteUI.h"

#include "puzzle/ZuroNote.h"
#include "puzzle/ZuroPanels.h"
#include "puzzle/ZuroSceneController.h"
#include "state/GlobalBehavior.h"
#include "state/UIStrings.h"
#include "story/ui/QKUIManager.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cctype>
#include <utility>

// The value is never read; initialising it registers the panel's resource path for the type during
// static initialisation.
[[maybe_unused]] static const bool goodNoteUIPath = QKUIManager::DeclareResourcePath<GoodNoteUI>("GoodNoteDialog");

VRELLIN_COMPONENT(GoodNoteUI) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(goodDesc);
    VRELLIN_FIELD(answerDesc);
    VRELLIN_FIELD(goodTabToggle);
    VRELLIN_FIELD(answerTabToggle);
}

namespace {

/// Below the dialogue box of the story scripts, above the puzzle's pages.
constexpr int GuideSortOrder = 90;

// Words a script may use, in English and Chinese. `IsParameter` ignores case, so "Guide" and
// "GUIDE" match as well.
constexpr std::initializer_list<std::string_view> Guide = {"guide", "引导"};
constexpr std::initializer_list<std::string_view> Summary = {"summary", "good", "提问摘要"};
constexpr std::initializer_list<std::string_view> Answers = {"answer", "record", "history", "问题记录", "回答记录"};
constexpr std::initializer_list<std::string_view> End = {"endGuide", "hideGuide", "结束引导", "隐藏引导"};

// Gives null when there is no root, no controller, or a controller of another scene type.
ZuroSceneController* PuzzleOnScreen() {
    GlobalBehavior* root = GlobalBehavior::Instance();
    return root ? dynamic_cast<ZuroSceneController*>(root->CurrentSceneController) : nullptr;
}

} // namespace

void GoodNoteUI::ShowGoodNote(std::string goodText, std::string answerText) {
    // Without this the popup would keep the guide's state: no cancel button, no input and the
    // lowered drawing order.
    if (guideModeActive)
        EndGuide();
    SetContent(goodText, answerText);
    ShowSummaryPage();
    ShowNotify(goodText, UIStrings::推理笔记).Forget();
}

void GoodNoteUI::SetContent(const std::string& goodText, const std::string& answerText) {
    if (goodDesc)
        goodDesc->SetText(goodText);
    if (answerDesc)
        answerDesc->SetText(answerText);
    if (desc)
        desc->SetText(goodText);
    if (title)
        title->SetText(UIStrings::推理笔记);
}

void GoodNoteUI::ShowSummaryPage() {
    if (goodTabToggle)
        goodTabToggle->SetIsOn(true);
    refreshGoodLayout().Forget();
}

engine::Task<> GoodNoteUI::refreshGoodLayout() {
    // The tab and the text were set only just now, so measuring waits for the next frame. If the
    // label is hidden by then, nothing is resized.
    co_await engine::NextFrame();
    if (!goodDesc || !goodDesc->GetGameObject().ActiveInHierarchy())
        co_return;
    engine::Label& label = *goodDesc;
    if (auto* rect = label.GetComponent<engine::RectTransform>()) {
        const float width = rect->Size().x;
        // The width stays and the height follows the text: at a width of 600, text that needs 1400
        // makes the label 600 by 1400. This comes before the scrolling, whose range depends on the
        // height.
        rect->SetSize({width, label.PreferredHeight(width)});
        label.Layout();
    }
    if (auto* scroll = label.GetComponentInParent<engine::ScrollRect>(true)) {
        scroll->StopMovement();
        // In a vertical scroll area 1 is the top. Motion is stopped first, so leftover momentum
        // does not carry the list away again.
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void GoodNoteUI::ShowAnswerPage() {
    if (answerTabToggle)
        answerTabToggle->SetIsOn(true);
}

void GoodNoteUI::BeginGuide(bool answerPage) {
    ZuroSceneController* puzzle = PuzzleOnScreen();
    if (!puzzle) {
        engine::Log::Warning("CurrentSceneController is not ZuroSceneController");
        return;
    }
    SetContent(puzzle->GetGoodString(), puzzle->GetQuestionAnswerHistoryString());
    if (answerPage)
        ShowAnswerPage();
    else
        ShowSummaryPage();
    // The flag also makes a later `ChangeVisibility` apply the presentation again, so a guide
    // begun before the note is shown still holds afterwards.
    guideModeActive = true;
    applyGuidePresentation();
}

void GoodNoteUI::applyGuidePresentation() {
    if (cancelButton)
        cancelButton->GetGameObject().SetActive(false);
    Group().interactable = false;
    Group().blocksRaycasts = false;
    // Taps go through to the guide's dialogue, which is drawn over the note so that its lines can be read.
    if (auto* ui = QKUIManager::Current())
        ui->RemoveModalUI(*this);
    // The order is saved only while none is held, since this method can run twice in one guide.
    // With an own order of 120, a second pass would otherwise save 90 and lose the 120.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && !sortOrderBeforeGuide) {
        sortOrderBeforeGuide = canvas->sortOrder;
        canvas->sortOrder = GuideSortOrder;
    }
}

void GoodNoteUI::EndGuide() {
    guideModeActive = false;
    // The exchange returns the saved order and empties the slot in one step, so the next guide
    // saves afresh and a second `EndGuide` leaves the canvas alone.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && sortOrderBeforeGuide)
        canvas->sortOrder = *std::exchange(sortOrderBeforeGuide, std::nullopt);
    if (cancelButton)
        cancelButton->GetGameObject().SetActive(true);
    // A guide may end while the note is hidden; input then stays off, so that an unseen note does
    // not catch taps.
    Group().interactable = IsVisible();
    Group().blocksRaycasts = IsVisible();
    if (auto* ui = QKUIManager::Current(); ui && modal && IsVisible())
        ui->AddModalUI(*this);
}

// Hiding the button does not stop a cancel that arrives by another way, so it is dropped here
// while the guide runs.
void GoodNoteUI::OnCancelClicked() {
    if (!guideModeActive)
        PopupCommonUI::OnCancelClicked();
}

engine::Task<> GoodNoteUI::ChangeVisibility(bool visible, std::optional<float> duration,
                                            engine::CancellationToken token) {
    // The base finishes first, so whatever it sets for a shown popup gives way to the guide's
    // settings.
    co_await PopupCommonUI::ChangeVisibility(visible, duration, token);
    if (visible && guideModeActive)
        applyGuidePresentation();
}

bool GoodNoteUI::IsParameter(std::string_view value, std::initializer_list<std::string_view> names) {
    if (value.empty() || names.size() == 0)
        return false;
    const auto lower = [](std::string_view text) {
        std::string out(text);
        // `std::tolower` is undefined for negative values other than EOF, and the UTF-8 bytes of
        // the Chinese words are negative where plain char is signed; hence the unsigned parameter.
        std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    const std::string wanted = lower(value);
    return std::ranges::any_of(names, [&](std::string_view name) { return lower(name) == wanted; });
}

bool GoodNoteUI::HasParameter(const std::vector<std::string>& parameters,
                              std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(parameters, [&](const std::string& value) { return IsParameter(value, names); });
}

// The first parameter picks the action and the others matter only to the guide: "guide" with
// "answer" starts on the answer page, "guide" alone on the summary. Unknown words are ignored.
engine::Task<> GoodNoteUI::SetUIParameters(std::vector<std::string> parameters, bool) {
    if (parameters.empty())
        co_return;
    const std::string& first = parameters.front();
    if (IsParameter(first, Guide))
        BeginGuide(HasParameter(parameters, Answers));
    else if (IsParameter(first, Summary))
        ShowSummaryPage();
    else if (IsParameter(first, Answers))
        ShowAnswerPage();
    else if (IsParameter(first, End))
        EndGuide();
    co_return;
}

engine::Task<> GoodNoteUI::OpenFromPuzzle() {
    // Checked before the sound, so a click outside a puzzle is silent and loads nothing.
    if (!PuzzleOnScreen())
        co_return;
    SoundCue::Play("di1");
    GoodNoteUI* note = co_await GetOrLoadPanel<GoodNoteUI>("GoodNoteDialog", true);
    // The puzzle may have been left while the note loaded.
    if (ZuroSceneController* puzzle = PuzzleOnScreen(); note && puzzle)
        note->ShowGoodNote(puzzle->GetGoodString(), puzzle->GetQuestionAnswerHistoryString());
}
