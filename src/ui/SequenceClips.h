#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The game's clips and signals on the engine's timelines. A timeline line
//     clip event PATH START END name=NAME process=true
//     clip extra PATH START END name=NAME value=2 type=A
//     clip clickwait PATH START END
// makes an event clip (told to the `SequenceEventBase` on the director's object, with the name of the object at PATH
// as its track) or a clip that pauses the timeline until the button at PATH is clicked.

/// What an event clip was written with.
struct EventClipAssetBase {
    virtual ~EventClipAssetBase() = default;
    std::string clipName = "clip";
    bool enableProcessEvent = false;

    virtual std::string GetEditorDisplayName() const { return "clip: " + clipName; }
};

enum class ContentType { A = 0, B = 1, C = 2 };

struct EventExtraClipAsset : EventClipAssetBase {
    int additionalValue = 2;
    ContentType contentType = ContentType::A;

    std::string GetEditorDisplayName() const override;
};

const char* ContentTypeName(ContentType type);

/// Hears the event clips of the director on its object: enter, progress from 0 to 1 (when the clip asks for it) and
/// exit. A pause of the director inside a clip is an exit too, and the resume an enter.
class SequenceEventBase : public engine::Component {
public:
    virtual void OnProcess(const std::string& track, const EventClipAssetBase& asset, float normalizedTime) {}
    /// Warns by default, so a clip that nothing answers shows up in the log.
    virtual void OnEnter(const std::string& track, const EventClipAssetBase& asset);
    virtual void OnExit(const std::string& track, const EventClipAssetBase& asset);
};

class ISequenceEventDelegate {
public:
    virtual ~ISequenceEventDelegate() = default;
    virtual void OnSequenceEventProcess(const std::string& track, const EventClipAssetBase& asset,
                                        float normalizedTime) = 0;
    virtual void OnSequenceEventEnter(const std::string& track, const EventClipAssetBase& asset) = 0;
    virtual void OnSequenceEventExit(const std::string& track, const EventClipAssetBase& asset) = 0;
};

/// Hands the event clips to code that sets itself as `Del`.
class SequenceEventDispatcher : public SequenceEventBase {
public:
    ISequenceEventDelegate* Del = nullptr;

    void OnProcess(const std::string& track, const EventClipAssetBase& asset, float normalizedTime) override;
    void OnEnter(const std::string& track, const EventClipAssetBase& asset) override;
    void OnExit(const std::string& track, const EventClipAssetBase& asset) override;
};

/// Shows the clip it is in on a label, for trying a timeline out.
class SequenceEventSample : public SequenceEventBase {
public:
    engine::Handle<engine::Label> debugText;

    void OnProcess(const std::string& track, const EventClipAssetBase& asset, float normalizedTime) override;
    void OnEnter(const std::string& track, const EventClipAssetBase& asset) override;
    void OnExit(const std::string& track, const EventClipAssetBase& asset) override;
};

/// The play of one event clip.
class EventClipBehaviour : public engine::ClipBehaviour {
public:
    EventClipBehaviour(std::shared_ptr<const EventClipAssetBase> asset, engine::Handle<SequenceEventBase> owner,
                       std::string track, float duration);

    const EventClipAssetBase& Asset() const { return *asset; }

    void OnBehaviourPlay(engine::PlayableDirector& director) override;
    void ProcessFrame(engine::PlayableDirector& director, float clipTime) override;
    void OnBehaviourPause(engine::PlayableDirector& director) override;

    float normalizedTime = 0;

private:
    std::shared_ptr<const EventClipAssetBase> asset;
    engine::Handle<SequenceEventBase> owner;
    std::string track;
    float duration;
};

/// The event track's mixer: each clip tells its own enter, progress and exit, so there is nothing to blend.
class EventMixerBehaviour : public engine::ClipBehaviour {};

/// The event and extra clips on one object.
class EventTrack {
public:
    /// Names each clip by its asset, for where clips are listed, and makes the track's mixer.
    static std::unique_ptr<EventMixerBehaviour> CreateTrackMixer(const engine::TrackClips& track);
};

/// Holds the timeline at its first frame until the player clicks its button, which shows only for that wait.
class ClickWaitClipBehaviour : public engine::ClipBehaviour {
public:
    /// `binding` is the track's button, null when it has none.
    explicit ClickWaitClipBehaviour(engine::Handle<engine::Button> binding) : binding(binding) {}

    void ProcessFrame(engine::PlayableDirector& director, float clipTime) override;
    void onButtonClicked();

