/*
 * Drives the title backdrop: a view offset eases toward the pointer and shifts the layers, the
 * host appears and fades, and menu clicks lead to sounds, popups, scenes or scripts. Update turns
 * a touch or mouse position into viewTarget; LateUpdate moves view toward it and places the
 * layers. enableFreeLook and the canvas group's interactable flag together gate the steering, and
 * EnableFreeLook sets both. Awake binds the buttons, reads isDay, which picks scripts and
 * greetings, and puts the host's filters at rest. The host's animations are coroutines, so clicks
 * and the script commands in SetUIParameters can wait for them to end.
 */
#include "scenes/TitleBackgroundUI.h"

#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/InputBlocker.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "novel/text/ManagedText.h"

#include <algorithm>
#include <charconv>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration titleBackgroundUITexts{
    {"主持人", &TitleBackgroundUI::主持人},     {"收藏", &TitleBackgroundUI::收藏},
    {"迷你工坊", &TitleBackgroundUI::迷你工坊}, {"社区交流", &TitleBackgroundUI::社区交流},
    {"派蒙", &TitleBackgroundUI::派蒙},         {"昼夜变换", &TitleBackgroundUI::昼夜变换}};

} // namespace

VRELLIN_COMPONENT(TitleBackgroundUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(collectionItem);
    VRELLIN_FIELD(zuroItem);
    VRELLIN_FIELD(workShopItem);
    VRELLIN_FIELD(promotionItem);
    VRELLIN_FIELD(dayNightChangeItem);
    VRELLIN_FIELD(pymonItem);
    VRELLIN_FIELD(characterSk);
    VRELLIN_FIELD(characterGlowFilter);
    VRELLIN_FIELD(characterRedrawFilter);
    VRELLIN_FIELD(characterOnClickEffectSk);
    VRELLIN_FIELD(pymonAnimationPlayer);
    VRELLIN_FIELD(layers);
    VRELLIN_FIELD(followSpeed);
    VRELLIN_FIELD(maxRange);
}

namespace {

// Set by each Awake, so the instance that woke last is the one Current() hands out.
engine::Handle<TitleBackgroundUI> theBackground;

/// How long the host takes to fade in, and then its glow to die away.
constexpr float ShowAnimationSeconds = 0.85f;

/// How far each layer moves per unit of view offset, back to front.
constexpr float LayerDepth[] = {50, 40, 30, 25};

/// A duration argument of a script parameter: blanks around it allowed, `fallback` when it is missing or unreadable.
float DurationArg(const std::vector<std::string>& parameters, float fallback) {
    // The argument is the second entry, since the first one names the action.
    if (parameters.size() < 2)
        return fallback;
    const std::string& text = parameters[1];
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return fallback;
    const auto last = text.find_last_not_of(" \t");
    // from_chars accepts a minus sign but not a leading plus, so a plus is stepped over by hand: "
    // +0.5 " reads as 0.5.
    const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
    float value = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + last + 1, value);
    // The number must reach the last non-blank character. "0.5s" stops at the "s" and gives the
    // fallback instead of 0.5.
    return error == std::errc() && end == text.data() + last + 1 ? value : fallback;
}

/// Until `entry` has played through, left its track to something else, or stopped moving with its hidden skeleton.
engine::Task<> PlayedThrough(std::shared_ptr<engine::TrackEntry> entry, engine::Handle<engine::GameObject> drawn) {
    // The flag is shared between the listener that sets it and the wait condition that reads it,
    // so it lives on the heap and both hold a share of it.
    auto left = std::make_shared<bool>(false);
    auto leaving = entry->End.Listen([left] { *left = true; });
    co_await engine::WaitUntil(
        [entry, left, drawn] { return entry->IsComplete() || *left || !drawn || !drawn->ActiveInHierarchy(); });
}

} // namespace

TitleBackgroundUI* TitleBackgroundUI::Current() {
    return theBackground.Get();
}

