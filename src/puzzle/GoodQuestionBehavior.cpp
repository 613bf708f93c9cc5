/*
 * Plays a short popup of an animated bowl and typed words, then hides itself. `Awake` finds the
 * two rectangles that get moved and resized; `ShowAnim` plays one of two entrances, waits it out
 * and awaits `SwapGoodQuestion`, which folds and fades everything away. The same objects serve
 * each show, so a run has to begin by undoing what the last exit changed.
 */
#include "puzzle/GoodQuestionBehavior.h"

#include "state/UIStrings.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <cmath>

VRELLIN_COMPONENT(GoodQuestionBehavior) {
    VRELLIN_FIELD(goodQuestion);
    VRELLIN_FIELD(typewriter);
}

namespace {

constexpr glm::vec2 WordsSize{779, 560.2f};
constexpr glm::vec2 BowlRest{-285, 0};
constexpr float BowlGoneX = 160;

} // namespace

void GoodQuestionBehavior::Awake() {
    if (typewriter)
        if (engine::GameObject* parent = typewriter->GetGameObject().Parent())
            typewriterParent = parent->GetComponent<engine::RectTransform>();
    if (goodQuestion)
        goodQuestionRect = goodQuestion->GetComponent<engine::RectTransform>();
}

std::chrono::milliseconds GoodQuestionBehavior::EntranceHold(float trackEnd) {
    if (!std::isfinite(trackEnd))
        return std::chrono::milliseconds(1000);
    // The cast drops the fraction before the second is added: an end of 2.4 gives 3000
    // milliseconds, and an end of 3.0 gives 4000.
    return std::chrono::milliseconds((static_cast<long long>(trackEnd) + 1) * 1000);
}

engine::Task<> GoodQuestionBehavior::ShowAnim() {
    if (!goodQuestion || !typewriter || !typewriterParent || !goodQuestionRect) {
        engine::Log::Error("[GoodQuestion] the popup lacks its bowl or its words");
        // The task ends normally here, so a caller awaiting the popup carries on without it.
        GetGameObject().SetActive(false);
        co_return;
    }
    GetGameObject().SetActive(true);
    // The last exit left the words with no width and the bowl at `BowlGoneX`; both go back before
    // anything is shown.
    typewriterParent->SetSize(WordsSize);
    goodQuestionRect->localPosition = BowlRest;
    typewriter->ShowText(UIStrings::精彩的提问);

    engine::SkeletonGraphic& bowl = *goodQuestion;
    bowl.GetSkeleton().SetToSetupPose();
    bowl.State().ClearTracks();
    bowl.Step(0);
    bowl.GetGameObject().SetActive(true);
    animName = engine::Clocks::Random().Value() < 0.5f ? Surprised : Wink;
    const float end = bowl.State().SetAnimation(0, animName, false)->TrackEnd();
    // Hidden for a frame, so the setup pose is never seen before the entrance takes hold.
    bowl.color.a = 0;
    co_await engine::NextFrame();
    // This also undoes the fade to 0 that closed the previous show.
    bowl.color.a = 1;
    co_await engine::Delay(EntranceHold(end));
    co_await SwapGoodQuestion();
}

// Relies on the handles `ShowAnim` has checked, as it dereferences them directly. The exit takes
// about 0.9 + 0.25 = 1.15 seconds.
engine::Task<> GoodQuestionBehavior::SwapGoodQuestion() {
    engine::SkeletonGraphic& bowl = *goodQuestion;
    bowl.State().ClearTracks();
    bowl.GetSkeleton().SetBonesToSetupPose();
    bowl.Step(0);
    bowl.State().SetAnimation(0, Moving, false);
    const auto fold = engine::Seconds(0.9);
    engine::RectTransform& words = *typewriterParent;
    // Not awaited, so the words fold while the bowl runs. Both tweens last `fold`, and waiting for
    // the bowl's covers the two.
    engine::Tweens::To<glm::vec2>([&words] { return words.sizeDelta; },
                                  [&words](glm::vec2 size) { words.SetSize(size); }, {0, WordsSize.y}, fold)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*this);
    typewriter->StartDisappearingText();
    engine::RectTransform& rect = *goodQuestionRect;
    co_await engine::Tweens::To<float>([&rect] { return rect.localPosition.x; },
                                       [&rect](float x) { rect.localPosition.x = x; }, BowlGoneX, fold)
        .SetEase(engine::Ease::OutSine)
        .SetLink(*this);
    co_await engine::Tweens::To<float>([&bowl] { return bowl.color.a; }, [&bowl](float a) { bowl.color.a = a; }, 0.0f,
                                       engine::Seconds(0.25))
        .SetLink(*this);
    GetGameObject().SetActive(false);
}
