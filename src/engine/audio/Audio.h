#pragma once

#include "engine/async/Task.h"
#include "engine/audio/SoundData.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Catalogue;

enum class AudioChannel { Music, Effects, Voice };

/// The game's sound: music tracks that fade and pause, effects layered over one another, and one voice at a time
/// whose remaining length and spectrum lip sync reads. Sounds are played by asset name through the catalogue.
/// Without a sound device every call still works and nothing is heard.
class Audio {
public:
    using Seconds = std::chrono::duration<double>;
    struct Device;

    /// Plays on the system's default device, or silently when there is none.
    explicit Audio(const Catalogue& catalogue);
    /// Plays on `device` (a test's loopback device); a null one is silence.
    Audio(const Catalogue& catalogue, std::shared_ptr<Device> device);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Opens OpenAL's loopback device, which plays nothing aloud and renders on request; null when the library
    /// lacks it.
    static std::shared_ptr<Device> OpenLoopback(int sampleRate = 44100);
    /// Renders the next `frames` stereo frames of a loopback device, interleaved, in [-1, 1].
    static std::vector<float> Render(Device& device, int frames);

    bool IsSilent() const { return device == nullptr; }

    /// Music is decoded while it plays, this many sample frames to a piece, and this many pieces ahead of what is
    /// heard: at 44.1 kHz a window of about one and a half seconds, which outlasts any stall of the frame.
    static constexpr std::size_t MusicPieceFrames = 16384;
    static constexpr int MusicPieces = 4;

    /// Starts the music `name` fading in over `fadeIn`, once a worker has decoded its first pieces (a few frames); a
    /// track of that name already playing keeps playing and fades back up. False (with a warning) when the catalogue
    /// has no such sound.
    bool PlayMusic(std::string_view name, Seconds fadeIn = {}, bool loop = true);
    /// Fades the track to `volume` (0 to 1) over `duration`; ends when the fade does, or when a later fade or stop
    /// of the same track takes over.
    Task<> FadeMusic(std::string name, float volume, Seconds duration);
    /// Fades every track out over `duration`, then stops and forgets them.
    Task<> StopAllMusic(Seconds duration);
    void PauseMusic(std::string_view name, bool paused);
    bool IsMusicPlaying(std::string_view name) const;
    std::vector<std::string> PlayingMusic() const;

    /// Plays an effect once over the others; the same effect still sounding starts again from its beginning.
    bool PlayEffect(std::string_view name, bool loop = false);
    void StopEffect(std::string_view name);

    /// Plays a voice, cutting off the one before.
    bool PlayVoice(std::string_view name);
    void StopVoice();
    /// What is left of the voice; zero when none sounds.
    Seconds VoiceRemaining() const;
    /// Magnitudes of `bins` frequency bins (a power of two) of the voice around the sample now playing; all zero
    /// when no voice sounds.
    std::vector<float> VoiceSpectrum(int bins = 256) const;
    /// The same for the decoded voice at `position` from its start, device or none: what follows the voice on the
    /// game's own clock reads it so. All zero past its end, or when no voice was played.
    std::vector<float> VoiceSpectrumAt(Seconds position, int bins = 256) const;
    /// The length of the voice played last; zero when none was, or it was stopped.
    Seconds VoiceLength() const;

    /// Bytes of decoded samples held beside the device's own: those of the voices played.
    std::size_t KeptSampleBytes() const;

    void SetVolume(AudioChannel channel, float volume);
    float Volume(AudioChannel channel) const { return (*volumes)[static_cast<std::size_t>(channel)]; }

private:
    struct Clip;
    struct Source;
    struct Stream;
    struct Track;

    /// Effects and voices, which are short, stay on the device once played; music only while it plays. Only a voice
    /// keeps its samples here as well.
    std::shared_ptr<Clip> Load(std::string_view name, bool keepSamples = false);
    /// Null, logged, for a name outside the catalogue or a file that does not decode.
    std::shared_ptr<const SoundData> Decode(std::string_view name) const;
    void ApplyGains();
    /// Opens the track, keeps its pieces coming while it sounds, and ends when it has played out or was stopped.
    static Task<> StartTrack(std::shared_ptr<Track> track, std::shared_ptr<const std::array<float, 3>> volumes,
                             std::filesystem::path file, Seconds fadeIn, bool loop);
    static Task<> RunFade(std::shared_ptr<Track> track, std::shared_ptr<const std::array<float, 3>> volumes,
                          float volume, Seconds duration, bool stopAtEnd);

    const Catalogue& catalogue;
    std::shared_ptr<Device> device;
    std::map<std::string, std::shared_ptr<Clip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<Track>, std::less<>> tracks;
    // Tracks fading out after a stop: their fades hold them, and they go silent with this object.
    std::vector<std::weak_ptr<Track>> stopping;
    std::vector<std::pair<std::string, std::unique_ptr<Source>>> effects;
    std::unique_ptr<Source> voice;
    /// The samples of the voice played last, also without a device.
    std::shared_ptr<const SoundData> voiceData;
    // Shared with the fades in flight, which may outlive this object.
    std::shared_ptr<std::array<float, 3>> volumes =
        std::make_shared<std::array<float, 3>>(std::array<float, 3>{1, 1, 1});
};

} // namespace engine