// Skips an entry that is missing or has no button, so Awake can pass optional items such as
// pymonItem without checking them first.
void TitleBackgroundUI::bind(engine::Handle<TitleMainMenuItem>& item, void (TitleBackgroundUI::*handler)()) {
    if (item && item->btn)
        item->btn->onClick.Add(*this, handler);
}

void TitleBackgroundUI::Awake() {
    QKCustomUI::Awake();
    theBackground = this;
    Broadcaster::SubscribeToChannel(*this, EMessageChanel::StoryScript);
    // Read once here and kept for the life of the backdrop; without global data the day side is
    // assumed.
    isDay = GlobalData::Instance() ? GlobalData::Instance()->isDay : true;
    bind(collectionItem, &TitleBackgroundUI::OnCollectionButtonClicked);
    bind(zuroItem, &TitleBackgroundUI::OnZuroButtonClicked);
    bind(workShopItem, &TitleBackgroundUI::OnWorkShopButtonClicked);
    bind(promotionItem, &TitleBackgroundUI::OnPromotionButtonClicked);
    bind(pymonItem, &TitleBackgroundUI::OnPymonButtonClicked);
    bind(dayNightChangeItem, &TitleBackgroundUI::OnDayNightChangeButtonClicked);
    UpdateMenuItemTexts();
    ResetCharacterAnimation();
    // Glow 0 and redraw 1 are the rest values, at which both setters switch their filter off. The
    // host then stays hidden until ShowCharacter or ShowCharacterWithVFX activates it.
    SetGlowStrength(characterGlowFilter.Get(), 0);
    SetRedrawStrength(characterRedrawFilter.Get(), 1);
    if (characterSk)
        characterSk->GetGameObject().SetActive(false);
    if (characterOnClickEffectSk)
        characterOnClickEffectSk->GetGameObject().SetActive(false);
}

// Null means there is no host, and the callers use it as that test. A host without a canvas group
// gets one on first use, so the fades can rely on it.
engine::CanvasGroup* TitleBackgroundUI::characterGroup() {
    if (!characterSk)
        return nullptr;
    auto& host = characterSk->GetGameObject();
    auto* group = host.GetComponent<engine::CanvasGroup>();
    return group ? group : &host.AddComponent<engine::CanvasGroup>();
}

void TitleBackgroundUI::ResetCharacterAnimation() {
    if (!characterSk || !characterSk->HasSkeleton())
        return;
    auto& state = characterSk->State();
    // Whatever still plays, such as the one-shot tap reaction, is dropped before the two loops
    // start on their tracks.
    state.ClearTracks();
    state.SetAnimation(0, "待机呼吸", true);
    state.SetAnimation(1, "待机动作", true);
}

// Pairs with the subscription made in Awake, so that no script message is sent to a destroyed
// backdrop.
void TitleBackgroundUI::OnDestroy() {
    Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::StoryScript);
}

// Runs in Awake and again when the language changes. The table points at the static strings, so
// each run picks up their current contents, and entries that are not set are skipped.
void TitleBackgroundUI::UpdateMenuItemTexts() {
    const std::pair<engine::Handle<TitleMainMenuItem>*, std::string*> texts[] = {
        {&zuroItem, &主持人},        {&collectionItem, &收藏}, {&workShopItem, &迷你工坊},
        {&promotionItem, &社区交流}, {&pymonItem, &派蒙},      {&dayNightChangeItem, &昼夜变换},
    };
    for (auto [item, text] : texts)
        if (*item)
            (*item)->text = *text;
}

engine::Task<> TitleBackgroundUI::HandleLocaleChanged(std::string locale) {
    UpdateMenuItemTexts();
    co_await QKCustomUI::HandleLocaleChanged(std::move(locale));
}

// The script that belongs to the current side, used by the greeting and by the day and night
// entry. The companion's click does not use it and plays from "Day" on either side.
std::string TitleBackgroundUI::sideScript() const {
    return isDay ? "Day" : "Night";
}