    bool first = true;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::PlayableDirector> director;

private:
    engine::Handle<engine::Button> binding;
    std::optional<engine::Subscription> click;
};

/// The click-wait clips on one object, which is the button they wait for.
class ClickWaitTrack {
public:
    /// The button the clip's track is bound to; null when its object has none.
    static engine::Button* Binding(engine::PlayableDirector& director, const engine::ClipData& clip);
};

/// A clip that holds the timeline until its track's button is clicked, whatever the clip's length.
struct ClickWaitClip {
    /// A fresh behaviour, waiting for its first frame.
    static std::unique_ptr<ClickWaitClipBehaviour> CreatePlayable(engine::PlayableDirector& director,
                                                                  const engine::ClipData& clip);
};

/// A signal that carries a value to the receivers on the director's object, as a timeline writes it:
/// `signal TIME NAME string TEXT…`, `signal TIME NAME bool true|false`, `signal TIME NAME int N`.
template <class T>
struct ParameterizedEmitter {
    /// The signal's name.
    std::string signalAsset;
    T parameter{};

    /// The emitter `key` is, when it carries a value of this kind.
    static std::optional<ParameterizedEmitter> From(const engine::SignalKey& key) {
        if (!key.parameter || key.parameter->kind != kind())
            return std::nullopt;
        if constexpr (std::is_same_v<T, std::string>)
            return ParameterizedEmitter{key.name, key.parameter->text};
        else if constexpr (std::is_same_v<T, bool>)
            return ParameterizedEmitter{key.name, key.parameter->flag};
        else
            return ParameterizedEmitter{key.name, key.parameter->number};
    }

private:
    static constexpr engine::SignalParameterKind kind() {
        if constexpr (std::is_same_v<T, std::string>)
            return engine::SignalParameterKind::String;
        else if constexpr (std::is_same_v<T, bool>)
            return engine::SignalParameterKind::Bool;
        else
            return engine::SignalParameterKind::Int;
    }
};

using SignalEmitterWithString = ParameterizedEmitter<std::string>;
using SignalEmitterWithBool = ParameterizedEmitter<bool>;
using SignalEmitterWithInt = ParameterizedEmitter<int>;

/// One signal name and what its string parameter is handed to.
struct SignalAssetEventPair {
    std::string signalAsset;
    engine::Delegate<std::string> events;
};

/// Hands the string that a named signal carries to the events listed for that name, in list order. Signals with
/// another parameter, or none, pass it by.
class SignalReceiverWithString : public engine::Component, public engine::INotificationReceiver {
public:
    std::vector<SignalAssetEventPair> signalAssetEventPairs;

    void OnNotify(engine::PlayableDirector& origin, const engine::SignalKey& signal) override;
};

/// A button that a timeline pauses on and the player resumes: it takes clicks only while the timeline waits.
class SyncButtonForSequenceBehavior : public engine::Component {
public:
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::PlayableDirector> director;

    void PauseDirector();
    void ResumeDirector();

    void Awake() override;
};

/// A label a timeline fills by a signal.
class TypewriterForSequenceBehavior : public engine::Component {
public:
    void Play(std::string text);
};

/// A debugging aid, shown in debug mode only: a small panel over the screen that shows how far a director has played
/// and drives it, with a button for each of its timelines and buttons that play, pause, resume and stop it.
class SequenceController : public engine::Component {
public:
    engine::Handle<engine::PlayableDirector> sequenceDirector;
    std::vector<engine::AssetName> sequences;
    /// Where the panel stands: left, top, width, height, from the upper left corner of the screen in design units.
    glm::vec4 drawRect{10, 10, 100, 100};

    void PlaySequence();
    void StopSequence();
    void PauseSequence();
    void ResumeSequence();
    /// Plays `sequences[id]` from its start; an id outside the list is logged and changes nothing.
    void SelectSequence(int id);

    /// Null outside debug mode.
    engine::GameObject* Panel() const { return panel.Get(); }

    void Start() override;
    void Update() override;

private:
    void buildPanel();

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Label> progressText;
    engine::Handle<engine::Label> timeText;
    engine::Handle<engine::Slider> timeSlider;
};

/// A pair written in an asset as `SignalName=[path:]Class.Method`.
template <>
struct engine::FieldReader<SignalAssetEventPair> {
    static void Read(std::string_view text, SignalAssetEventPair& value, FieldContext& context);
    static void Remap(SignalAssetEventPair& value, const CloneMap& map);
};
