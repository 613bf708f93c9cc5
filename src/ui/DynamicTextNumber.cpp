/*
 * Animates integers on labels in two ways. The first component runs separate tweens for the number
 * and the scale, and a generation counter lets a newer count or a stop release whoever awaits the
 * older one. The second builds a single sequence, hands it to the caller and keeps it so that it
 * can be cut short. Both tween a float and round it to the nearest integer for display.
 */
#include "ui/DynamicTextNumber.h"

#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

VRELLIN_COMPONENT(DynamicTextNumber) {
    VRELLIN_FIELD(label);
    VRELLIN_FIELD(enableValueTween);
    VRELLIN_FIELD(enableScaleTween);
    VRELLIN_FIELD(scaleTarget);
    VRELLIN_METHOD(SilentSet);
    VRELLIN_METHOD(StopTweens);
}

VRELLIN_COMPONENT(TextEffectBehaviour) {
    VRELLIN_METHOD(Finish);
}

namespace {
int parsedOrZero(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one integer that fits: "12" gives 12 and "-3" gives -3, while "12a",
    // "+5" and an empty text give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
} // namespace

engine::Label* DynamicTextNumber::Label() {
    if (!label)
        label = GetComponent<engine::Label>();
    return label.Get();
}

void DynamicTextNumber::show(int value) {
    lastDisplayedValue = value;
    if (auto* text = Label())
        text->SetText(std::to_string(value));
}

void DynamicTextNumber::SilentSet(int value) {
    localValue = targetValue = value;
    show(value);
}

void DynamicTextNumber::StopTweens() {
    // The new number tells a waiting UpdateValue that its count is over, even when fresh tweens
    // are started right after.
    ++count;
    valueTween.Kill();
    scaleTween.Kill();
    valueTween = {};
    scaleTween = {};
}

engine::Task<> DynamicTextNumber::UpdateValue(int newValue, float minDuration, float maxDuration, std::string sfx) {
    auto* text = Label();
    const int start = text ? parsedOrZero(text->text) : 0;
    localValue = start;
    targetValue = newValue;
    // This also records the start as the last number shown, so the first steps of the tween that
    // still round to it neither rewrite the label nor tick. A text that is no number turns into 0
    // here.
    show(start);
    // Only the new value matters, not the distance. With limits of 0.5 and 1.5 s, a value of 50
    // takes 1 s, 100 and above take 1.5 s, and negative values take 0.5 s.
    const float duration =
        minDuration + (maxDuration - minDuration) * std::clamp(static_cast<float>(newValue) / 100.0f, 0.0f, 1.0f);
    StopTweens();
    // Taken after StopTweens has raised the counter; taken before, it would differ at once and end
    // the wait below immediately.
    const int mine = count;

    if (enableValueTween) {
        // Getter and setter share this float, which keeps the fraction that the label's integer
        // drops. The shared pointer keeps it alive for as long as the tween holds the lambdas.
        auto counted = std::make_shared<float>(static_cast<float>(start));
        valueTween = engine::Tweens::To<float>([counted] { return *counted; },
                                               [this, counted, sfx](float value) {
                                                   *counted = value;
                                                   localValue = static_cast<int>(std::lround(value));
                                                   // Many steps round to the same integer. Going
                                                   // through 0.4, 0.6 and 1.2 from 0 shows only 1, and
                                                   // ticks once.
                                                   if (localValue == lastDisplayedValue)
                                                       return;
                                                   show(localValue);
                                                   if (!sfx.empty())
                                                       SoundCue::Play(sfx);
                                               },
                                               static_cast<float>(newValue), engine::Seconds(duration));
        valueTween.SetEase(engine::Ease::InOutSine).SetLink(*this);
    } else {
        // Without the count the new value still has to show.
        localValue = newValue;
        show(newValue);
    }
    if (text) {
        auto& transform = text->GetTransform();
        // A punch that was stopped halfway leaves the label enlarged, so the next one starts from
        // the normal size.
        transform.localScale = {1, 1};
        if (enableScaleTween) {
            // Two yoyo loops of half the duration go out and back, so for a count of 1 s the label
            // grows for 0.5 s, shrinks for 0.5 s and ends with the number.
            scaleTween = engine::Tweens::Scale(transform, {scaleTarget, scaleTarget}, engine::Seconds(duration / 2));
            scaleTween.SetEase(engine::Ease::OutExpo).SetLoops(2, engine::LoopType::Yoyo).SetLink(*this);
        }
    }
    // A later count or a stop ends this wait too, so nobody waits for a count that will never finish.
    co_await engine::WaitUntil(
        [this, mine] { return count != mine || (!valueTween.IsActive() && !scaleTween.IsActive()); });
}

void TextEffectBehaviour::Awake() {
    label = GetComponent<engine::Label>();
}

std::optional<engine::Sequence> TextEffectBehaviour::SetToValue(int from, int to, float time) {
    if (!label) {
        engine::Log::Error("{}: 未找到文本组件，请检查目标对象", GetGameObject().Path());
        return std::nullopt;
    }
    label->SetText(std::to_string(from));
    curNum = from;
    finalNum = to;
    auto counted = std::make_shared<float>(static_cast<float>(from));
    engine::Sequence sequence;
    // The steps run one after another, so the whole takes 0.4 s longer than the given time: 0.2 s
    // to grow, the count, and 0.2 s to shrink.
    sequence.Append(engine::Tweens::Scale(GetTransform(), {1.1f, 1.1f}, engine::Seconds(0.2)))
        .Append(engine::Tweens::To<float>([counted] { return *counted; },
                                          [this, counted](float value) {
                                              *counted = value;
                                              curNum = static_cast<int>(std::lround(value));
                                              // The label is tested again at each step, because it
                                              // can be gone by the time the sequence reaches the
                                              // count.
                                              if (label)
                                                  label->SetText(std::to_string(curNum));
                                          },
                                          static_cast<float>(to), engine::Seconds(time)))
        .Append(engine::Tweens::Scale(GetTransform(), {1, 1}, engine::Seconds(0.2)));
    sequence.SetLink(*this);
    tween = sequence;
    return sequence;
}

void TextEffectBehaviour::Finish() {
    if (tween && tween->IsPlaying())
        tween->Pause();
    // Scale and text are written directly, so the end state does not depend on how far the
    // sequence got. Before any SetToValue the number written is 0.
    GetTransform().localScale = {1, 1};
    if (label)
        label->SetText(std::to_string(finalNum));
    if (tween)
        tween->Kill();
    tween.reset();
}