// Sets the menu's interactable flag along with the look, so a caller that wants to keep a
// different flag must write it afterwards. Each call also ends a running touch drag and tells the
// Freelook channel, even when the state does not change.
void TitleBackgroundUI::EnableFreeLook(bool enable) {
    enableFreeLook = enable;
    Group().interactable = enable;
    isTouchDraggingCamera = false;
    // An earlier glide is stopped first. Left running, it would keep writing view while LateUpdate
    // eases the same value toward the pointer, or while a new glide starts.
    recenter.Kill();
    if (!enable) {
        // The view glides back to the middle over a second, whatever it was doing.
        viewTarget = {0, 0};
        // The start is captured by value because the tween overwrites view. From (1, 0.1), the
        // view is (0.5, 0.05) when t reaches 0.5 and exactly the middle at 1.
        const glm::vec2 from = view;
        recenter =
            engine::Tweens::To<float>([] { return 0.0f; }, [this, from](float t) { view = from * (1 - t); }, 1.0f, 1s)
                .SetEase(engine::Ease::InOutSine)
                .SetLink(*this);
    }
    Broadcaster::Broadcast(this, EMessageChanel::Freelook, enable ? EMessageType::Started : EMessageType::Ended);
}

// Scales the distance from the centre by half the viewport. With the default maxRange on a 1920 by
// 1080 viewport, the point (1440, 540) gives (1.5 * 480 / 960, 0) = (0.75, 0). The viewport must
// not be zero on either axis, and points outside it are not clamped.
glm::vec2 TitleBackgroundUI::GetCameraOffsetForScreenPosition(glm::vec2 position, glm::vec2 viewport) const {
    const glm::vec2 half = viewport * 0.5f;
    return {maxRange.x * (position.x - half.x) / half.x, maxRange.y * (position.y - half.y) / half.y};
}

// Multiplies the offset by each layer's depth. At view (1, 0.1) the first layer sits at (50, 5)
// and the last at (25, 2.5).
std::array<glm::vec2, 4> TitleBackgroundUI::LayerPositions(glm::vec2 view) {
    std::array<glm::vec2, 4> positions{};
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = view * LayerDepth[i];
    return positions;
}

bool TitleBackgroundUI::IsPointerOverTitleBackground(glm::vec2 position, bool ignoreButtons) const {
    engine::GameObject* hit = engine::EventSystem::Instance().ObjectUnder(position);
    const engine::GameObject& self = GetGameObject();
    bool underSelf = false;
    // Climbs from the hit object to the root, so a hit on any descendant of the backdrop counts. A
    // popup on top that is not a child of it ends the climb without a match, and so does an empty
    // hit.
    for (auto* at = hit; at && !underSelf; at = at->Parent())
        underSelf = at == &self;
    if (!underSelf)
        return false;
    // hit cannot be null here, because the climb found the backdrop above it. Looking through the
    // parents also catches a label or icon inside a button.
    return !ignoreButtons || !hit->GetComponentInParent<engine::Button>();
}

// Only chooses the target; LateUpdate does the moving. Touch goes before the mouse, and while a
// finger is down the mouse is not read at all.
void TitleBackgroundUI::Update() {
    if (!enableFreeLook || !Group().interactable)
        return;
    auto& input = engine::Input::Instance();
    const auto& touch = input.PrimaryTouch();
    const glm::vec2 canvas = engine::RectTransform::CanvasSize();
    if (touch.held || touch.began) {
        // A drag that starts on a menu entry is a tap on it, not a look around.
        if (touch.began)
            isTouchDraggingCamera = IsPointerOverTitleBackground(touch.position, true);
        if (isTouchDraggingCamera)
            viewTarget = GetCameraOffsetForScreenPosition(touch.position, canvas);
        return;
    }
    isTouchDraggingCamera = false;
    // Buttons are not excluded for the mouse: hovering a menu entry still steers the view. Off the
    // backdrop the last target stays.
    if (auto mouse = input.MousePosition(); mouse && IsPointerOverTitleBackground(*mouse, false))
        viewTarget = GetCameraOffsetForScreenPosition(*mouse, canvas);
}

