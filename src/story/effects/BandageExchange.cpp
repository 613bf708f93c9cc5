/*
 * Lays out a row of rotated strips once, keeps them for later spawns and fills a chosen part of
 * them with tweens. Parameters are parsed and stored first, and that step also builds the strips
 * or turns existing ones; awaiting the spawn then plays whatever range, interval and direction are
 * stored. Every strip carries a normalized position that is compared with the stored range to
 * decide whether it takes part. Tweens are kept per image, so that a new fill can finish the one
 * before it and destruction can stop those still running.
 */
#include "story/effects/BandageExchange.h"

#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

#include <charconv>
#include <cmath>
#include <optional>

VRELLIN_COMPONENT(BandageExchange) {
    VRELLIN_FIELD(partTemplate);
    VRELLIN_FIELD(container);
    VRELLIN_FIELD(bandageLength);
    VRELLIN_FIELD(topRotateZ);
    VRELLIN_FIELD(bottomRotateZ);
    VRELLIN_FIELD(extraSpacing);
    VRELLIN_FIELD(testStartX);
    VRELLIN_FIELD(testEndX);
    VRELLIN_FIELD(testInterval);
    VRELLIN_FIELD(testDirection);
    VRELLIN_METHOD(TestBandageAnimation);
}

namespace {

/// A decimal as scripts write it anywhere: blanks around it, a sign, a point and an exponent allowed.
std::optional<float> parseDecimal(std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed before
    // the call.
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text: "0.5" passes, while "0.5x" stops at the x and is
    // rejected.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

constexpr float degreesToRadians = 0.017453292f;

} // namespace

// Tweens are killed before the strips go, because their callbacks write through a reference to the
// image. The strips are destroyed by hand since they hang below the container, which may be
// another object.
void BandageExchange::OnDestroy() {
    for (auto& [image, tween] : imageTweeners)
        tween.Kill();
    imageTweeners.clear();
    for (auto& item : bandageItems)
        if (item.rectTransform)
            engine::Destroy(item.rectTransform->GetGameObject());
    bandageItems.clear();
}

void BandageExchange::SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) {
    if (parameters.size() < 4) {
        engine::Log::Error("BandageExchange requires 4 parameters: startX, endX, interval, direction");
        return;
    }
    const std::pair<float*, const char*> numbers[] = {{&startX, "startX"}, {&endX, "endX"}, {&interval, "interval"}};
    // The first bad number ends the set-up: those before it are already stored, while direction
    // and strips stay as they were.
    for (std::size_t i = 0; i < 3; ++i) {
        auto value = parseDecimal(parameters[i]);
        if (!value) {
            engine::Log::Error("Failed to parse {}: {}", numbers[i].second, parameters[i]);
            return;
        }
        *numbers[i].first = *value;
    }
    direction = parameters[3];
    if (direction != "Top" && direction != "Bottom") {
        engine::Log::Error("Invalid direction: {}. Must be 'Top' or 'Bottom'", direction);
        return;
    }
    // Strips are built on the first valid spawn only, after the direction is stored, because their
    // angle depends on it.
    if (bandageItems.empty())
        instantiateBandages();
    else
        turnStrips();
    // Only strips in the new range are emptied; the others keep their fill, so one spawn can carry
    // on the wipe of another.
    for (auto& item : bandageItems)
        if (selected(item) && item.image)
            item.image->fillAmount = 0;
}

// Changes the rotation only. Pitch and positions stay as built, which fits the default angles
// because 20 and 200 degrees have cosines of equal size.
void BandageExchange::turnStrips() {
    for (auto& item : bandageItems)
        if (item.rectTransform)
            item.rectTransform->localRotation = angle();
}

