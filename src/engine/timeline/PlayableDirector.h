#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/timeline/TimelineData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Audio;

enum class DirectorWrap {
    /// Stops on the last frame, which stays.
    Hold,
    Loop,
};

enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector;

/// What plays one clip of a timeline: told when play enters the clip, on every frame inside it with the time since
/// its start, and when play leaves it or the director pauses or stops inside it. A resume enters it again.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    virtual void OnBehaviourPlay(PlayableDirector& director) {}
    virtual void ProcessFrame(PlayableDirector& director, float clipTime) {}
    virtual void OnBehaviourPause(PlayableDirector& director) {}

    /// How the clip is named where clips are listed; its kind until its track names it.
    std::string displayName;
};

/// The clips of one kind of track on one object, in the timeline's order, with their behaviours.
struct TrackClips {
    std::string path;
    std::vector<std::pair<const ClipData*, ClipBehaviour*>> clips;
};

/// A component on the director's object that hears every signal given by name, with its parameter.
class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(PlayableDirector& origin, const SignalKey& signal) = 0;
};

/// Plays a timeline over the objects below its own: switches them on and off, moves their fields, plays sounds and
/// calls methods at set times. Paths in the timeline start at the director's object.
class PlayableDirector : public Component {
public:
    /// The timeline of the catalogue ("Timelines/Credits").
    AssetName timeline;
    bool playOnAwake = false;
    DirectorWrap wrapMode = DirectorWrap::Hold;
    /// Each signal that names no method, by its name.
    Delegate<std::string> onSignal;
    /// When play reaches the end and holds, or `Stop` is called.
    Delegate<> onStopped;

    /// Plays from where it stands, from the start when stopped; shows the frame at once.
    void Play();
    void Pause();
    /// Goes on from a pause; does nothing otherwise.
    void Resume();
    /// Stops and goes back to the start without showing it.
    void Stop();

    PlayState State() const { return state; }
    float Time() const { return time; }
    /// Seconds; 0 without a timeline.
    float Duration();
    /// Shows the frame at the current time.
    void Evaluate();

    /// Moves play on by `seconds`, firing what it passes, as a frame does.
    void Step(float seconds);

    /// The sound that audio clips play through; none plays without it.
    static void UseAudio(Audio* audio);
    /// Forgets `audio` when it is the one in use, as it goes.
    static void StopUsingAudio(const Audio* audio);

    /// Makes the behaviour of each clip of `kind` when a director first plays its timeline.
    using ClipFactory = std::function<std::unique_ptr<ClipBehaviour>(const ClipData& clip, PlayableDirector& director)>;
    static void RegisterClipKind(std::string kind, ClipFactory factory);
    /// Makes the mixer of a track: a behaviour over all of the track's clips, whose frame runs on every frame the
    /// director plays.
    using TrackFactory = std::function<std::unique_ptr<ClipBehaviour>(const TrackClips& track, PlayableDirector&)>;
    /// Gathers the clips of `clipKinds` on each object into one track, whose mixer `factory` makes once the clips are.
    static void RegisterTrackKind(std::vector<std::string> clipKinds, TrackFactory factory);
    /// The names of the timeline's clips, in its order, as their tracks named them.
    std::vector<std::string> ClipNames();
    /// The object a clip works on: its path from the director's object, the director's own for an empty path.
    GameObject& ClipTarget(const ClipData& clip);

    void Awake() override;
    void Update() override;

private:
    const TimelineData& data();
    void fire(float from, float to, bool fromStart);
    void signal(const SignalKey& key);
    /// Enters the clips that hold `time` and leaves the others; `inside` runs the frame of the clips it holds.
    void playClips(bool inside);
    void makeMixers();
    void pauseClips();
    Component& componentAt(const std::string& path, const std::string& className);

    std::shared_ptr<const TimelineData> loaded;
    struct PlayingClip {
        const ClipData* clip = nullptr;
        std::unique_ptr<ClipBehaviour> behaviour;
        bool playing = false;
    };
    /// The behaviours of the loaded timeline's clips; a copy of the director makes its own.
    struct PlayingClips {
        std::vector<PlayingClip> list;
        std::vector<std::unique_ptr<ClipBehaviour>> mixers;
        const TimelineData* madeFor = nullptr;
        PlayingClips() = default;
        PlayingClips(const PlayingClips&) {}
        PlayingClips& operator=(const PlayingClips&) {
            list.clear();
            mixers.clear();
            madeFor = nullptr;
            return *this;
        }
    };
    PlayingClips clips;
    PlayState state = PlayState::Stopped;
    float time = 0;
    /// The next step starts a pass, so it fires what stands at its start.
    bool fresh = false;
};

template <>
struct EnumNames<DirectorWrap> {
    static constexpr std::pair<std::string_view, DirectorWrap> values[] = {{"hold", DirectorWrap::Hold},
                                                                           {"loop", DirectorWrap::Loop}};
};

} // namespace engine