void TitleBackgroundUI::LateUpdate() {
    if (enableFreeLook && Group().interactable) {
        const float delta = engine::Time::Delta();
        // Each frame covers a share of the remaining distance: at speed 2.5 and a delta of 0.02 s
        // that is 5 percent. The clamp keeps a long frame from overshooting, since from 0.4 s on
        // the share would pass 1.
        view.x += (viewTarget.x - view.x) * std::clamp(followSpeed.x * delta, 0.0f, 1.0f);
        view.y += (viewTarget.y - view.y) * std::clamp(followSpeed.y * delta, 0.0f, 1.0f);
    }
    // This stands outside the free look check so that the glide back to the middle still moves the
    // layers. placedFor starts empty, so the first frame places them even at (0, 0); later frames
    // with an unchanged view do no work.
    if (placedFor == view)
        return;
    placedFor = view;
    const auto positions = LayerPositions(view);
    // Bounded by both sizes: layers beyond the fourth keep their place, and a shorter list or an
    // empty slot does no harm.
    for (std::size_t i = 0; i < layers.size() && i < positions.size(); ++i)
        if (layers[i])
            layers[i]->localPosition = positions[i];
}

// A starting script takes input and free look away from the backdrop. Its end gives back the
// raycasts and the interactable flag but leaves enableFreeLook as it is, so steering resumes with
// a separate EnableFreeLook(true).
void TitleBackgroundUI::BroadcastReceived(const std::any&, EMessageChanel channel, EMessageType messageType,
                                          const BroadcastArgs&) {
    if (channel != EMessageChanel::StoryScript)
        return;
    auto& group = Group();
    if (messageType == EMessageType::Staring) {
        group.blocksRaycasts = false;
        group.interactable = false;
        EnableFreeLook(false);
    } else if (messageType == EMessageType::Ended) {
        group.blocksRaycasts = true;
        group.interactable = true;
    }
}

engine::Task<> TitleBackgroundUI::ShowCharacter(float duration) {
    auto* group = characterGroup();
    if (!group)
        co_return;
    // The object is activated before its pose and tracks are reset, and the setup pose comes first
    // so that nothing from the previous animation shows through.
    characterSk->GetGameObject().SetActive(true);
    if (characterSk->HasSkeleton())
        characterSk->GetSkeleton().SetToSetupPose();
    ResetCharacterAnimation();
    SetGlowStrength(characterGlowFilter.Get(), 0);
    SetRedrawStrength(characterRedrawFilter.Get(), 1);
    // An earlier FadeOutCharacter may have left the alpha at 0, so it is set outright. With a
    // duration of 0 this is the final state and nothing is awaited.
    group->alpha = 1;
    if (duration != 0) {
        group->alpha = 0;
        co_await engine::Tweens::To(*group, &engine::CanvasGroup::alpha, 1.0f, engine::Seconds(duration))
            .SetEase(engine::Ease::OutSine);
    }
}

engine::Task<> TitleBackgroundUI::ShowCharacterWithVFX() {
    auto* group = characterGroup();
    if (!group)
        co_return;
    // Alpha and filters are set before the object is activated, so the host is not seen in full
    // before its entrance begins.
    group->alpha = 0;
    SetGlowStrength(characterGlowFilter.Get(), 1);
    SetRedrawStrength(characterRedrawFilter.Get(), 0);
    auto& host = characterSk->GetGameObject();
    host.SetActive(true);
    if (auto* director = host.GetComponent<engine::PlayableDirector>()) {
        engine::Handle<engine::PlayableDirector> playing(director);
        playing->Play();
        // Checked once per frame. The handle is tested before the state is read, because the
        // director may be destroyed while this coroutine is suspended.
        while (playing && playing->State() == engine::PlayState::Playing)
            co_await engine::NextFrame();
        // The sequence leaves the filters at rest; switched off, they cost nothing to draw.
        if (engine::UIFilter* glow = characterGlowFilter.Get())
            SetGlowStrength(glow, glow->color.a);
        if (engine::UIFilter* redraw = characterRedrawFilter.Get())
            SetRedrawStrength(redraw, 1 - redraw->amount);
        co_return;
    }
    // Without a sequence of its own the host must still come into sight.
    engine::Handle<engine::UIFilter> redraw = characterRedrawFilter;
    // Not awaited here, so the redraw runs beside the fade, over the same 0.85 s. The glow then
    // takes another 0.85 s, which makes 1.7 s in all.
    auto drawing = engine::Tweens::To<float>([redraw] { return redraw ? 1 - redraw->amount : 1.0f; },
                                             [redraw](float s) { SetRedrawStrength(redraw.Get(), s); }, 1.0f,
                                             engine::Seconds(ShowAnimationSeconds))
                       .SetEase(engine::Ease::InOutSine)
                       .SetLink(host);
    co_await PlayShowAnimation(*group, characterGlowFilter.Get());
    // Makes sure the redraw stands at its end value, strength 1 with the filter off, before the
    // entrance counts as done.
    drawing.Complete();
}