void BandageExchange::instantiateBandages() {
    if (!makePart && partTemplate.empty()) {
        engine::Log::Error("BandageExchange: the strip template is not assigned");
        return;
    }
    engine::RectTransform* parent = container ? container.Get() : GetGameObject().GetComponent<engine::RectTransform>();
    if (!parent) {
        engine::Log::Error("BandageExchange on '{}' has no rectangle transform", GetGameObject().Name());
        return;
    }
    auto make = [&]() -> engine::GameObject& {
        return makePart ? makePart(parent->GetGameObject())
                        : engine::Loader::Instantiate(partTemplate, &parent->GetGameObject());
    };
    // The template's width, read from a first strip that becomes strip 0.
    auto& first = make();
    auto firstRect = first.GetComponent<engine::RectTransform>();
    if (!firstRect) {
        engine::Log::Error("BandageExchange: the strip template needs a rectangle transform");
        engine::Destroy(first);
        return;
    }
    const float w = firstRect->Size().x;
    const float a = angle();
    const float c = parent->Size().x;
    // The pitch is the width a slanted strip covers along the horizontal, plus the extra spacing.
    // The absolute value is needed because the cosine of 200 degrees is negative. The result must
    // stay above 0, as the strip count divides by it.
    const float d = extraSpacing + std::abs(w / std::cos(a * degreesToRadians));
    // Six strips more than the band needs, so that the slanted ends still cover its edges. A band
    // of 1000 with a pitch of 100 gets 10 + 6 = 16.
    const int n = static_cast<int>(std::ceil(c / d)) + 6;
    for (int i = 0; i < n; ++i) {
        auto& strip = i == 0 ? first : make();
        auto rect = strip.GetComponent<engine::RectTransform>();
        auto image = strip.GetComponent<engine::Image>();
        if (!rect || !image) {
            engine::Log::Error("BandageExchange: the strip template needs a rectangle transform and an image");
            engine::Destroy(strip);
            continue;
        }
        image->fillAmount = 0;
        rect->sizeDelta = {w, bandageLength};
        rect->localRotation = a;
        // Strips run from right to left, starting three pitches beyond the right edge. With a band
        // of 1000 and a pitch of 100, strip 0 sits at 800, strip 8 at 0 and strip 15 at -700.
        const float x = c / 2 + 3 * d - static_cast<float>(i) * d;
        rect->localPosition = {x, 0};
        // Maps the position to 0 at the first strip and towards 1 on the left. In the same example
        // strip 8 gets 1 - 800 / 1600 = 0.5 and strip 15 gets 0.9375.
        bandageItems.push_back({*image, *rect, 1 - (x - (-c / 2 - 3 * d)) / (c + 6 * d)});
    }
}

void BandageExchange::TestBandageAnimation() {
    startX = testStartX;
    endX = testEndX;
    interval = testInterval;
    direction = testDirection;
    if (bandageItems.empty())
        instantiateBandages();
    else
        turnStrips();
    PlayBandageAnimation({}).Forget();
}

engine::Task<> BandageExchange::AwaitSpawn(engine::CancellationToken token) {
    co_await PlayBandageAnimation(token);
}

// Both ends of the range count: with 16 strips, a range of 0 to 0.5 picks strips 0 to 8. Without
// strips the task has nothing to wait for.
engine::Task<> BandageExchange::PlayBandageAnimation(engine::CancellationToken token) {
    std::vector<const BandageItem*> chosen;
    for (const auto& item : bandageItems)
        if (selected(item))
            chosen.push_back(&item);
    std::ranges::sort(chosen, {}, &BandageItem::targetX);
    std::vector<engine::Task<>> fills;
    // Delays are multiples counted from the common start, not chained. Nine strips at 0.1 seconds
    // begin between 0 and 0.8, and the last is full at 1.8. Cancellation keeps further fills from
    // being started.
    for (std::size_t k = 0; k < chosen.size() && !token.IsCancellationRequested(); ++k)
        fills.push_back(animateFillWithDelay(chosen[k]->image, interval * static_cast<float>(k), token));
    for (auto& fill : fills)
        co_await std::move(fill);
}

engine::Task<> BandageExchange::animateFillWithDelay(engine::Handle<engine::Image> image, float delay,
                                                     engine::CancellationToken token) {
    if (delay > 0)
        co_await engine::Delay(std::chrono::duration<float>(delay), token);
    co_await animateFill(image, token);
}

engine::Task<> BandageExchange::animateFill(engine::Handle<engine::Image> image, engine::CancellationToken token) {
    // The strip may have been destroyed during the delay.
    if (!image)
        co_return;
    auto& tween = imageTweeners[image.Get()];
    // Finishes an earlier fill of this image first, so that two tweens never write to it together.
    // The reset to 0 has to follow, since completing leaves the strip full.
    tween.Complete();
    auto& strip = *image;
    strip.fillAmount = 0;
    tween = engine::Tweens::To<float>([&strip] { return strip.fillAmount; },
                                      [&strip](float amount) { strip.fillAmount = amount; }, 1.f, engine::Seconds(1));
    tween.SetEase(engine::Ease::InOutSine).SetLink(strip.GetGameObject());
    // The coroutine holds its own copy because the map entry can be replaced by a later fill or
    // cleared on destruction while this one waits. Cancellation completes the tween, so the strip
    // ends full instead of stopping halfway.
    auto running = tween;
    auto registration = token.Register([running]() mutable { running.Complete(); });
    co_await running;
}
