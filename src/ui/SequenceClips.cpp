/*
 * Connects the game's clips and signals to the engine's timelines. Factories registered at static
 * initialisation turn a clip's options into an asset and wrap it in a behaviour. Event behaviours
 * report to the SequenceEventBase on the director's object, while a click wait pauses the director
 * and resumes it from the button's handler. String signals take another path, through the pairs of
 * SignalReceiverWithString, which the field reader at the end parses from asset text.
 * SequenceController stands apart: it drives a director directly and polls it each frame for its
 * debug panel.
 */
#include "ui/SequenceClips.h"

#include "state/TmpData.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

using engine::PlayableDirector;

VRELLIN_COMPONENT(SequenceEventBase) {}

VRELLIN_COMPONENT(SequenceEventDispatcher) {
    VRELLIN_INHERIT(SequenceEventBase);
}

VRELLIN_COMPONENT(SequenceEventSample) {
    VRELLIN_INHERIT(SequenceEventBase);
    VRELLIN_FIELD(debugText);
}

VRELLIN_COMPONENT(SignalReceiverWithString) {
    VRELLIN_FIELD(signalAssetEventPairs);
}

VRELLIN_COMPONENT(SyncButtonForSequenceBehavior) {
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(director);
    VRELLIN_METHOD(PauseDirector);
    VRELLIN_METHOD(ResumeDirector);
}

VRELLIN_COMPONENT(TypewriterForSequenceBehavior) {
    // Takes one string, so a signal pair such as `Say=TypewriterForSequenceBehavior.Play` can hand
    // its parameter to it.
    VRELLIN_METHOD(Play);
}

VRELLIN_COMPONENT(SequenceController) {
    VRELLIN_FIELD(sequenceDirector);
    VRELLIN_FIELD(sequences);
    VRELLIN_FIELD(drawRect);
    VRELLIN_METHOD(PlaySequence);
    VRELLIN_METHOD(StopSequence);
    VRELLIN_METHOD(PauseSequence);
    VRELLIN_METHOD(ResumeSequence);
    VRELLIN_METHOD(SelectSequence);
}

const char* ContentTypeName(ContentType type) {
    switch (type) {
    case ContentType::A: return "A";
    case ContentType::B: return "B";
    case ContentType::C: return "C";
    }
    // A value outside the enumerators is named like A.
    return "A";
}

std::string EventExtraClipAsset::GetEditorDisplayName() const {
    // Name "intro", type B and value 3 give "Mod: intro_B_3".
    return fmt::format("Mod: {}_{}_{}", clipName, ContentTypeName(contentType), additionalValue);
}

namespace {

// Reads an option as an int, with `fallback` only when the option is absent. Text that is present
// but malformed is an error, not a fallback.
int wholeNumber(const engine::ClipData& clip, std::string_view name, int fallback) {
    const auto text = clip.Option(name);
    if (!text)
        return fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be used up: "12" passes, while "12x", " 12", an empty text and a number
    // too large for an int all throw.
    if (error != std::errc{} || end != text->data() + text->size())
        throw engine::AssetError(fmt::format("clip '{}': '{}' is not a whole number", clip.path, *text));
    return value;
}

void readEventClip(const engine::ClipData& clip, EventClipAssetBase& asset) {
    asset.clipName = clip.Option("name").value_or("clip");
    // Only the exact text "true" switches progress on; a missing option or "True" leaves it off.
    asset.enableProcessEvent = clip.Option("process") == "true";
}

std::unique_ptr<engine::ClipBehaviour> makeEventClip(std::shared_ptr<EventClipAssetBase> asset,
                                                     const engine::ClipData& clip, PlayableDirector& director) {
    // Filled in first, because the warning below names the clip.
    readEventClip(clip, *asset);
    engine::Handle<SequenceEventBase> owner = director.GetComponent<SequenceEventBase>();
    // A missing listener is not fatal: the behaviour is still made, and its callbacks return early
    // on the empty handle.
    if (!owner)
        engine::Log::Warning("{}: add a SequenceEventBase to the director's object for the clip '{}'",
                             director.GetGameObject().Path(), asset->clipName);
    return std::make_unique<EventClipBehaviour>(std::move(asset), owner, director.ClipTarget(clip).Name(),
                                                clip.end - clip.start);
}

// The clip kinds are the game's and are known as soon as the library is linked.
const bool registered = [] {
    PlayableDirector::RegisterClipKind("event", [](const engine::ClipData& clip, PlayableDirector& director) {
        return makeEventClip(std::make_shared<EventClipAssetBase>(), clip, director);
    });
    PlayableDirector::RegisterClipKind("extra", [](const engine::ClipData& clip, PlayableDirector& director) {
        auto asset = std::make_shared<EventExtraClipAsset>();
        asset->additionalValue = wholeNumber(clip, "value", 2);
        const std::string type = clip.Option("type").value_or("A");
        // The check keeps the subtraction below within 0 to 2. "B" gives 1, which is
        // ContentType::B, so the enumerators must stay consecutive and in letter order.
        if (type != "A" && type != "B" && type != "C")
            throw engine::AssetError(fmt::format("clip '{}': type '{}' is not A, B or C", clip.path, type));
        asset->contentType = static_cast<ContentType>(type[0] - 'A');
        return makeEventClip(std::move(asset), clip, director);
    });
    PlayableDirector::RegisterClipKind("clickwait", [](const engine::ClipData& clip, PlayableDirector& director) {
        return ClickWaitClip::CreatePlayable(director, clip);
    });
    // Both kinds are played by EventClipBehaviour, so they share one mixer factory.
    PlayableDirector::RegisterTrackKind({"event", "extra"}, [](const engine::TrackClips& track, PlayableDirector&) {
        return EventTrack::CreateTrackMixer(track);
    });
    return true;
}();

} // namespace

