#include "story/script/QKPresentationCommands.h"

#include "story/ui/QKUIManager.h"

#include "novel/script/ScriptPlayer.h"
#include "novel/ui/EnginePanels.h"

#include "engine/async/Waits.h"
#include "engine/tween/Ease.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace {

using Curve = std::function<float(float)>;

Curve engineCurve(engine::Ease ease) {
    return [ease](float t) { return engine::Evaluate(ease, t); };
}

float outQuint(float t) {
    return 1 - std::pow(1 - t, 5.f);
}

float outCirc(float t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}

float inOutElastic(float t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.f : 1.f;
    constexpr float period = 2 * std::numbers::pi_v<float> / 4.5f;
    if (t < 0.5f)
        return -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * period)) / 2;
    return std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * period) / 2 + 1;
}

/// In, out and in-out curves built from one out curve.
Curve in(float (*out)(float)) {
    return [out](float t) { return 1 - out(1 - t); };
}

Curve inOut(float (*out)(float)) {
    return [out](float t) { return t < 0.5f ? (1 - out(1 - 2 * t)) / 2 : (1 + out(2 * t - 1)) / 2; };
}

QKUIManager* uiService(novel::ScriptPlayer& player) {
    return player.Services().TryGet<QKUIManager>();
}

/// The backdrop lives only in the title scene; elsewhere the command warns and does nothing.
ITitleBackdrop* titleBackdrop(novel::ScriptPlayer& player, std::string_view command) {
    if (auto ui = uiService(player))
        for (const auto& managed : ui->GetManagedUIs())
            if (auto backdrop = dynamic_cast<ITitleBackdrop*>(managed.panel))
                return backdrop;
    player.LogWarning(fmt::format("{}命令只能在标题场景中使用：找不到标题背景", command));
    return nullptr;
}

} // namespace

namespace EasingTypeExtensions {

std::function<float(float)> ToEase(EasingType type) {
    using engine::Ease;
    switch (type) {
    case EasingType::Spring: return engineCurve(Ease::OutElastic);
    case EasingType::EaseInQuad: return engineCurve(Ease::InQuad);
    case EasingType::EaseOutQuad: return engineCurve(Ease::OutQuad);
    case EasingType::EaseInOutQuad: return engineCurve(Ease::InOutQuad);
    case EasingType::EaseInCubic: return engineCurve(Ease::InCubic);
    case EasingType::EaseOutCubic: return engineCurve(Ease::OutCubic);
    case EasingType::EaseInOutCubic: return engineCurve(Ease::InOutCubic);
    case EasingType::EaseInQuart: return engineCurve(Ease::InQuart);
    case EasingType::EaseOutQuart: return engineCurve(Ease::OutQuart);
    case EasingType::EaseInOutQuart: return engineCurve(Ease::InOutQuart);
    case EasingType::EaseInQuint: return in(outQuint);
    case EasingType::EaseOutQuint: return outQuint;
    case EasingType::EaseInOutQuint: return inOut(outQuint);
    case EasingType::EaseInSine: return engineCurve(Ease::InSine);
    case EasingType::EaseOutSine: return engineCurve(Ease::OutSine);
    case EasingType::EaseInOutSine: return engineCurve(Ease::InOutSine);
    case EasingType::EaseInExpo: return engineCurve(Ease::InExpo);
    case EasingType::EaseOutExpo: return engineCurve(Ease::OutExpo);
    case EasingType::EaseInOutExpo: return engineCurve(Ease::InOutExpo);
    case EasingType::EaseInCirc: return in(outCirc);
    case EasingType::EaseOutCirc: return outCirc;
    case EasingType::EaseInOutCirc: return inOut(outCirc);
    case EasingType::EaseInBounce: return engineCurve(Ease::InBounce);
    case EasingType::EaseOutBounce: return engineCurve(Ease::OutBounce);
    case EasingType::EaseInOutBounce: return engineCurve(Ease::InOutBounce);
    case EasingType::EaseInBack: return engineCurve(Ease::InBack);
    case EasingType::EaseOutBack: return engineCurve(Ease::OutBack);
    case EasingType::EaseInOutBack: return engineCurve(Ease::InOutBack);
    case EasingType::EaseInElastic: return engineCurve(Ease::InElastic);
    case EasingType::EaseOutElastic: return engineCurve(Ease::OutElastic);
    case EasingType::EaseInOutElastic: return inOutElastic;
    default: return [](float t) { return t; };
    }
}

std::optional<EasingType> Parse(std::string_view name) {
    static constexpr std::string_view families[] = {"Quad", "Cubic", "Quart",  "Quint", "Sine",
                                                    "Expo", "Circ",  "Bounce", "Back",  "Elastic"};
    static constexpr std::string_view directions[] = {"EaseIn", "EaseOut", "EaseInOut"};
    auto lower = novel::ToLowerAscii(name);
    for (auto [text, type] : {std::pair{"linear", EasingType::Linear}, std::pair{"smoothstep", EasingType::SmoothStep},
                              std::pair{"spring", EasingType::Spring}})
        if (lower == text)
            return type;
    int value = static_cast<int>(EasingType::EaseInQuad);
    for (auto family : families)
        for (auto direction : directions) {
            if (lower == novel::ToLowerAscii(std::string(direction) + std::string(family)))
                return static_cast<EasingType>(value);
            ++value;
        }
    return std::nullopt;
}

} // namespace EasingTypeExtensions

