#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/timeline/TimelineData.h"

#include <memory>
#include <string>

namespace engine {

class Audio;

enum class DirectorWrap {
    /// Stops on the last frame, which stays.
    Hold,
    Loop,
};

enum class PlayState { Stopped, Playing, Paused };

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
    /// Moves to `seconds` and shows that frame; signals and sounds on the way do not fire.
    void SetTime(float seconds);
    /// Seconds; 0 without a timeline.
    float Duration();
    /// Shows the frame at the current time.
    void Evaluate();

    /// Moves play on by `seconds`, firing what it passes, as a frame does.
    void Step(float seconds);

    /// The sound that audio clips play through; none plays without it.
    static void UseAudio(Audio* audio);

    void Awake() override;
    void Update() override;

private:
    const TimelineData& data();
    void fire(float from, float to, bool fromStart);
    void signal(const std::string& name);
    Component& componentAt(const std::string& path, const std::string& className);

    std::shared_ptr<const TimelineData> loaded;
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
