#pragma once

#include "engine/Delegate.h"
#include "engine/skeleton/Skeleton.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

/// One animation played on a track: started by `SetAnimation`, or queued by `AddAnimation` to follow another.
class TrackEntry {
public:
    TrackEntry(const AnimationData& animation, int track, bool loop)
        : loop(loop), animation(&animation), track(track) {}

    const AnimationData& Animation() const { return *animation; }
    int TrackIndex() const { return track; }

    bool loop = false;
    /// Multiplies the time the state is given; 0 holds the pose.
    float timeScale = 1;
    /// Seconds since the entry started, scaled; negative while a queued start is still ahead.
    float trackTime = 0;
    /// Seconds of blending in from the entry it replaced on the track; 0 cuts.
    float mixDuration = 0;
    float mixTime = 0;
    /// How much of its pose the entry lays over the tracks below it.
    float alpha = 1;
    /// For a queued entry: the previous entry's track time at which it starts.
    float delay = 0;

    /// Where a track time stops meaning anything new: the animation's end, or never for a loop.
    float TrackEnd() const;
    /// The time within the animation that the track time shows: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    /// True once the animation has played through at least once.
    bool IsComplete() const { return completions > 0; }

    /// Each time the animation reaches its end: once, or once a loop.
    Delegate<> Complete;
    /// When the entry leaves its track, replaced or cleared.
    Delegate<> End;
    /// Each keyed event the entry's time passes.
    Delegate<const EventKey&> Event;

private:
    friend class AnimationState;

    const AnimationData* animation;
    int track;
    int completions = 0;
    std::shared_ptr<TrackEntry> next;
    std::shared_ptr<TrackEntry> mixingFrom;
};

/// Plays animations on numbered tracks over one skeleton. Higher tracks lay their keys over lower ones, so track 0 can
/// breathe while track 1 blinks. Events and completions fire during `Update`, each once for the time that passed.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data(std::move(data)) {}

    /// Blend time between animations the skeleton file gives no mix for.
    float defaultMix = 0;

    /// Replaces what plays on `track` now, blending from it. Throws `Error` for an animation the skeleton lacks.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    /// Plays `animation` after what is on `track` and queued there: `delay` seconds after the previous entry starts,
    /// or, when `delay` is 0 or less, that much before it ends (less the mix). Plays at once on an empty track.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay);
    /// Null when nothing plays on `track`.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// Ends what plays and is queued on the track; the pose it left stays until something else keys it.
    void ClearTrack(int track);
    void ClearTracks();
    const std::vector<std::shared_ptr<TrackEntry>>& Tracks() const { return tracks; }

    /// Moves every track on by `seconds`, starting queued entries and firing events and completions.
    void Update(float seconds);
    /// Poses `skeleton`: bones start from the setup pose each time; slots keep what nothing keys.
    void Apply(Skeleton& skeleton) const;

    /// Every entry's events and completions, after the entry's own.
    Delegate<const TrackEntry&, const EventKey&> Event;
    Delegate<const TrackEntry&> Complete;

private:
    std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view animation, bool loop) const;
    void start(int track, std::shared_ptr<TrackEntry> entry);
    void advance(TrackEntry& entry, float seconds);
    void fireEvents(TrackEntry& entry, float from, float to);

    std::shared_ptr<const SkeletonData> data;
    std::vector<std::shared_ptr<TrackEntry>> tracks;
};

/// Lays `animation` at `time` over the skeleton's pose with weight `alpha` (1 replaces what it keys).
void ApplyAnimation(const AnimationData& animation, float time, float alpha, Skeleton& skeleton);

} // namespace engine
