/*
 * Playing is driven by `Step`, which works out the span of time a frame covers, fires the sounds
 * and signals in it, lets `Evaluate` set active objects and animated fields for the new time, and
 * then has `playClips` enter, run or leave clip behaviours. `data()` stands behind all of these:
 * it loads the timeline when its name changes and builds the behaviours and mixers on first use.
 * Clip kinds must therefore be registered before that first use, or it throws. The registries and
 * the audio output are shared by all directors, while time, state and behaviours belong to one.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Theme.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

VRELLIN_COMPONENT(PlayableDirector) {
    VRELLIN_FIELD(timeline);
    VRELLIN_FIELD(playOnAwake);
    VRELLIN_FIELD(wrapMode);
    VRELLIN_FIELD(onSignal);
    VRELLIN_FIELD(onStopped);
    VRELLIN_METHOD(Play);
    VRELLIN_METHOD(Pause);
    VRELLIN_METHOD(Resume);
    VRELLIN_METHOD(Stop);
}

namespace {

// Borrowed, not owned: whoever hands it over must take it back with `StopUsingAudio` before it is
// destroyed.
Audio* sound = nullptr;

// A local static is built on first call, so a registration made while other globals are still
// being set up finds a ready map.
std::map<std::string, PlayableDirector::ClipFactory, std::less<>>& clipKinds() {
    static std::map<std::string, PlayableDirector::ClipFactory, std::less<>> kinds;
    return kinds;
}

struct TrackKind {
    std::vector<std::string> clipKinds;
    PlayableDirector::TrackFactory factory;
};

std::vector<TrackKind>& trackKinds() {
    static std::vector<TrackKind> kinds;
    return kinds;
}

/// Lets a timeline write fields and bind methods as a scene file does, with paths from the director's object.
class TimelineFieldContext : public FieldContext {
public:
    TimelineFieldContext(GameObject& root, GameObject& node, const std::string& timeline)
        : root(root), node(node), timeline(timeline) {}

    GameObject& Node() override { return node; }
    // Runs the resolver at once, so a reader that puts work off has finished it when `Read`
    // returns; `signal` calls its delegate straight after.
    void Later(std::function<void()> resolve) override { resolve(); }
    GameObject& Resolve(std::string_view path) override {
        // "." is the director's own object and each leading ".." one up, for a sequence that also lights what holds
        // the object it plays on.
        const std::string_view asked = path;
        GameObject* found = &root;
        // "../../Lamp" climbs twice, becoming "../Lamp" and then "Lamp", which `Find` looks up
        // from there. A bare ".." has two characters, so the `min` keeps `remove_prefix` within
        // the text. Climbing past the topmost object leaves `found` null and ends in the error
        // below.
        while (found && (path == ".." || path.starts_with("../"))) {
            found = found->Parent();
            path.remove_prefix(std::min<std::size_t>(path.size(), 3));
        }
        if (found && path != ".")
            found = found->Find(path);
        if (!found)
            throw AssetError(fmt::format("{}: no object '{}' under '{}'", timeline, asked, root.Path()));
        return *found;
    }
    void RequireAsset(std::string_view name) override {
        if (!Catalogue::Instance().Contains(name))
            throw AssetError(fmt::format("{}: no asset '{}'", timeline, name));
    }
    const Theme& GetTheme() override { return Theme::Instance(); }

private:
    GameObject& root;
    GameObject& node;
    const std::string& timeline;
};

} // namespace

void PlayableDirector::UseAudio(Audio* audio) {
    sound = audio;
}

void PlayableDirector::StopUsingAudio(const Audio* audio) {
    // The comparison keeps a newer output in use when an older one goes after it was replaced.
    if (sound == audio)
        sound = nullptr;
}

void PlayableDirector::RegisterClipKind(std::string kind, ClipFactory factory) {
    // A later registration of the same kind replaces the earlier one; behaviours already built
    // stay as they are.
    clipKinds().insert_or_assign(std::move(kind), std::move(factory));
}

void PlayableDirector::RegisterTrackKind(std::vector<std::string> kinds, TrackFactory factory) {
    // Registrations add up, and their order is the order in which mixers are made and run.
    trackKinds().push_back({std::move(kinds), std::move(factory)});
}

const TimelineData& PlayableDirector::data() {
    if (!loaded || loaded->name != timeline.name)
        loaded = LoadTimelineAsset(timeline.name);
    // The pointers differ after another timeline is loaded and in a copied director, whose
    // `madeFor` starts null; either way the behaviours are built anew.
    if (clips.madeFor != loaded.get()) {
        clips.list.clear();
        // Set before the factories run: one that calls `ClipTarget` may come back into `data()`,
        // which would otherwise start the build again without end.
        clips.madeFor = loaded.get();
        clips.mixers.clear();
        for (const auto& clip : loaded->clips) {
            auto kind = clipKinds().find(clip.kind);
            if (kind == clipKinds().end())
                throw AssetError(fmt::format("{}: no clip kind '{}'", loaded->name, clip.kind));
            clips.list.push_back({&clip, kind->second(clip, *this), false});
            // Overwrites a name given inside the clip factory. Track factories run later, in
            // `makeMixers`, so a name they give stays.
            clips.list.back().behaviour->displayName = clip.kind;
        }
        makeMixers();
    }
    return *loaded;
}

// Groups clips by object path for each track kind: matching clips on A, B and A give a track for A
// with two clips and one for B. A clip kind listed by two track kinds joins a track of both.
void PlayableDirector::makeMixers() {
    for (const auto& kind : trackKinds()) {
        std::vector<TrackClips> tracks;
        for (auto& each : clips.list) {
            if (std::ranges::find(kind.clipKinds, each.clip->kind) == kind.clipKinds.end())
                continue;
            auto track = std::ranges::find(tracks, each.clip->path, &TrackClips::path);
            if (track == tracks.end()) {
                tracks.push_back(TrackClips{each.clip->path, {}});
                track = std::prev(tracks.end());
            }
            track->clips.emplace_back(each.clip, each.behaviour.get());
        }
        // `tracks` is gone after this round, so a mixer must copy what it needs from its
        // `TrackClips`; the clip and behaviour pointers inside stay good until the next rebuild. A
        // factory may return null for a track that needs no mixer.
        for (const auto& track : tracks)
            if (auto mixer = kind.factory(track, *this))
                clips.mixers.push_back(std::move(mixer));
    }
}

std::vector<std::string> PlayableDirector::ClipNames() {
    std::vector<std::string> names;
    if (timeline.IsEmpty())
        return names;
    // Called for its side effect of filling `clips.list`.
    data();
    for (const auto& each : clips.list)
        names.push_back(each.behaviour->displayName);
    return names;
}

GameObject& PlayableDirector::ClipTarget(const ClipData& clip) {
    if (clip.path.empty())
        return GetGameObject();
    TimelineFieldContext context(GetGameObject(), GetGameObject(), data().name);
    return context.Resolve(clip.path);
}

void PlayableDirector::playClips(bool inside) {
    for (auto& each : clips.list) {
        // A behaviour may pause or stop the director from its callback. `pauseClips` has then left
        // the clips already, and going on would enter some of them again.
        if (state != PlayState::Playing)
            return;
        // The end is not part of the clip: with clips 1 to 2 and 2 to 3, time 2 belongs to the
        // second alone. A clip that ends with the timeline is thus left on the last frame.
        const bool holds = time >= each.clip->start && time < each.clip->end;
        if (holds && !each.playing) {
            each.playing = true;
            each.behaviour->OnBehaviourPlay(*this);
        } else if (!holds && each.playing) {
            each.playing = false;
            each.behaviour->OnBehaviourPause(*this);
        }
        // `playing` is read again because `OnBehaviourPlay` may have paused the director, which
        // clears it.
        if (holds && inside && each.playing)
            each.behaviour->ProcessFrame(*this, time - each.clip->start);
    }
    // Mixers run after the clips' own frames and get the timeline's time, not a clip's.
    if (inside)
        for (auto& mixer : clips.mixers)
            if (state == PlayState::Playing)
                mixer->ProcessFrame(*this, time);
}

void PlayableDirector::pauseClips() {
    for (auto& each : clips.list)
        if (std::exchange(each.playing, false))
            each.behaviour->OnBehaviourPause(*this);
}

float PlayableDirector::Duration() {
    return timeline.IsEmpty() ? 0 : data().duration;
}

void PlayableDirector::Awake() {
    if (playOnAwake)
        Play();
}

void PlayableDirector::Play() {
    if (timeline.IsEmpty())
        return;
    // From a pause the time is kept. From a stop, `fresh` makes the first step include keys at
    // exactly 0, which its open lower bound would skip. Clips are not entered here but in the next
    // `Step`.
    if (state == PlayState::Stopped) {
        time = 0;
        fresh = true;
    }
    state = PlayState::Playing;
    Evaluate();
}

void PlayableDirector::Pause() {
    if (state != PlayState::Playing)
        return;
    state = PlayState::Paused;
    pauseClips();
}

void PlayableDirector::Resume() {
    if (state != PlayState::Paused)
        return;
    state = PlayState::Playing;
    // Enters the clips around the current time without running a frame; the next `Step` does that.
    playClips(false);
}

void PlayableDirector::Stop() {
    if (state == PlayState::Stopped)
        return;
    // The state changes first, so a behaviour calling `Stop` again returns at once. The clips are
    // left before the time is reset and can still read where play stood. `onStopped` comes last,
    // so a handler may call `Play` and start cleanly from 0.
    state = PlayState::Stopped;
    pauseClips();
    time = 0;
    onStopped();
}

void PlayableDirector::Update() {
    // Qualified because the member function `Time()` hides the engine's `Time` in here.
    if (state == PlayState::Playing)
        Step(engine::Time::Delta());
}

void PlayableDirector::Step(float seconds) {
    if (state != PlayState::Playing || seconds <= 0)
        return;
    float duration = Duration();
    float from = time;
    float to = time + seconds;
    if (wrapMode == DirectorWrap::Loop && duration > 0) {
        // A long frame may pass the end more than once; each pass fires what it crosses, at most a few times.
        for (int passes = 0; to >= duration && passes < 8; ++passes) {
            // With a duration of 2, a step of 3 from 1.5 reaches 4.5: it fires 1.5 to 2, then 0 to
            // 2, then 0 to 0.5 below. `fresh` turns true after the first pass, since later ones
            // begin at 0 and must include it.
            fire(from, duration, std::exchange(fresh, true));
            from = 0;
            to -= duration;
        }
        // Changes something only when the limit of 8 passes was hit: whole passes still left are
        // dropped without firing.
        to = std::fmod(to, duration);
        fire(from, to, std::exchange(fresh, false));
        time = to;
        Evaluate();
        playClips(true);
        return;
    }
    fire(from, std::min(to, duration), std::exchange(fresh, false));
    time = std::min(to, duration);
    Evaluate();
    playClips(true);
    // A signal or behaviour may have stopped the director during this step, and `Stop` has then
    // called `onStopped` itself. Unlike `Stop`, this ending leaves `time` at the duration.
    if (to >= duration && state == PlayState::Playing) {
        state = PlayState::Stopped;
        pauseClips();
        onStopped();
    }
}

void PlayableDirector::fire(float from, float to, bool fromStart) {
    const TimelineData& timelineData = data();
    // A key fires on the frame that reaches it; one at the very start fires on the first frame of a pass.
    auto passes = [&](float at) { return (at > from || (fromStart && at == from)) && at <= to; };
    // Sounds start before any signal of the same step, in file order; signals follow in time
    // order.
    for (const auto& clip : timelineData.sounds) {
        if (!passes(clip.start) || !sound)
            continue;
        if (clip.kind == AudioClipKind::Music)
            sound->PlayMusic(clip.sound);
        else
            sound->PlayEffect(clip.sound);
    }
    for (const auto& key : timelineData.signals)
        if (passes(key.time))
            signal(key);
}

void PlayableDirector::signal(const SignalKey& key) {
    // A dot marks a method binding. Names without one go to `onSignal`, which gets just the name,
    // and then to the receivers, which get the whole key with its parameter.
    if (key.name.find('.') == std::string::npos) {
        onSignal(key.name);
        for (auto* receiver : GetComponents<INotificationReceiver>())
            receiver->OnNotify(*this, key);
        return;
    }
    Delegate<> call;
    TimelineFieldContext context(GetGameObject(), GetGameObject(), data().name);
    // The binding is read anew at each firing, so it is resolved against the objects as they are
    // at that moment.
    FieldReader<Delegate<>>::Read(key.name, call, context);
    call();
}

Component& PlayableDirector::componentAt(const std::string& path, const std::string& className) {
    TimelineFieldContext context(GetGameObject(), GetGameObject(), data().name);
    GameObject& object = context.Resolve(path);
    const ComponentType* type = ComponentRegistry::Instance().Find(className);
    if (!type)
        throw AssetError(fmt::format("{}: no component '{}'", data().name, className));
    for (const auto& component : object.Components()) {
        const Component& each = *component;
        // Compares the exact class, so a component of a derived class does not match. The first
        // match wins.
        if (typeid(each) == type->Info())
            return *component;
    }
    throw AssetError(fmt::format("{}: no {} on '{}'", data().name, className, path));
}

void PlayableDirector::Evaluate() {
    if (timeline.IsEmpty())
        return;
    const TimelineData& timelineData = data();
    // An object with several clips is active while any of them is; the last clip still shows on the last frame.
    std::vector<std::pair<std::string_view, bool>> active;
    for (const auto& clip : timelineData.activations) {
        // With a duration of 5 and clips 0 to 3 and 3 to 5, time 3 shows the second alone, and
        // time 5 still shows it.
        bool inside =
            time >= clip.start && (time < clip.end || (time == clip.end && clip.end == timelineData.duration));
        auto found = std::ranges::find(active, std::string_view(clip.path), &std::pair<std::string_view, bool>::first);
        if (found == active.end())
            active.emplace_back(clip.path, inside);
        else
            found->second = found->second || inside;
    }
    TimelineFieldContext context(GetGameObject(), GetGameObject(), timelineData.name);
    // Switching waits until all clips are merged, so an object is set once per evaluation and does
    // not flick on and off between its clips.
    for (auto [path, inside] : active)
        context.Resolve(path).SetActive(inside);
    for (const auto& track : timelineData.fields) {
        Component& component = componentAt(track.path, track.component);
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(component);
        const ComponentType::Field* field = type->FindField(track.field);
        if (!field)
            throw AssetError(fmt::format("{}: no field '{}' on {}", timelineData.name, track.field, track.component));
        // Object paths still start at the director, but the node is the object that holds the
        // component.
        TimelineFieldContext context(GetGameObject(), component.GetGameObject(), timelineData.name);
        // The sample goes through text and the field's own scene reader, so animation needs no
        // code for each field type.
        field->read(component, FormatFieldValue(track.kind, SampleField(track, time)), context);
    }
}

} // namespace engine
