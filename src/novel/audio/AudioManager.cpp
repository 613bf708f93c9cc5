/*
 * Plays the story's music, effects and voices through one engine player, turning script paths into
 * catalogue names by a prefix. A track is listed from the play that starts it until a stop has
 * faded it out, and its volume goes through `apply` whether it is set at once or by a tween. A
 * stop marks its track and a play of the same path clears the mark, so the two may overlap. A
 * voice is remembered by path, author and start time, which lets the game's clock tell how far it
 * has run.
 */
#include "novel/audio/AudioManager.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/async/Waits.h"
#include "engine/audio/Audio.h"
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace novel {

namespace {

std::chrono::duration<double> seconds(float value) {
    return std::chrono::duration<double>(value);
}

/// A tune takes a few frames to decode; until it sounds, the engine's player cannot take a volume.
engine::Task<> applyOnceSounding(std::weak_ptr<AudioTrack> weak, engine::Audio& audio, std::string name) {
    // Gives up after 600 frames, so a tune that never sounds does not leave this loop running.
    for (int frame = 0; frame < 600; ++frame) {
        co_await engine::NextFrame();
        // Locked anew each frame and released before the next wait, so the loop does not keep a
        // stopped track alive.
        auto track = weak.lock();
        if (!track)
            co_return;
        if (audio.IsMusicPlaying(name)) {
            track->Reapply();
            co_return;
        }
    }
}

} // namespace

AudioTrack::AudioTrack(engine::Audio& audio, std::string path, std::string assetName)
    : audio(audio), path(std::move(path)), assetName(std::move(assetName)) {}

AudioTrack::~AudioTrack() {
    // The tween's callbacks hold `this`, so it must not run on after the track is gone.
    fade.Kill();
}

void AudioTrack::apply(float value) {
    // Kept even if the player cannot take it yet: `Reapply` sends this value later, and the next
    // fade starts from it.
    volume = value;
    audio.FadeMusic(assetName, value, {}).Forget();
}

void AudioTrack::SetVolume(float value) {
    // Killed first, or the fade's next step would overwrite the new value.
    fade.Kill();
    apply(std::clamp(value, 0.f, 1.f));
}

void AudioTrack::Pause() {
    playing = false;
    audio.PauseMusic(assetName, true);
}

void AudioTrack::Unpause() {
    playing = true;
    audio.PauseMusic(assetName, false);
}

engine::Task<> AudioTrack::Fade(float target, float duration, engine::CancellationToken token) {
    target = std::clamp(target, 0.f, 1.f);
    if (duration <= 0) {
        SetVolume(target);
        co_return;
    }
    // The old tween goes first, so that two never write the volume together. The new one reads its
    // start from `volume`: a fade replaced at 0.4 goes on from 0.4 without a jump.
    fade.Kill();
    fade = engine::Tweens::To<float>([this] { return volume; }, [this](float value) { apply(value); }, target,
                                     seconds(duration));
    fade.SetEase(engine::Ease::Linear);
    // A later `Fade` overwrites the member while this one waits; the copy keeps the wait and the
    // cancellation on this call's own tween.
    auto running = fade;
    auto registration = token.Register([running]() mutable { running.Kill(); });
    co_await running;
    // The wait also ends when a later fade kills the tween. That is a normal return; only a
    // cancelled token throws.
    token.ThrowIfCancellationRequested();
}

AudioManager::AudioManager(engine::Audio& audio, AudioConfiguration configuration)
    : audio(audio), configuration(std::move(configuration)) {
    // The timelines' music and effects play through the story's sound.
    engine::PlayableDirector::UseAudio(&audio);
}

// `owned` is declared before `audio` in the class and so is built first; swapping the two would
// bind the reference to nothing.
AudioManager::AudioManager() : owned(std::make_unique<engine::Audio>(engine::Catalogue::Instance())), audio(*owned) {
    engine::PlayableDirector::UseAudio(&audio);
}

AudioManager::~AudioManager() {
    // Runs before the members are destroyed, so the timelines let go of an owned player while it
    // still exists.
    engine::PlayableDirector::StopUsingAudio(&audio);
}

void AudioManager::DestroyService() {
    tracks.clear();
}

std::string AudioManager::assetName(const std::string& path) const {
    // Scripts may also name the whole catalogue entry ("Audio/Music/回忆").
    if (path.starts_with(configuration.prefix))
        return path;
    return configuration.prefix + path;
}

AudioTrack* AudioManager::GetTrack(const std::string& path) {
    auto found = std::ranges::find(tracks, path, &AudioTrack::Path);
    return found == tracks.end() ? nullptr : found->get();
}

std::vector<std::string> AudioManager::PlayedMusic() const {
    std::vector<std::string> paths;
    for (const auto& track : tracks)
        paths.push_back(track->Path());
    return paths;
}

engine::Task<> AudioManager::PlayMusic(std::string path, float volume, bool loop, float fade,
                                       engine::CancellationToken token) {
    if (auto track = GetTrack(path)) {
        // Must come before the `Fade` below, which kills the stop's tween and so wakes
        // `stopTrack`; that then finds the mark cleared and leaves the track listed.
        track->stopping = false;
        if (!track->Playing())
            track->Unpause();
        co_await track->Fade(volume, fade, token);
        co_return;
    }
    auto name = assetName(path);
    // A tune the player refuses gets no track, so `PlayedMusic` does not name it.
    if (!audio.PlayMusic(name, {}, loop))
        co_return;
    // A track left paused by an earlier stop would otherwise stay so.
    audio.PauseMusic(name, false);
    auto track = std::make_shared<AudioTrack>(audio, path, name);
    tracks.push_back(track);
    if (!audio.IsSilent())
        applyOnceSounding(track, audio, name).Forget();
    if (fade > 0) {
        // A new track's volume is 1, so it is set to 0 for the fade to rise from silence: to 0.8
        // over 2 seconds, it passes 0.4 after one.
        track->apply(0);
        co_await track->Fade(volume, fade, token);
    } else {
        track->SetVolume(volume);
    }
}

// Takes the pointer by value, so the track outlives its removal from `tracks` while this still
// runs.
engine::Task<> AudioManager::stopTrack(std::shared_ptr<AudioTrack> track, float fade, engine::CancellationToken token) {
    track->stopping = true;
    co_await track->Fade(0, fade, token);
    // A play of the same path during the fade keeps the track.
    if (!track->stopping)
        co_return;
    track->Pause();
    std::erase(tracks, track);
    if (tracks.empty())
        audio.StopAllMusic({}).Forget();
}

engine::Task<> AudioManager::StopMusic(std::optional<std::string> path, float fade, engine::CancellationToken token) {
    std::vector<engine::Task<>> stops;
    // Walks a copy, because `stopTrack` erases from `tracks`.
    for (const auto& track : std::vector(tracks))
        if (!path || track->Path() == *path)
            stops.push_back(stopTrack(track, fade, token));
    for (auto& stop : stops)
        co_await std::move(stop);
}

engine::Task<> AudioManager::PlaySound(std::string path, float volume, engine::CancellationToken token) {
    auto name = assetName(path);
    // Each name is kept once however often it plays, so `StopEffects` stops it once.
    if (audio.PlayEffect(name) && std::ranges::find(effectsPlayed, name) == effectsPlayed.end())
        effectsPlayed.push_back(std::move(name));
    co_return;
}

void AudioManager::StopEffects() {
    for (const auto& name : std::exchange(effectsPlayed, {}))
        audio.StopEffect(name);
}

float AudioManager::VoiceRemaining() const {
    return static_cast<float>(audio.VoiceRemaining().count());
}

engine::Task<> AudioManager::PlayVoice(std::string path, float volume, std::optional<std::string> authorId,
                                       engine::CancellationToken token) {
    if (!audio.PlayVoice(assetName(path)))
        co_return;
    voicePath = std::move(path);
    voiceAuthor = std::move(authorId);
    voiceStarted = engine::Time::RealNow();
}

bool AudioManager::VoiceRunning() const {
    // Goes by the clock alone: a line of 3 seconds started at 10 runs until 13. The path check
    // covers a voice stopped early, since `StopVoice` clears it.
    return !voicePath.empty() && engine::Time::RealNow() - voiceStarted < audio.VoiceLength();
}

std::vector<float> AudioManager::VoiceSpectrumNow(int bins) const {
    return audio.VoiceSpectrumAt(engine::Time::RealNow() - voiceStarted, bins);
}

void AudioManager::StopVoice() {
    audio.StopVoice();
    voicePath.clear();
    voiceAuthor.reset();
}

std::string AudioManager::PlayingVoice() const {
    // `voicePath` stays set after a line ends by itself, so the player's remaining time decides.
    return audio.VoiceRemaining() > engine::Audio::Seconds::zero() ? voicePath : std::string();
}

float AudioManager::VoiceVolume() const {
    return audio.Volume(engine::AudioChannel::Voice);
}

} // namespace novel