void SequenceEventBase::OnEnter(const std::string& track, const EventClipAssetBase& asset) {
    engine::Log::Warning("OnEnter: {} / {}", track, asset.clipName);
}

void SequenceEventBase::OnExit(const std::string& track, const EventClipAssetBase& asset) {
    engine::Log::Warning("OnExit: {} / {}", track, asset.clipName);
}

void SequenceEventDispatcher::OnProcess(const std::string& track, const EventClipAssetBase& asset, float time) {
    // `Del` is a plain pointer that is not owned here; whoever sets it must clear it before the
    // delegate goes away.
    if (Del)
        Del->OnSequenceEventProcess(track, asset, time);
}

void SequenceEventDispatcher::OnEnter(const std::string& track, const EventClipAssetBase& asset) {
    if (Del)
        Del->OnSequenceEventEnter(track, asset);
}

void SequenceEventDispatcher::OnExit(const std::string& track, const EventClipAssetBase& asset) {
    if (Del)
        Del->OnSequenceEventExit(track, asset);
}

void SequenceEventSample::OnProcess(const std::string& track, const EventClipAssetBase&, float time) {
    // Logs once for each progress report, and only for clips written with process=true.
    engine::Log::Info("{} / {}", track, time);
}

void SequenceEventSample::OnEnter(const std::string& track, const EventClipAssetBase& asset) {
    std::string text = "OnEnter: " + asset.clipName;
    // Only extra clips have a type to show: an extra clip "intro" of type B reads "OnEnter:
    // intro_Type: B", a plain one just "OnEnter: intro".
    if (const auto* extra = dynamic_cast<const EventExtraClipAsset*>(&asset))
        text += std::string("_Type: ") + ContentTypeName(extra->contentType);
    engine::Log::Info("{}", text);
    if (debugText)
        debugText->SetText(track + " / " + text);
}

void SequenceEventSample::OnExit(const std::string& track, const EventClipAssetBase& asset) {
    if (debugText)
        debugText->SetText(track + " / OnExit: " + asset.clipName);
}

EventClipBehaviour::EventClipBehaviour(std::shared_ptr<const EventClipAssetBase> asset,
                                       engine::Handle<SequenceEventBase> owner, std::string track, float duration)
    : asset(std::move(asset)), owner(owner), track(std::move(track)), duration(duration) {}

void EventClipBehaviour::OnBehaviourPlay(PlayableDirector&) {
    if (!owner)
        return;
    normalizedTime = 0;
    // Progress 0 is reported before the enter, so a listener must not rely on OnEnter having run
    // before its first OnProcess.
    if (asset->enableProcessEvent)
        owner->OnProcess(track, *asset, 0);
    owner->OnEnter(track, *asset);
}

void EventClipBehaviour::ProcessFrame(PlayableDirector&, float clipTime) {
    if (!owner || !asset->enableProcessEvent)
        return;
    // At 0.5 seconds into a clip of 2 this is 0.25. A clip without length counts as finished,
    // which also avoids dividing by zero.
    normalizedTime = duration > 0 ? clipTime / duration : 1;
    owner->OnProcess(track, *asset, normalizedTime);
}

void EventClipBehaviour::OnBehaviourPause(PlayableDirector&) {
    if (!owner)
        return;
    // Progress ends at 1 before the exit is told, even when the director is paused midway, so a
    // listener may see it jump from 0.25 to 1. A 1 is no proof that the clip played through.
    normalizedTime = 1;
    if (asset->enableProcessEvent)
        owner->OnProcess(track, *asset, 1);
    owner->OnExit(track, *asset);
}

