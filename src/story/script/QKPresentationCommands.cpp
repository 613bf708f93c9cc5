/*
 * Carries out the script commands that steer the story's presentation: panels, fades, portraits,
 * the background, the camera's clear colour, questions to the player and the switch to adventure
 * play. The Execute methods are coroutines that look up their services through the player at run
 * time and read their parameters there. A missing service or panel is handled per command: some
 * warn or skip, others throw. Several waits take the player's token, which tells a stop apart from
 * a request to finish early. RegisterPresentationCommands binds the classes to their script names.
 */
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

QKUIManager* uiService(novel::ScriptPlayer& player) {
    return player.Services().TryGet<QKUIManager>();
}

/// The first managed panel that fills the role.
template <typename Role>
Role* managedPanel(novel::ScriptPlayer& player) {
    // Panels are matched by the interface they implement, not by name, and the order of
    // GetManagedUIs decides between several.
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
    // `0,,90` over (10, 20, 30) gives (0, 20, 90); a fourth element is ignored.
    for (std::size_t i = 0; i < list.size() && i < 3; ++i)
        if (list[i])
            base[static_cast<int>(i)] = *list[i];
    return base;
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270; 450
// becomes 90.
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
    // The game's scenes were tuned with these: SmoothStep runs straight and Spring springs like out-elastic.
    switch (type) {
    case EasingType::Linear:
    case EasingType::SmoothStep: return [](float t) { return t; };
    case EasingType::Spring: return novel::EasingCurve(EasingType::EaseOutElastic);
    default: return novel::EasingCurve(type);
    }
}

