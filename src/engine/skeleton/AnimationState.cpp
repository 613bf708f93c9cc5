/*
 * Plays keyed animations on tracks and lays them over a skeleton's pose. `Update` moves time,
 * hands a track over to its queued entry and calls the listeners; `Apply` only reads the resulting
 * times and weights, so it can pose a skeleton without firing anything. Each track holds one
 * current entry, which owns the chain queued behind it and, during a blend, the entry it replaced.
 * Listeners run in the middle of `Update` and may change the tracks, so entries are held by shared
 * pointers and a track is read again after each call out.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

namespace {

/// At most this many loops of one entry fire their events in one update; the rest of a long stall is skipped.
constexpr int MaxLoopsAnUpdate = 64;

float Lerp(float from, float to, float amount) {
    return from + (to - from) * amount;
}

/// Turns the short way round.
float LerpAngle(float from, float to, float amount) {
    // The remainder lies between -180 and 180, so from 350 to 10 the turn is 20, not -340. The
    // result may leave the 0 to 360 range.
    float turn = std::remainder(to - from, 360.0f);
    return from + turn * amount;
}

// The last key at or before `time`, or null before the first. Keys must be sorted by time. Of keys
// with equal times the last one wins, so the key after it is strictly later and `Sample` never
// divides by zero.
template <class Value>
const Keyframe<Value>* SegmentStart(const std::vector<Keyframe<Value>>& keys, float time) {
    auto after = std::ranges::upper_bound(keys, time, {}, &Keyframe<Value>::time);
    return after == keys.begin() ? nullptr : &*(after - 1);
}

/// The keys' value at `time`: held before the first and after the last key.
template <class Value>
Value Sample(const std::vector<Keyframe<Value>>& keys, float time) {
    // Needs at least one key. Between keys at 1 and 3 with values 10 and 20, time 1.5 gives an
    // amount of 0.25 and the value 12.5.
    const Keyframe<Value>* start = SegmentStart(keys, time);
    if (!start)
        return keys.front().value;
    const Keyframe<Value>* end = start + 1;
    if constexpr (std::is_same_v<Value, std::string>)
        return start->value;
    else {
        // `end` may point just past the last key, so this test must come before it is read.
        if (start->stepped || end == keys.data() + keys.size())
            return start->value;
        float amount = (time - start->time) / (end->time - start->time);
        return start->value + (end->value - start->value) * amount;
    }
}

} // namespace

float TrackEntry::TrackEnd() const {
    return loop ? std::numeric_limits<float>::infinity() : animation->duration;
}

float TrackEntry::AnimationTime() const {
    float duration = animation->duration;
    float time = std::max(trackTime, 0.0f);
    // A track time of 5 in an animation of 2 seconds shows 1 when looping and 2 when not. The
    // duration test keeps `fmod` from dividing by zero.
    if (loop && duration > 0)
        return std::fmod(time, duration);
    return std::min(time, duration);
}

// Bone and slot indices are used as they are, so the animation must belong to the same skeleton
// data. A weight of 0 changes nothing, attachments included.
void ApplyAnimation(const AnimationData& animation, float time, float alpha, Skeleton& skeleton) {
    if (alpha <= 0)
        return;
    auto& bones = skeleton.Bones();
    for (const auto& timeline : animation.bones) {
        Bone& bone = bones[timeline.bone];
        const BoneData& setup = *bone.data;
        // Bone keys are relative to the setup pose: rotation and translation add to it, scale
        // multiplies it. Colour keys below are absolute.
        glm::vec2 value = Sample(timeline.keys, time);
        switch (timeline.property) {
        case BoneProperty::Rotate: bone.rotation = LerpAngle(bone.rotation, setup.rotation + value.x, alpha); break;
        case BoneProperty::Translate: bone.position += (setup.position + value - bone.position) * alpha; break;
        case BoneProperty::Scale: bone.scale += (setup.scale * value - bone.scale) * alpha; break;
        }
    }
    auto& slots = skeleton.Slots();
    for (const auto& timeline : animation.colors) {
        Slot& slot = slots[timeline.slot];
        glm::vec4 value = Sample(timeline.keys, time);
        slot.color = {Lerp(slot.color.r, value.r, alpha), Lerp(slot.color.g, value.g, alpha),
                      Lerp(slot.color.b, value.b, alpha), Lerp(slot.color.a, value.a, alpha)};
    }
    // Names can't be blended, so an attachment switches fully at any weight above 0.
    for (const auto& timeline : animation.attachments)
        slots[timeline.slot].attachment = Sample(timeline.keys, time);
}

// Throws before any track is touched, so a wrong name leaves what is playing alone. The entry
// holds a plain pointer to its animation and doesn't share ownership of it.
std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view animation, bool loop) const {
    if (track < 0)
        throw Error(fmt::format("skeleton '{}': no track {}", data->name, track));
    const AnimationData* found = data->FindAnimation(animation);
    if (!found)
        throw Error(fmt::format("skeleton '{}' has no animation '{}'", data->name, animation));
    return std::make_shared<TrackEntry>(*found, track, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    auto entry = makeEntry(track, animation, loop);
    start(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animation, bool loop,
                                                         float delay) {
    auto entry = makeEntry(track, animation, loop);
    auto last = GetCurrent(track);
    if (!last) {
        start(track, entry);
        // The negative time is the wait: `Apply` skips the entry and no events fire until it
        // passes 0.
        entry->trackTime = -std::max(delay, 0.0f);
        return entry;
    }
    while (last->next)
        last = last->next;
    entry->mixDuration = data->MixOf(last->Animation().name, animation).value_or(defaultMix);
    // After an animation of 2 seconds with a mix of 0.2, a delay of 0 gives 1.8 and a delay of
    // -0.5 gives 1.3. The mix must be known first, as it is taken off here.
    entry->delay = delay > 0 ? delay : std::max(last->Animation().duration + delay - entry->mixDuration, 0.0f);
    last->next = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(tracks.size()) ? tracks[track] : nullptr;
}

void AnimationState::start(int track, std::shared_ptr<TrackEntry> entry) {
    if (track >= static_cast<int>(tracks.size()))
        tracks.resize(track + 1);
    // The new entry is in place before `End` is called below, so a listener sees the track as it
    // will be and may start something else.
    std::shared_ptr<TrackEntry> previous = std::exchange(tracks[track], entry);
    if (!previous)
        return;
    // Drops the rest of the old queue; those entries never started and get no `End`. Cutting the
    // old entry's own blend keeps at most one fading entry behind the current one.
    previous->next = nullptr;
    previous->mixingFrom = nullptr;
    // An entry with a delay got its mix in `AddAnimation`, and a later change to it by the caller,
    // even to 0, is kept.
    if (entry->mixDuration <= 0 && entry->delay <= 0)
        entry->mixDuration = data->MixOf(previous->Animation().name, entry->Animation().name).value_or(defaultMix);
    if (entry->mixDuration > 0)
        entry->mixingFrom = previous;
    previous->End();
}

void AnimationState::ClearTrack(int track) {
    auto entry = GetCurrent(track);
    if (!entry)
        return;
    tracks[track] = nullptr;
    entry->next = nullptr;
    entry->mixingFrom = nullptr;
    entry->End();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < static_cast<int>(tracks.size()); ++track)
        ClearTrack(track);
}

// Walks by index and rereads the size, because a listener may start a higher track and so resize
// the vector.
void AnimationState::Update(float seconds) {
    for (int track = 0; track < static_cast<int>(tracks.size()); ++track) {
        auto entry = tracks[track];
        if (!entry)
            continue;
        advance(*entry, seconds);
        // The entry may have been replaced by its own listeners; a queued one starts only after its own.
        while (tracks[track] == entry && entry->next && entry->trackTime >= entry->next->delay) {
            auto next = entry->next;
            // Time past the start point is passed on, turned back into unscaled seconds. At a time
            // scale of 2, reaching 1.9 with a delay of 1.8 leaves 0.05 seconds for the next entry.
            float leftover = (entry->trackTime - next->delay) / std::max(entry->timeScale, 1e-6f);
            start(track, next);
            advance(*next, leftover);
            entry = next;
        }
    }
}

void AnimationState::advance(TrackEntry& entry, float seconds) {
    if (auto from = entry.mixingFrom) {
        // The fading entry keeps moving but fires no events. Blend time counts plain seconds,
        // whatever the entry's time scale.
        from->trackTime += seconds * from->timeScale;
        entry.mixTime += seconds;
        if (entry.mixTime >= entry.mixDuration)
            entry.mixingFrom = nullptr;
    }
    float before = entry.trackTime;
    entry.trackTime += seconds * entry.timeScale;
    fireEvents(entry, before, entry.trackTime);
}

// Each span includes its start and leaves out its end, so an event on the border of two updates
// fires once. Time that stands still or runs backwards fires nothing.
void AnimationState::fireEvents(TrackEntry& entry, float from, float to) {
    from = std::max(from, 0.0f);
    to = std::max(to, 0.0f);
    if (to <= from)
        return;
    float duration = entry.Animation().duration;
    auto fireRange = [&](float start, float end) {
        // Events at the very end fire as the end is reached: each loop, or once.
        for (const auto& event : entry.Animation().events)
            if ((event.time >= start && event.time < end) ||
                (event.time == duration && end == duration && start < end)) {
                entry.Event(event);
                Event(entry, event);
            }
    };
    auto complete = [&] {
        // Counted before the listeners run, so `IsComplete` is already true for them.
        ++entry.completions;
        entry.Complete();
        Complete(entry);
    };
    if (!entry.loop || duration <= 0) {
        float start = std::min(from, duration), end = std::min(to, duration);
        if (start < end)
            fireRange(start, end);
        // Time goes on past the end of a single play, so the count is what keeps this from firing
        // at every update.
        if (to >= duration && entry.completions == 0)
            complete();
        return;
    }
    // With a duration of 1, going from 0.8 to 2.3 visits loops 0 to 2 with the spans 0.8 to 1, 0
    // to 1 and 0 to 0.3, and completes twice. Landing exactly on 2 leaves loop 2 an empty span,
    // which the next update picks up from 0.
    int first = static_cast<int>(std::floor(from / duration));
    int last = static_cast<int>(std::floor(to / duration));
    // Skipped loops don't count as completions either.
    first = std::max(first, last - MaxLoopsAnUpdate);
    for (int loop = first; loop <= last; ++loop) {
        float start = std::max(from - loop * duration, 0.0f);
        float end = std::min(to - loop * duration, duration);
        if (start < end)
            fireRange(start, end);
        if (end >= duration && start < end)
            complete();
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : tracks) {
        if (!entry || entry->trackTime < 0)
            continue;
        float alpha = entry->alpha;
        if (auto from = entry->mixingFrom) {
            // The old entry goes down at full track weight and the new one over it at a growing
            // share: 0.1 seconds into a mix of 0.4 it weighs 0.25.
            ApplyAnimation(from->Animation(), from->AnimationTime(), alpha, skeleton);
            alpha *= std::clamp(entry->mixTime / entry->mixDuration, 0.0f, 1.0f);
        }
        ApplyAnimation(entry->Animation(), entry->AnimationTime(), alpha, skeleton);
    }
    skeleton.UpdateWorldTransform();
}

} // namespace engine
