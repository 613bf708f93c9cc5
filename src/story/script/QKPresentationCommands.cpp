#include "story/script/QKPresentationCommands.h"

#include "story/camera/QKCameraManager.h"
#include "story/ui/QKUIManager.h"

#include "state/SceneFlow.h"

#include "novel/actors/ActorManager.h"
#include "novel/input/InputService.h"
#include "novel/script/HtmlColor.h"
#include "novel/state/StateManager.h"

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

/// The first managed panel that fills the role.
template <typename Role>
Role* managedPanel(novel::ScriptPlayer& player) {
    if (auto ui = uiService(player))
        for (const auto& managed : ui->GetManagedUIs())
            if (auto found = dynamic_cast<Role*>(managed.panel))
                return found;
    return nullptr;
}

novel::ActorManager& actorService(novel::ScriptPlayer& player) {
    if (auto actors = player.Services().TryGet<novel::ActorManager>())
        return *actors;
    throw std::runtime_error("no actor service");
}

/// Up to three elements over `base`; elements left empty keep the base's.
glm::vec3 vectorOver(const novel::DecimalListParameter::List& list, glm::vec3 base) {
    for (std::size_t i = 0; i < list.size() && i < 3; ++i)
        if (list[i])
            base[static_cast<int>(i)] = *list[i];
    return base;
}