std::unique_ptr<EventMixerBehaviour> EventTrack::CreateTrackMixer(const engine::TrackClips& track) {
    // Behaviours of other kinds fail the cast and keep their names.
    for (auto [clip, behaviour] : track.clips)
        if (auto* event = dynamic_cast<EventClipBehaviour*>(behaviour))
            event->displayName = event->Asset().GetEditorDisplayName();
    return std::make_unique<EventMixerBehaviour>();
}

engine::Button* ClickWaitTrack::Binding(PlayableDirector& director, const engine::ClipData& clip) {
    return director.ClipTarget(clip).GetComponent<engine::Button>();
}

std::unique_ptr<ClickWaitClipBehaviour> ClickWaitClip::CreatePlayable(PlayableDirector& director,
                                                                      const engine::ClipData& clip) {
    // The button is looked up when the behaviour is made, not when the clip is reached.
    return std::make_unique<ClickWaitClipBehaviour>(ClickWaitTrack::Binding(director, clip));
}

void ClickWaitClipBehaviour::ProcessFrame(PlayableDirector& playing, float) {
    // Acts on the first frame only. After the resume the clip may still be playing, and without
    // this it would pause the timeline again.
    if (!std::exchange(first, false))
        return;
    button = binding;
    // Returning before the pause lets the timeline run on; paused without a button, it would have
    // no click to resume it. As `first` is already false, the error is logged once.
    if (!button) {
        engine::Log::Error("{}: a click wait needs a button to wait for", playing.GetGameObject().Path());
        return;
    }
    // The button is shown, made clickable and listened to before the pause, so the way out of the
    // wait is in place when it begins.
    button->GetGameObject().SetActive(true);
    button->interactable = true;
    director = &playing;
    click = button->onClick.Listen([this] { onButtonClicked(); });
    playing.Pause();
}

// Ends the wait: the button is disabled and hidden before the director resumes, so the timeline
// goes on with it already gone.
void ClickWaitClipBehaviour::onButtonClicked() {
    click.reset();
    button->interactable = false;
    button->GetGameObject().SetActive(false);
    button->onClick.Clear();
    // The director is held by handle and may have gone away during the wait.
    if (director)
        director->Resume();
}

void SignalReceiverWithString::OnNotify(PlayableDirector&, const engine::SignalKey& signal) {
    // Empty for a signal without a parameter or with a bool or int, which ends the matter here.
    const auto emitter = SignalEmitterWithString::From(signal);
    if (!emitter)
        return;
    // The search doesn't stop at a match: two pairs named "Say" both get the string.
    for (auto& pair : signalAssetEventPairs)
        if (pair.signalAsset == emitter->signalAsset)
            pair.events(emitter->parameter);
}

void SyncButtonForSequenceBehavior::Awake() {
    if (!btn)
        return;
    // Starts out unclickable; PauseDirector enables it for each wait, and ResumeDirector, which
    // the click calls, disables it again.
    btn->interactable = false;
    btn->onClick.Listen([this] { ResumeDirector(); }, this).Keep();
}

void SyncButtonForSequenceBehavior::PauseDirector() {
    engine::Log::Info("Pause");
    // Button and director are checked separately, so either works without the other being set.
    if (btn)
        btn->interactable = true;
    if (director)
        director->Pause();
}

void SyncButtonForSequenceBehavior::ResumeDirector() {
    engine::Log::Info("Resume");
    if (btn)
        btn->interactable = false;
    if (director)
        director->Resume();
}

void TypewriterForSequenceBehavior::Play(std::string text) {
    // The label must sit on this same object; without one the text is dropped.
    if (auto* label = GetComponent<engine::Label>())
        label->SetText(std::move(text));
}

void SequenceController::PlaySequence() {
    if (sequenceDirector)
        sequenceDirector->Play();
}

void SequenceController::StopSequence() {
    if (sequenceDirector)
        sequenceDirector->Stop();
}

void SequenceController::PauseSequence() {
    if (sequenceDirector)
        sequenceDirector->Pause();
}

void SequenceController::ResumeSequence() {
    if (sequenceDirector)
        sequenceDirector->Resume();
}

void SequenceController::SelectSequence(int id) {
    // Checked while `id` is still signed, as -1 would turn into a huge index in the cast below.
    // With three sequences, 0 to 2 pass; with an empty list nothing does.
    if (id < 0 || id >= static_cast<int>(sequences.size())) {
        engine::Log::Error("{}: no sequence {} of {}", GetGameObject().Path(), id, sequences.size());
        return;
    }
    if (!sequenceDirector)
        return;
    // The old timeline is stopped while it is still the director's own, and only then replaced.
    sequenceDirector->Stop();
    sequenceDirector->timeline = sequences[static_cast<std::size_t>(id)];
    sequenceDirector->Play();
}