std::optional<EasingType> Parse(std::string_view name) {
    return novel::ParseEasing(name);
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
        // A panel already loaded is reused; loading comes only when none is found.
        panel = ui->GetUI(name);
        // A name without a template fails to load; that is the warning below, not an error of the script.
        if (!panel) {
            try {
                panel = co_await ui->GetOrLoadUI(name, false);
            } catch (const engine::Cancelled&) {
                // Has to stay ahead of the general handler, so a cancelled load ends the command
                // instead of being reported as a missing panel.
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
    // Parameters go in before the panel is shown, so it appears with its new content; a panel
    // without IParameterized is shown and the parameters are dropped.
    if (params.HasValue())
        if (auto parameterized = dynamic_cast<IParameterized*>(panel)) {
            std::vector<std::string> values;
            // Empty elements are passed on as empty strings to keep positions: `a,,b` arrives as
            // three values.
            for (auto& value : params.Get(player))
                values.push_back(value.value_or(""));
            co_await parameterized->SetUIParameters(std::move(values), player.Token().CompletionRequested());
        }
    // A panel already on screen takes the new parameters without a second fade-in.
    if (!panel->Visible()) {
        // Absent seconds leave the timing to the panel, which an explicit 0 would not.
        std::optional<float> seconds;
        if (duration.HasValue())
            seconds = duration.Get(player);
        co_await panel->ChangeVisibility(true, seconds);
    }
}

engine::Task<> WaitForClick::Execute(novel::ScriptPlayer& player) {
    auto ui = uiService(player);
    auto panel = ui ? ui->GetUI<novel::ClickThroughPanel>() : nullptr;
    if (!panel) {
        player.LogWarning("找不到 ClickThroughPanel，无法等待点击");
        co_return;
    }
    // Shared ownership, because the callbacks handed out below may outlive this coroutine's frame.
    auto clicked = std::make_shared<bool>(false);
    const std::vector<std::string> keys{"Submit", "Cancel"};
    panel->Show(true, [clicked] { *clicked = true; }, keys);
    // A press of either key counts as the tap.
    std::vector<engine::CancellationRegistration> pressed;
    // Without an input service or a sampler for a key, a tap on the panel still ends the wait.
    if (auto input = player.Services().TryGet<novel::IInputService>())
        for (const auto& key : keys)
            if (auto sampler = input->GetSampler(key))
                pressed.push_back(sampler->GetNext().Register([clicked] { *clicked = true; }));
    // A key, or a stop of the script, leaves the panel up; nothing but this wait wants it there.
    struct PutAway {
        engine::Handle<novel::ClickThroughPanel> panel;
        // Runs on a normal end and when a stop throws out of the wait; a panel already gone or
        // hidden is left alone.
        ~PutAway() {
            if (panel && panel->Visible())
                panel->Hide();
        }
    } putAway{panel};
    // Only `cancel` is passed, so a request to finish early does not count as the click.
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
    // The body has no other coroutine keyword, and needs one to be a task.
    co_return;
}

FadeOut::FadeOut() {
    Declare("", time);
    Declare("color", colorHex);
}

// Serves `@fadeIn` too, which differs only in `cover`; both reject an unreadable colour before the
// overlay moves.
engine::Task<> FadeOut::Execute(novel::ScriptPlayer& player) {
    auto overlay = managedPanel<IFadeOverlay>(player);
    if (!overlay)
        throw std::runtime_error("no fade overlay among the panels");
    // Stays empty when no colour is given, leaving the choice to the overlay.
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
    // Only Character actors are switched off; backgrounds are not touched here.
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
    // Ordinary characters lack this mark in their id and stay; the target is spared so that its
    // own change can start from how it looks now. The duration 0 removes the others at once.
    for (auto character : actors.Actors(novel::ActorKind::Character))
        if (character->Id().find("头像") != std::string::npos && character->Visible() && character->Id() != target)
            co_await character->ChangeVisibility(false, {0, {}});
    co_await novel::ModifyCharacter::Execute(player);
}

QKModifyBackground::QKModifyBackground() {
    Declare("rotate", rotate);
}

engine::Task<> QKModifyBackground::Execute(novel::ScriptPlayer& player) {
    auto& actors = actorService(player);
    auto& background = actors.GetOrAddActor(id.Get(player), novel::ActorKind::Background);
    auto change = ResolveChange(player);
    if (!change.curve)
        change.curve = EasingTypeExtensions::ToEase(EasingType::Linear);
    // Visibility has to be read before Change starts, since the change can alter it.
    const float duration = background.Visible() ? change.duration : 0.f;
    // The turn is started first, so that it starts from where the background stands before any new rotation.
    auto turning = rotate.HasValue() ? rotateBy(player, background, duration) : engine::CompletedTask();
    // A tap or a skip shows the change as it will end.
    auto hurry = player.Token().EitherSignal();
    co_await engine::WhenAll(actors.Change(background, std::move(change), hurry.Token()), std::move(turning));
}

engine::Task<> QKModifyBackground::rotateBy(novel::ScriptPlayer& player, novel::UIActor& background, float duration) {
    // Finishing the old turn counts it in full: two quick runs of `rotate:0,0,90` from 0 end at
    // 180, not short of it.
    rotateTween.Complete();
    auto by = vectorOver(rotate.Get(player), glm::vec3(0));
    auto from = background.Rotation();
    // Wrapping keeps angles from growing over repeated turns: 350 + 90 ends at 440, and the next
    // run starts from 80.
    from = {wrapDegrees(from.x), wrapDegrees(from.y), wrapDegrees(from.z)};
    background.SetRotation(from);
    if (duration <= 0) {
        background.SetRotation(from + by);
        co_return;
    }
    // The target is not wrapped, so the turn keeps its direction: 270 + 180 runs up to 450 rather
    // than back to 90.
    rotateTween = engine::Tweens::To<glm::vec3>([&background] { return background.Rotation(); },
                                                [&background](glm::vec3 angles) { background.SetRotation(angles); },
                                                from + by, engine::Seconds(duration));
    // An unknown easing name falls back to linear without a warning.
    auto easing = actor.easing.HasValue() ? EasingTypeExtensions::Parse(actor.easing.Get(player)) : std::nullopt;
    rotateTween.SetEase(EasingTypeExtensions::ToEase(easing.value_or(EasingType::Linear)));
    if (auto object = background.Object())
        rotateTween.SetLink(*object);
    auto token = player.Token();
    // A handle of this run's own: a later run replaces rotateTween while this wait may still be
    // polling.
    auto running = rotateTween;
    co_await engine::WaitUntil([&] {
        // A stop freezes the background where it stands; the throw after the wait then passes the
        // stop on.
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
    // Empty text means black without an error; unreadable text logs one and still ends up black.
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
    // Case does not matter; another type, or none, stores text.
    auto numeric = novel::ToLowerAscii(type.Get(player)) == "numeric";
    auto keepPlaying = play.Get(player);
    auto question = player.LocalizedText(summary);
    auto predefined = player.LocalizedText(value);
    // No panel, or one of another type, ends the command here with the variable unchanged.
    auto panel = dynamic_cast<novel::VariableInputPanel*>(co_await ui->GetOrLoadUI("QKVariableInputUI", true));
    if (!panel)
        co_return;
    auto answer = co_await panel->Ask(std::move(question), std::move(predefined), numeric, player.Token().cancel);
    if (numeric)
        player.SetVariable(name, novel::Value::FromText(answer));
    else
        player.SetVariable(name, novel::Value(answer));
    // Stopping comes after the variable is set, so the answer is already stored.
    if (!keepPlaying)
        player.Stop();
}

void RegisterPresentationCommands(novel::CommandRegistry& registry) {
    registry.Register<QKPrintText>("print");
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