// The two steps run one after the other, and without a glow filter the method ends after the fade.
// The glow starts from its present alpha, so the caller sets the strength it should flare at
// beforehand.
engine::Task<> TitleBackgroundUI::PlayShowAnimation(engine::CanvasGroup& group, engine::UIFilter* glowFilter) {
    co_await engine::Tweens::To(group, &engine::CanvasGroup::alpha, 1.0f, engine::Seconds(ShowAnimationSeconds))
        .SetEase(engine::Ease::InOutSine);
    if (!glowFilter)
        co_return;
    engine::Handle<engine::UIFilter> glow(glowFilter);
    co_await engine::Tweens::To<float>([glow] { return glow ? glow->color.a : 0.0f; },
                                       [glow](float s) { SetGlowStrength(glow.Get(), s); }, 0.0f,
                                       engine::Seconds(ShowAnimationSeconds))
        .SetEase(engine::Ease::OutSine)
        .SetLink(*glowFilter);
}

// Strength is the alpha of the filter's colour. The filter is enabled for values above 0, so a
// tween that ends at 0 also switches it off.
void TitleBackgroundUI::SetGlowStrength(engine::UIFilter* glowFilter, float strength) {
    if (!glowFilter)
        return;
    glowFilter->color.a = strength;
    glowFilter->SetEnabled(strength > 0);
}

// Runs opposite to the filter's amount: strength 0.25 stores 0.75 and keeps the filter on, while
// strength 1 stores 0 and turns it off.
void TitleBackgroundUI::SetRedrawStrength(engine::UIFilter* redrawFilter, float strength) {
    if (!redrawFilter)
        return;
    redrawFilter->amount = 1 - strength;
    redrawFilter->SetEnabled(strength < 1);
}

// Deactivates the host after the fade. With duration 0 the alpha is left alone, and ShowCharacter
// sets it again in any case.
engine::Task<> TitleBackgroundUI::HideCharacter(float duration) {
    auto* group = characterGroup();
    if (!group)
        co_return;
    if (duration != 0)
        co_await engine::Tweens::To(*group, &engine::CanvasGroup::alpha, 0.0f, engine::Seconds(duration))
            .SetEase(engine::Ease::OutSine);
    characterSk->GetGameObject().SetActive(false);
}

// Unlike HideCharacter, this leaves the object active at alpha 0.
engine::Task<> TitleBackgroundUI::FadeOutCharacter(float duration) {
    if (auto* group = characterGroup())
        co_await engine::Tweens::To(*group, &engine::CanvasGroup::alpha, 0.0f, engine::Seconds(duration));
}