namespace {

// Gives null both for a missing object and for a missing component, so the panel's template may
// leave parts out.
template <class T>
T* componentAt(const engine::GameObject& root, std::string_view path) {
    auto* object = root.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

void SequenceController::Start() {
    // Read once, at start: switching debug mode on later makes no panel. Without one the label and
    // slider handles stay empty and Update passes them by.
    if (TmpData::Instance().debugMode)
        buildPanel();
}

void SequenceController::buildPanel() {
    auto& made = engine::Loader::Instantiate("Templates/SequenceDebugPanel", &GetGameObject());
    panel = made;
    if (auto* rect = made.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(*engine::Anchors::FromName("topLeft"));
        // This pivot is the panel's upper left corner, so the position below places that corner.
        rect->pivot = {0, 1};
        // `drawRect` counts downwards from the top while local y grows upwards, hence the minus:
        // the default {10, 10, 100, 100} puts the corner at (10, -10) with a size of 100 by 100.
        rect->localPosition = {drawRect.x, -drawRect.y};
        rect->sizeDelta = {drawRect.z, drawRect.w};
    }
    progressText = componentAt<engine::Label>(made, "Progress");
    timeText = componentAt<engine::Label>(made, "Time");
    timeSlider = componentAt<engine::Slider>(made, "Track");
    auto bind = [&](const char* path, void (SequenceController::*action)()) {
        if (auto* button = componentAt<engine::Button>(made, path))
            button->onClick.Add(*this, action);
    };
    bind("Controls/Play", &SequenceController::PlaySequence);
    bind("Controls/Pause", &SequenceController::PauseSequence);
    bind("Controls/Resume", &SequenceController::ResumeSequence);
    bind("Controls/Stop", &SequenceController::StopSequence);
    // The row holds one button to copy for each timeline, labelled with its index.
    auto* row = made.Find("Sequences");
    auto* model = row ? row->Find("Sequence") : nullptr;
    // Without a button to copy, the panel still has its readouts and controls, just no choice of
    // timeline.
    if (!model)
        return;
    for (int id = 0; id < static_cast<int>(sequences.size()); ++id) {
        auto& each = model->Clone(row);
        each.SetName(fmt::format("Sequence{}", id));
        // Lets the model stay hidden in the template while its copies show.
        each.SetActive(true);
        if (auto* label = each.GetComponentInChildren<engine::Label>())
            label->SetText(std::to_string(id));
        // `id` is captured by value; a reference would outlive the loop variable it names.
        if (auto* button = each.GetComponent<engine::Button>())
            button->onClick.Listen([this, id] { SelectSequence(id); }, this).Keep();
    }
}

void SequenceController::Update() {
    if (!sequenceDirector)
        return;
    const float duration = sequenceDirector->Duration();
    const float time = sequenceDirector->Time();
    // Progress is a fraction, not a percentage: 3 seconds of 12 show as "0.25". A duration of zero
    // shows "0.00" instead of dividing by it.
    if (progressText)
        progressText->SetText(fmt::format("{:.2f}", duration > 0 ? time / duration : 0.0f));
    if (timeText)
        timeText->SetText(fmt::format("time: {:.2f}", time));
    if (timeSlider) {
        // The floor keeps the slider's range from shrinking to nothing when the duration is zero.
        timeSlider->maxValue = std::max(duration, 0.001f);
        // Set without notifying, since this only mirrors the director's time and is no input from
        // the player.
        timeSlider->SetValueWithoutNotify(time);
    }
}

void engine::FieldReader<SignalAssetEventPair>::Read(std::string_view text, SignalAssetEventPair& value,
                                                     FieldContext& context) {
    // Splits at the first equals sign: "Say=Box:TypewriterForSequenceBehavior.Play" gives the
    // signal "Say" and leaves the rest to the delegate's reader. Nothing is trimmed, so a space
    // before the sign becomes part of the name and the signal no longer matches.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        throw AssetError(fmt::format("signal pair '{}' is not SignalName=[path:]Class.Method", text));
    value.signalAsset = std::string(text.substr(0, equals));
    FieldReader<Delegate<std::string>>::Read(text.substr(equals + 1), value.events, context);
}

void engine::FieldReader<SignalAssetEventPair>::Remap(SignalAssetEventPair& value, const CloneMap& map) {
    // Only the delegate is remapped; the signal's name is plain text and stays the same in a copy.
    FieldReader<Delegate<std::string>>::Remap(value.events, map);
}
