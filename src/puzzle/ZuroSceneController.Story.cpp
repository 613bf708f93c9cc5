/*
 * Plays the opening of the story page and handles its text, its navigation bar and the return to
 * it from other pages. The opening either types the story, ending in handleStoryPlayEnd when the
 * typing finishes or the skip button is pressed, or goes straight to the read state. Both ways put
 * in the whole text, fit it to its box and show the button group of the run's kind. The slide and
 * show helpers for the bar do nothing while hideUI is set. Returns to the story swap pages behind
 * a fade to black.
 */
#include "puzzle/ZuroSceneController.h"

#include "puzzle/ZuroLocale.h"
#include "state/GlobalData.h"
#include "state/SheetConfig/StoryConfig.h"
#include "ui/SoundCue.h"

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/UIFilter.h"

using namespace std::chrono_literals;

namespace {

/// The picture behind the story's text is dimmed so that the text stands out; it is in full colour while the text
/// is hidden.
constexpr engine::Color StoryPictureDimmed{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color StoryPictureFull = engine::Color::White();
/// Where the title rests above the story once it has been read in.
constexpr float TitleRaisedY = 225;

} // namespace

// Relies on the layout: the scroll area is the grandparent of the text, so the text must stay two
// levels below it.
engine::GameObject& ZuroSceneController::storyScrollArea() const {
    return *storyText->GetGameObject().Parent()->Parent();
}

engine::Task<> ZuroSceneController::ShowStoryAtStart() {
    Show(*storySkipBtn, true);
    Show(*storyKeywordBtn, false);
    Show(*storyTruthBtn, false);
    Show(*storyQuestionBtn, false);
    storyBgBtn->interactable = false;
    statusZuroBtnGroup->SetActive(false);
    statusUgcBtnGroup->SetActive(false);
    engine::TextTypewriter& writer = *storyText->GetComponent<engine::TextTypewriter>();
    // Bound before the typing starts, so the end of even a very short story is heard.
    // handleStoryPlayEnd lets the binding go.
    storyTyped = writer.onTextShowed.Listen([this] { handleStoryPlayEnd(); }, this);
    storyScrollArea().SetActive(false);
    co_await engine::Delay(500ms);

    co_await engine::Tweens::To<engine::Color, engine::Graphic>(*storyBGImg, &engine::Graphic::color,
                                                                StoryPictureDimmed, 0.8s);

    // The title comes into focus as it fades in, where the story will stand.
    engine::Transform& title = titleText->GetGameObject().GetTransform();
    title.localPosition = titleStart;
    title.localScale = {1, 1};
    titleText->GetGameObject().SetActive(true);
    // The title's own colour is kept and the fade ends at its alpha, so a night colour set during
    // Prepare survives.
    const engine::Color ink = titleText->color;
    titleText->color = ink.WithAlpha(0);
    // Not awaited: the fade runs beside the sharpening below, both for 1 second, and the 1.5
    // second delay leaves the title still for half a second.
    engine::Tweens::To<float>([this] { return titleText->color.a; }, [this](float a) { titleText->color.a = a; }, ink.a,
                              1s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*this);
    // The filter is optional; without it the title simply fades in.
    if (auto* pixelate = titleText->GetComponent<engine::UIFilter>()) {
        pixelate->cellSize = 24;
        engine::Tweens::To(*pixelate, &engine::UIFilter::cellSize, 1.0f, 1s).SetEase(engine::Ease::OutSine);
    }
    co_await engine::Delay(1500ms);

    // It beats once as it rises to make room for the story.
    engine::Tweens::Scale(title, {1.3f, 1.3f}, 0.5s).SetLoops(2, engine::LoopType::Yoyo).SetLink(title);
    // The beat goes out to 1.3 and back in two loops of 0.5 seconds, the same 1 second as this
    // move, so the title is back to its size when it arrives.
    co_await engine::Tweens::Move(title, {titleStart.x, TitleRaisedY}, 1s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(title);

    showNavigateFromBottom(*storyNavigateCg);
    co_await engine::Delay(200ms);
    storyScrollArea().SetActive(true);
    // There is no narration: the story types at the reading speed of the locale.
    const float delay = StoryCharDelay(IsCJKLocale()).count();
    // All three delays are equal, so punctuation brings no longer pause than a letter does.
    writer.normalDelay = writer.middlePauseDelay = writer.longPauseDelay = delay;
    writer.ShowText(flowData->story);
}

// Sets by hand what the opening would have reached, with no waiting. The await at the end also
// makes this a coroutine, so Ready can launch either opening in the same way.
engine::Task<> ZuroSceneController::SkipToStoryReadState() {
    engine::Transform& title = titleText->GetGameObject().GetTransform();
    title.localPosition = {titleStart.x, TitleRaisedY};
    titleText->color.a = 1;
    titleText->GetGameObject().SetActive(true);
    storyText->SetText(flowData->story);
    storyText->maxVisibleCharacters = -1;
    // Must follow SetText, because it measures the text that is in the label now.
    fitStoryText();
    storyScrollArea().SetActive(true);
    storyBGImg->color = StoryPictureDimmed;
    Show(*storySkipBtn, false);
    Show(*storyKeywordBtn, true);
    // A story opened already read offers its truth, cleared or not.
    Show(*storyTruthBtn, true);
    Show(*storyQuestionBtn, true);
    storyBgBtn->interactable = true;
    // Just one of the two button groups is shown, chosen by the kind of run.
    statusZuroBtnGroup->SetActive(runKind == ZuroRunKind::BuiltIn);
    statusUgcBtnGroup->SetActive(runKind == ZuroRunKind::PlayerMade);
    showNavigateFromBottom(*storyNavigateCg);
    // The music is the one that Ready started.
    co_await engine::NextFrame();
}

// Text that fits is left alone, with its automatic size still on.
void ZuroSceneController::fitStoryText() {
    engine::Label& label = *storyText;
    if (!label.IsOverflowing())
        return;
    // Too long for its box even at the smallest size: it stays at that size and scrolls.
    label.autoSize = false;
    // The size is fixed before the height is measured, as the height depends on it. The width
    // stays: a box 600 wide whose text needs 900 becomes 600 by 900, and the scroll area moves it.
    label.fontSize = label.minSize;
    engine::RectTransform& rect = *label.GetComponent<engine::RectTransform>();
    const float width = rect.Size().x;
    rect.SetSize({width, label.PreferredHeight(width)});
    label.Layout();
}

// The common end of typing and skipping, so it cannot assume that the text is complete or that the
// writer has stopped.
void ZuroSceneController::handleStoryPlayEnd() {
    // Let go before the writer is stopped, so that stopping it cannot lead back into this method.
    storyTyped = {};
    if (auto* writer = storyText->GetComponent<engine::TextTypewriter>())
        writer->StopShowingText();
    // After a skip only part of the story may be visible, so the whole text is put in and the
    // limit on visible characters lifted.
    storyText->SetText(flowData->story);
    storyText->maxVisibleCharacters = -1;
    storyScrollArea().SetActive(true);
    fitStoryText();
    if (!hideUI)
        status->SetActive(true);
    Show(*storySkipBtn, false);
    statusZuroBtnGroup->SetActive(runKind == ZuroRunKind::BuiltIn);
    statusUgcBtnGroup->SetActive(runKind == ZuroRunKind::PlayerMade);
    Show(*storyQuestionBtn, true);
    Show(*storyKeywordBtn, true);
    // The truth is offered only for a built-in story with a cleared record. In the other cases the
    // button stays hidden, as ShowStoryAtStart left it.
    if (runKind == ZuroRunKind::BuiltIn)
        if (const StoryInfo* story = FindIn(GlobalData::Instance()->storyInfos, storyID))
            Show(*storyTruthBtn, story->clear);
}

void ZuroSceneController::onStorySkipBtnClicked() {
    SoundCue::Play("di4");
    handleStoryPlayEnd();
}

void ZuroSceneController::OnStoryHideBtnClicked() {
    SoundCue::Play("di1");
    ShowStoryUI(false);
}

// Hides the text to show the picture in full colour, or brings it back over the dimmed one. The
// background button takes clicks only while the text is hidden.
void ZuroSceneController::ShowStoryUI(bool show) {
    element("StoryPage/Story").SetActive(show);
    Show(*storyNavigateCg, show && !hideUI);
    storyBGImg->color = show ? StoryPictureDimmed : StoryPictureFull;
    storyBgBtn->interactable = !show;
    if (!hideUI)
        status->SetActive(show);
}

// Starts one bar height below the resting place: a bar 120 high rises by 120.
void ZuroSceneController::showNavigateFromBottom(engine::CanvasGroup& navigation) {
    engine::RectTransform& rect = *navigation.GetComponent<engine::RectTransform>();
    slideNavigationIn(navigation, {0, -rect.Size().y});
}

// Starts one bar width to the side along x instead of below.
void ZuroSceneController::showNavigate(engine::CanvasGroup& navigation) {
    engine::RectTransform& rect = *navigation.GetComponent<engine::RectTransform>();
    slideNavigationIn(navigation, {rect.Size().x, 0});
}

void ZuroSceneController::ShowNavigateAtStart() {
    showNavigateFromBottom(*storyNavigateCg);
}

// The bar takes no taps while it moves, and takes them again when the slide completes.
void ZuroSceneController::slideNavigationIn(engine::CanvasGroup& navigation, glm::vec2 offset) {
    if (hideUI)
        return;
    engine::RectTransform& rect = *navigation.GetComponent<engine::RectTransform>();
    // A slide still under way lands first, so that its rest is where the bar comes back to.
    engine::Tweens::KillLinked(rect, true);
    // Read only after the earlier slide has landed. With a rest of -400 and a slide caught at
    // -460, reading too soon would make -460 the new rest and the bar would end lower than before.
    const glm::vec2 rest = rect.localPosition;
    navigation.alpha = 1;
    takeTaps(navigation, false);
    navigation.GetGameObject().SetActive(true);
    rect.localPosition = rest + offset;
    engine::Tweens::Move(rect, rest, 0.3s).SetEase(engine::Ease::OutSine).SetLink(rect).OnComplete([&navigation] {
        takeTaps(navigation, true);
    });
}

// Lowers the bar itself, or with hideChild its children one by one. The distance is the moved
// part's height multiplied by times: 100 high with times 1.5 goes down 150 from where it stands
// now.
engine::Task<> ZuroSceneController::HideNavigateFromBottom(engine::CanvasGroup& navigation, bool hideChild,
                                                           float times) {
    const auto lower = [times](engine::Transform& moved, float height, std::chrono::duration<float> duration) {
        const glm::vec2 from = moved.localPosition;
        return engine::Tweens::Move(moved, from - glm::vec2{0, height * times}, duration)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(moved);
    };
    engine::RectTransform& rect = *navigation.GetComponent<engine::RectTransform>();
    if (!hideChild) {
        co_await lower(rect, rect.Size().y, 1s);
        co_return;
    }
    const std::vector<engine::GameObject*> children = navigation.GetGameObject().Children();
    // A lone child goes down slowly; several drop at once, one after another.
    const std::chrono::duration<float> duration = children.size() == 1 ? 1s : 0s;
    // Hidden children are passed over but still count in the choice of duration: two children with
    // one hidden drop at once, not slowly.
    for (engine::GameObject* child : children)
        if (child->ActiveSelf())
            if (auto* childRect = child->GetComponent<engine::RectTransform>())
                co_await lower(*childRect, childRect->Size().y, duration);
}

// Shows the bar where it stands, without a slide, so it takes taps at once.
void ZuroSceneController::showNavigation(engine::CanvasGroup& navigation) {
    if (hideUI)
        return;
    navigation.alpha = 1;
    takeTaps(navigation, true);
    navigation.GetGameObject().SetActive(true);
}

// The pages are swapped only after the fade to black has been awaited, so the change itself is not
// seen.
engine::Task<> ZuroSceneController::ShowStoryPageWithFade() {
    SoundCue::Play("click1");
    co_await StartBlackFade(0.4s);
    showStoryPage();
    co_await EndBlackFade(0.4s);
}

// The same swap as ShowStoryPageWithFade, without the click sound.
engine::Task<> ZuroSceneController::returnToStoryFromFinalPage() {
    co_await StartBlackFade(0.4s);
    showStoryPage();
    co_await EndBlackFade(0.4s);
}

// Hides the other pages and their background before announcing the story page, so onPageChanged
// finds the new page already in place.
void ZuroSceneController::showStoryPage() {
    Show(*keywordPageCg, false);
    Show(*questionPageCg, false);
    Show(*finalPageCg, false);
    Show(*nonStoryBGImg, false);
    Show(*storyPageCg, true);
    onPageChanged(ZuroScenePage::Story);
    showNavigation(*storyNavigateCg);
}

// showStoryPage brings the bar back through showNavigation; the status returns through ShowStoryUI
// or handleStoryPlayEnd, unless hideUI is set.
void ZuroSceneController::HideStatusAndNavigationButtons() {
    status->SetActive(false);
    showPanel(*storyNavigateCg, false);
}