QKShow::QKShow() {
    Declare("", uiName, true);
    Declare("params", params);
    Declare("time", duration);
}

engine::Task<> QKShow::Execute(novel::ScriptPlayer& player) {
    auto name = uiName.Get(player);
    novel::CustomPanel* panel = nullptr;
    if (auto ui = uiService(player)) {
        panel = ui->GetUI(name);
        // A name without a template fails to load; that is the warning below, not an error of the script.
        if (!panel) {
            try {
                panel = co_await ui->GetOrLoadUI(name, false);
            } catch (const engine::Cancelled&) {
                throw;
            } catch (const std::exception&) {
                panel = nullptr;
            }
        }
    }
    if (!panel) {
        player.LogWarning(
            fmt::format("Failed to show '{}' UI: managed UI with the specified resource name not found.", name));
        co_return;
    }
    if (params.HasValue())
        if (auto parameterized = dynamic_cast<IParameterized*>(panel)) {
            std::vector<std::string> values;
            for (auto& value : params.Get(player))
                values.push_back(value.value_or(""));
            co_await parameterized->SetUIParameters(std::move(values), player.Token().CompletionRequested());
        }
    if (!panel->Visible())
        co_await panel->ChangeVisibility(true);
}

engine::Task<> WaitForClick::Execute(novel::ScriptPlayer& player) {
    auto ui = uiService(player);
    auto panel = ui ? ui->GetUI<novel::ClickThroughPanel>() : nullptr;
    if (!panel) {
        player.LogWarning("找不到 ClickThroughPanel，无法等待点击");
        co_return;
    }
    auto clicked = std::make_shared<bool>(false);
    // Nothing is held back: a tap, "Submit" and "Cancel" all count as the click.
    panel->Show(true, [clicked] { *clicked = true; }, {});
    co_await engine::WaitUntil([clicked] { return *clicked; }, player.Token().cancel);
}

HidePresenter::HidePresenter() {
    Declare("time", tweenTime);
}

engine::Task<> HidePresenter::Execute(novel::ScriptPlayer& player) {
    if (auto backdrop = titleBackdrop(player, "hidePresenter"))
        co_await backdrop->HideCharacter(tweenTime.Get(player));
}

FreeLook::FreeLook() {
    Declare("", enable);
}

engine::Task<> FreeLook::Execute(novel::ScriptPlayer& player) {
    if (auto backdrop = titleBackdrop(player, "freeLook"))
        backdrop->EnableFreeLook(enable.Get(player));
    co_return;
}

void RegisterPresentationCommands(novel::CommandRegistry& registry) {
    registry.Register<QKShow>("showUIParams");
    registry.Register<WaitForClick>("click");
    registry.Register<HidePresenter>("hidePresenter");
    registry.Register<FreeLook>("freeLook");
}
