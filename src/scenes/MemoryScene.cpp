/*
 * Holds one memory's sequence at rest or plays it, and keeps the title in step. The switch cell
 * picks the resting state: '2' gives the last frame and the real title, anything else the first
 * frame and the placeholder. PlayAndWait runs until OnSequenceEnd raises isEnded; SetToFirstFrame
 * must clear that flag before another run, because PlayAndWait returns at once while it is set.
 */
#include "scenes/MemoryScene.h"

#include "scenes/MemoryUI.h"

#include "state/GlobalData.h"
#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "novel/text/ManagedText.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration memorySceneTexts{{"已删除", &MemoryScene::已删除}};

} // namespace

VRELLIN_COMPONENT(MemoryScene) {
    VRELLIN_FIELD(sequenceDirector);
    VRELLIN_FIELD(titleAnimator);
    VRELLIN_FIELD(switchVar);
    VRELLIN_FIELD(offset);
    VRELLIN_FIELD(memoryTitle);
    VRELLIN_METHOD(OnSequenceEnd);
}

void MemoryScene::Awake() {
    if (titleAnimator)
        typewriter = titleAnimator->GetGameObject().GetComponent<engine::TextTypewriter>();
}

void MemoryScene::setTitle(const std::string& text) {
    if (titleAnimator)
        titleAnimator->SetText(text);
}

void MemoryScene::SetToFirstFrame() {
    if (!sequenceDirector)
        return;
    sequenceDirector->Evaluate(sequenceDirector->FrameLength());
    sequenceDirector->Pause();
    isEnded = false;
    setTitle(已删除);
}

void MemoryScene::SetToLastFrame() {
    if (!sequenceDirector)
        return;
    // Rests one frame short of the end: a sequence of 2 s with frames of 0.04 s stops at 1.96 s.
    // The clamp keeps one shorter than a frame at 0.
    sequenceDirector->Evaluate(std::max(0.0f, sequenceDirector->Duration() - sequenceDirector->FrameLength()));
    sequenceDirector->Pause();
    setTitle(MemoryUI::TitleOf(memoryTitle));
}

void MemoryScene::InitializeState() {
    auto* record = GlobalData::Instance();
    if (record && record->GetSwitchState(switchVar, offset) == '2')
        SetToLastFrame();
    else
        SetToFirstFrame();
}

void MemoryScene::OnSequenceEnd() {
    isEnded = true;
    if (sequenceDirector)
        sequenceDirector->Pause();
}

engine::Task<> MemoryScene::PlayAndWait() {
    if (isEnded)
        co_return;
    if (sequenceDirector)
        sequenceDirector->Play();
    co_await engine::WaitUntil([this] { return isEnded; });
    co_await engine::Delay(350ms);
    // Erasing has to finish before the real title is typed, since both go through the same
    // typewriter.
    if (typewriter) {
        typewriter->StartDisappearingText();
        co_await engine::WaitUntil([this] { return !typewriter->IsShowingText(); });
    }
    co_await engine::Delay(1000ms);
    SoundCue::Play("揭示");
    if (typewriter) {
        typewriter->ShowText(MemoryUI::TitleOf(memoryTitle));
        co_await engine::WaitUntil([this] { return !typewriter->IsShowingText(); });
    } else {
        // Without a typewriter the title changes in one step, with the same pauses around it.
        setTitle(MemoryUI::TitleOf(memoryTitle));
    }
    co_await engine::Delay(1000ms);
}