engine::Task<> TitleBackgroundUI::ClickReactionAnim() {
    if (characterOnClickEffectSk && characterOnClickEffectSk->HasSkeleton()) {
        auto& effect = *characterOnClickEffectSk;
        effect.GetGameObject().SetActive(true);
        effect.GetSkeleton().SetToSetupPose();
        effect.State().ClearTracks();
        // The previous run faded the burst to 0, so its alpha is restored before it plays again.
        effect.color.a = 1;
        // The steps run in order: the burst plays through, stays for half a second, fades over
        // 0.35 s and is deactivated, and after that the host itself reacts. A missing effect skips
        // straight to the host.
        co_await PlayedThrough(effect.State().SetAnimation(0, "出现", false), &effect.GetGameObject());
        co_await engine::Delay(500ms);
        co_await engine::Tweens::To<float>([&effect] { return effect.color.a; },
                                           [&effect](float a) { effect.color.a = a; }, 0.0f, 0.35s)
            .SetLink(effect);
        effect.GetGameObject().SetActive(false);
    }
    if (characterSk && characterSk->HasSkeleton()) {
        // Stops the breathing and idle loops for the one-shot reaction. ResetCharacterAnimation,
        // which ShowCharacter calls, starts them again.
        characterSk->State().ClearTracks();
        co_await PlayedThrough(characterSk->State().SetAnimation(0, "点击", false), &characterSk->GetGameObject());
    }
}

// The list must hold at least the action, as at(0) throws on an empty one. It is taken by value,
// so the action reference stays valid across the awaits. An unknown action does nothing.
engine::Task<> TitleBackgroundUI::SetUIParameters(std::vector<std::string> parameters, bool) {
    const std::string& action = parameters.at(0);
    if (action == "点击动画")
        co_await ClickReactionAnim();
    else if (action == "隐藏角色")
        co_await HideCharacter(DurationArg(parameters, 0));
    else if (action == "显示角色")
        co_await ShowCharacter(DurationArg(parameters, 0.5f));
    else if (action == "显示角色VFX")
        co_await ShowCharacterWithVFX();
    else if (action == "派蒙摇摆")
        co_await playPymon("默认");
    else if (action == "派蒙信")
        co_await playPymon("纸条");
    else if (action == "聚焦菜单" && parameters.size() >= 2) {
        const std::pair<const char*, engine::Handle<TitleMainMenuItem>*> entries[] = {
            {"百科", &collectionItem},
            {"工坊", &workShopItem},
            {"社区", &promotionItem},
            {"昼夜变换", &dayNightChangeItem}};
        for (auto [word, item] : entries)
            if (parameters[1] == word && *item)
                focusMenu(*item).Forget();
    }
}

engine::Task<> TitleBackgroundUI::playPymon(std::string animation) {
    if (!pymonAnimationPlayer)
        co_return;
    // No entry means nothing was started, so there is nothing to wait for.
    if (auto entry = pymonAnimationPlayer->PlayAnimation(animation, false))
        co_await PlayedThrough(entry, &pymonAnimationPlayer->GetGameObject());
}

engine::Task<> TitleBackgroundUI::focusMenu(engine::Handle<TitleMainMenuItem> item) {
    item->SetSelected();
    co_await engine::Delay(3s);
    item->StopIndicatorTween();
}

// The state is compared with the character '2', not the number 2. Without global data the workshop
// counts as disabled.
bool TitleBackgroundUI::IsWorkshopEnabled() const {
    auto* record = GlobalData::Instance();
    return record && record->GetSwitchState("pymon", 1) == '2';
}

void TitleBackgroundUI::OnCollectionButtonClicked() {
    SoundCue::Play("paper2");
    // The book covers the menu under a pointer that stays still, so no exit from the entry puts its name away.
    TitleMainMenuItem::HideToast();
    if (auto* ui = QKUIManager::Current(); auto* encyclopedia = ui ? ui->GetUI("EncyclopediaUI") : nullptr)
        encyclopedia->Show();
    else
        engine::Log::Warning("[Title] no encyclopedia in this scene");
}

void TitleBackgroundUI::OnZuroButtonClicked() {
    greet().Forget();
}

