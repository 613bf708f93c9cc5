/*
 * Plays a short banner animation: two lines fill one after the other, then the width folds to
 * zero. Awake looks the parts up by path, and play checks each handle before using it, so a banner
 * lacking a line or its text still runs the rest. Show starts the coroutine and returns without
 * waiting for it.
 */
#include "puzzle/KeywordGoodBehavior.h"

#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

using namespace std::chrono_literals;

VRELLIN_COMPONENT(KeywordGoodBehavior) {
    VRELLIN_METHOD(Show);
}

namespace {

engine::Tween Fill(engine::Image& line, engine::Seconds delay) {
    return engine::Tweens::To(line, &engine::Image::fillAmount, 1.0f, engine::Seconds(0.5))
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delay);
}

} // namespace

void KeywordGoodBehavior::Awake() {
    const engine::GameObject& self = GetGameObject();
    auto part = [&self]<class T>(std::string_view path) -> T* {
        engine::GameObject* found = self.Find(path);
        return found ? found->GetComponent<T>() : nullptr;
    };
    line1Img = part.operator()<engine::Image>("Line1");
    line2Img = part.operator()<engine::Image>("Line2");
    textText = part.operator()<engine::Label>("Text");
    rect = GetComponent<engine::RectTransform>();
}

void KeywordGoodBehavior::Show() {
    play().Forget();
}

engine::Task<> KeywordGoodBehavior::play() {
    // A finished run leaves the lines full, the width at zero and the text hidden, so all of it is
    // put back before the first wait.
    GetGameObject().SetActive(true);
    if (textText)
        textText->GetGameObject().SetActive(true);
    for (engine::Image* line : {line1Img.Get(), line2Img.Get()})
        if (line)
            line->fillAmount = 0;
    if (rect)
        rect->SetSize(BannerSize);
    co_await engine::Delay(500ms);

    // Neither fill is awaited: the second ends 0.2 + 0.5 = 0.7 s in, well inside the 1.5 s wait
    // that follows.
    if (line1Img)
        Fill(*line1Img, engine::Seconds(0));
    if (line2Img)
        Fill(*line2Img, engine::Seconds(0.2));
    co_await engine::Delay(1500ms);

    SoundCue::Play("wipeout");
    if (!rect)
        co_return;
    engine::RectTransform& banner = *rect;
    // Only the width moves; the target keeps the full height.
    co_await engine::Tweens::To<glm::vec2>([&banner] { return banner.sizeDelta; },
                                           [&banner](glm::vec2 size) { banner.SetSize(size); }, {0, BannerSize.y},
                                           engine::Seconds(0.8))
        .SetEase(engine::Ease::InOutSine)
        .SetLink(*this);
    if (textText)
        textText->GetGameObject().SetActive(false);
}