float wrapDegrees(float degrees) {
    auto wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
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

FadeOut::FadeOut() {
    Declare("", time);
    Declare("color", colorHex);
}

engine::Task<> FadeOut::Execute(novel::ScriptPlayer& player) {
    auto overlay = managedPanel<IFadeOverlay>(player);
    if (!overlay)
        throw std::runtime_error("no fade overlay among the panels");
    std::optional<engine::Color> color;
    if (colorHex.HasValue()) {
        auto text = colorHex.Get(player);
        color = novel::ParseHtmlColor(text);
        if (!color)
            throw novel::ParameterError("color参数值无效: " + text);
    }
    if (cover)
        co_await overlay->FadeOut(time.Get(player), color);
    else
        co_await overlay->FadeIn(time.Get(player), color);
}

SwitchToAdventureMode::SwitchToAdventureMode() {
    Declare("reset", ResetState);
}

engine::Task<> SwitchToAdventureMode::Execute(novel::ScriptPlayer& player) {
    if (auto input = player.Services().TryGet<novel::IInputService>())
        input->SetProcessInput(false);
    player.Printer().SetVisible(false);
    if (ResetState.Get(player))
        player.State().ResetGame();
    if (auto ui = uiService(player); ui && ui->Container())
        ui->Container()->SetActive(false);
    if (auto actors = player.Services().TryGet<novel::ActorManager>())
        for (auto character : actors->Actors(novel::ActorKind::Character))
            if (auto object = character->Object())
                object->SetActive(false);
    // Last: the stop ends this very command at its next wait.
    player.Stop();
    co_return;
}

engine::Task<> ModifyAvatar::Execute(novel::ScriptPlayer& player) {
    auto target = idAndAppearance.Get(player).name;
    auto& actors = actorService(player);
    for (auto character : actors.Actors(novel::ActorKind::Character))
        if (character->Id().find("头像") != std::string::npos && character->Visible() && character->Id() != target)
            co_await character->ChangeVisibility(false, {0, {}});
    co_await novel::ModifyCharacter::Execute(player);
}

QKModifyBackground::QKModifyBackground() {
    Declare("", appearance);
    Declare("id", id);
    Declare("visible", visible);
    Declare("position", position);
    Declare("rotation", rotation);
    Declare("scale", scale);
    Declare("tint", tint);
    Declare("easing", easing);
    Declare("time", time);
    Declare("rotate", rotate);
}

engine::Task<> QKModifyBackground::Execute(novel::ScriptPlayer& player) {
    auto& background = actorService(player).GetOrAddActor(id.Get(player), novel::ActorKind::Background);
    auto curve = EasingTypeExtensions::ToEase(EasingType::Linear);
    if (easing.HasValue()) {
        auto name = easing.Get(player);
        if (auto parsed = EasingTypeExtensions::Parse(name))
            curve = EasingTypeExtensions::ToEase(*parsed);
        else
            player.LogWarning(fmt::format("Failed to parse '{}' easing.", name));
    }
    const float duration = background.Visible() ? time.Get(player) : 0.f;
    const novel::ActorTween tween{duration, curve};
    auto token = player.Token().cancel;
    std::vector<engine::Task<>> changes;
    if (appearance.HasValue()) {
        auto name = appearance.Get(player);
        changes.push_back([](novel::UIActor& actor, std::string name, novel::ActorTween tween,
                             engine::CancellationToken token) -> engine::Task<> {
            if (!co_await actor.ChangeAppearance(name, tween, token))
                throw std::runtime_error(fmt::format("no background picture '{}'", name));
        }(background, name, tween, token));
    }
    if (position.HasValue()) {
        auto at = vectorOver(position.Get(player), glm::vec3(background.Position(), 0));
        changes.push_back(background.ChangePosition({at.x, at.y}, tween, token));
    }
    if (rotation.HasValue())
        changes.push_back(
            background.ChangeRotation(vectorOver(rotation.Get(player), background.Rotation()), tween, token));
    if (rotate.HasValue())
        changes.push_back(rotateBy(player, background, duration, curve));
    if (scale.HasValue()) {
        auto size = vectorOver(scale.Get(player), glm::vec3(background.Scale(), 1));
        changes.push_back(background.ChangeScale({size.x, size.y}, tween, token));
    }
    if (tint.HasValue()) {
        auto text = tint.Get(player);
        auto color = novel::ParseHtmlColor(text);
        if (!color)
            throw novel::ParameterError("tint参数值无效: " + text);
        changes.push_back(background.ChangeTint(*color, tween, token));
    }
    changes.push_back(background.ChangeVisibility(visible.Get(player), {time.Get(player), curve}, token));
    for (auto& change : changes)
        co_await std::move(change);
}

engine::Task<> QKModifyBackground::rotateBy(novel::ScriptPlayer& player, novel::UIActor& background, float duration,
                                            std::function<float(float)> curve) {
    rotateTween.Complete();
    auto by = vectorOver(rotate.Get(player), glm::vec3(0));
    auto from = background.Rotation();
    from = {wrapDegrees(from.x), wrapDegrees(from.y), wrapDegrees(from.z)};
    background.SetRotation(from);
    if (duration <= 0) {
        background.SetRotation(from + by);
        co_return;
    }
    rotateTween = engine::Tweens::To<glm::vec3>([&background] { return background.Rotation(); },
                                                [&background](glm::vec3 angles) { background.SetRotation(angles); },
                                                from + by, engine::Seconds(duration));
    rotateTween.SetEase(std::move(curve));
    if (auto object = background.Object())
        rotateTween.SetLink(*object);
    auto token = player.Token();
    auto running = rotateTween;
    co_await engine::WaitUntil([&] {
        if (token.cancel.IsCancellationRequested()) {
            running.Kill();
            return true;
        }
        if (token.CompletionRequested())
            running.Complete();
        return !running.IsActive();
    });
    token.cancel.ThrowIfCancellationRequested();
}

SetCameraClearColor::SetCameraClearColor() {
    Declare("", Color);
}

engine::Task<> SetCameraClearColor::Execute(novel::ScriptPlayer& player) {
    auto camera = player.Services().TryGet<QKCameraManager>();
    if (!camera) {
        player.LogWarning("无法获取主相机，clearColor命令执行失败");
        co_return;
    }
    std::optional<engine::Color> color;
    if (auto text = Color.Get(player); !text.empty()) {
        color = novel::ParseHtmlColor(text);
        if (!color)
            player.LogError("Failed to parse '" + text +
                            "' color to apply clear color modification. See the API docs for supported color formats.");
    }
    camera->SetBackgroundColor(color.value_or(engine::Color::Black()).ToVec4());
}

QKInputCustomVariable::QKInputCustomVariable() {
    Declare("", variableName, true);
    Declare("type", type);
    Declare("summary", summary);
    Declare("value", value);
    Declare("play", play);
}

engine::Task<> QKInputCustomVariable::Execute(novel::ScriptPlayer& player) {
    auto ui = uiService(player);
    if (!ui)
        throw std::runtime_error("no UI service");
    auto name = variableName.Get(player);
    auto numeric = novel::ToLowerAscii(type.Get(player)) == "numeric";
    auto keepPlaying = play.Get(player);
    auto panel = dynamic_cast<novel::VariableInputPanel*>(co_await ui->GetOrLoadUI("QKVariableInputUI", true));
    if (!panel)
        co_return;
    auto answer = co_await panel->AskText(summary.Get(player), value.Get(player), player.Token().cancel);
    if (numeric)
        player.SetVariable(name, novel::Value(novel::Value::FromText(answer).AsNumber()));
    else
        player.SetVariable(name, novel::Value(answer));
    if (!keepPlaying)
        player.Stop();
}

void RegisterPresentationCommands(novel::CommandRegistry& registry) {
    registry.Register<FadeIn>("fadeIn");
    registry.Register<FadeOut>("fadeOut");
    registry.Register<SwitchToAdventureMode>("adventure");
    registry.Register<ModifyAvatar>("avatar");
    registry.Register<QKModifyBackground>("back");
    registry.Register<SetCameraClearColor>("clearColor");
    registry.Register<QKInputCustomVariable>("input");
    registry.Register<QKShow>("showUIParams");
    registry.Register<WaitForClick>("click");
    registry.Register<HidePresenter>("hidePresenter");
    registry.Register<FreeLook>("freeLook");
}