engine::Task<> TitleBackgroundUI::greet() {
    auto& tmp = TmpData::Instance();
    // A reference to the flag of the current side, so day and night each have their own first
    // greeting. The old value is kept in first, because the flag is set before the label is
    // chosen.
    bool& greeted = isDay ? tmp.hadClickedDayCharacter : tmp.hadClickedNightCharacter;
    const bool first = !greeted;
    {
        // The blocker lives in this inner scope: input is held during the reaction and the fade,
        // and the blocker is gone before the script starts.
        InputBlocker blocker;
        EnableFreeLook(false);
        auto* root = GlobalBehavior::Instance();
        // The full reaction needs both a first click on this side and a scene entered through
        // PressStart; other clicks get a short sound.
        if (first && root && root->SceneMode == SceneLoadMode::PressStart) {
            co_await ClickReactionAnim();
            co_await engine::Delay(500ms);
        } else {
            SoundCue::Play("di1");
        }
        greeted = true;
        co_await FadeOutCharacter(0.5f);
    }
    // A first click by day plays "白天开场问候" from "Day"; a second one plays "关卡选单开始" from the same
    // script.
    const std::string label = first ? (isDay ? "白天开场问候" : "夜晚开场问候") : "关卡选单开始";
    if (auto* root = GlobalBehavior::Instance())
        co_await root->PlayScript(sideScript(), label);
}

void TitleBackgroundUI::OnWorkShopButtonClicked() {
    SoundCue::Play("di1");
    // Tested before the workshop switch, so in this mode the notice appears even when the workshop
    // is enabled.
    if (TmpData::Instance().VenueDebugMode) {
        Utils::ShowNotifyUI(UIStrings::准备中, UIStrings::提示).Forget();
    } else if (IsWorkshopEnabled()) {
        if (auto* root = GlobalBehavior::Instance())
            root->LoadSceneAndRunScenario("MobileUGC", SceneLoadMode::MobileUgc,
                                          "loading:2.5;fadein_dur:0.5;fadeout_dur:0.5");
    } else {
        Utils::ShowNotifyUI(UIStrings::工坊尚未启用, UIStrings::提示).Forget();
    }
}

void TitleBackgroundUI::OnPromotionButtonClicked() {
    openCommunity().Forget();
}

engine::Task<> TitleBackgroundUI::openCommunity() {
    SoundCue::Play("点击气泡");
    TitleMainMenuItem::HideToast();
    auto* record = GlobalData::Instance();
    // The red dot is cleared and saved before the popup is looked up, so it goes away even if the
    // popup cannot be opened.
    record->SetActiveRedDot(3, false);
    GlobalData::Save(false);
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return;
    // The cast gives null both for a popup that did not load and for one of another type, and
    // either case ends here with the menu untouched.
    auto* community = dynamic_cast<QKCustomUI*>(co_await ui->GetOrLoadUI("CommunityUI", true));
    if (!community)
        co_return;
    // Both values are read after the load has been awaited and before EnableFreeLook(false)
    // overwrites them, so they describe the menu just before the popup opens.
    const bool freeLook = enableFreeLook;
    const bool interactable = Group().interactable;
    EnableFreeLook(false);
    // Free look off also takes the menu's input; whatever happens in the popup, the menu comes back as it was.
    // A restored backup reloads the title under the popup: a backdrop on its way out is left alone.
    struct Restore {
        TitleBackgroundUI* self;
        engine::Handle<engine::CanvasGroup> group;
        bool freeLook;
        bool interactable;
        ~Restore() {
            if (self->IsDestroyed() || !group)
                return;
            if (freeLook)
                self->EnableFreeLook(true);
            // Written last because EnableFreeLook(true) sets the flag to true. A menu that had
            // free look on but was not interactable gets exactly that state back.
            group->interactable = interactable;
        }
    } restore{this, &Group(), freeLook, interactable};
    community->Show();
    co_await community->WaitForInteraction();
}

void TitleBackgroundUI::OnPymonButtonClicked() {
    if (auto* root = GlobalBehavior::Instance())
        root->PlayScript("Day", "点击派蒙").Forget();
}

void TitleBackgroundUI::OnDayNightChangeButtonClicked() {
    if (auto* root = GlobalBehavior::Instance())
        root->PlayScript(sideScript(), "点击星星灯").Forget();
}
