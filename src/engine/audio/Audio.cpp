#include "engine/audio/Audio.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/SoundStream.h"
#include "engine/audio/Spectrum.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    /// Makes its context current, or answers null when it cannot have one.
    static std::shared_ptr<Device> Start(std::shared_ptr<Device> device, const ALCint* attributes) {
        device->context = alcCreateContext(device->device, attributes);
        if (!device->context || !alcMakeContextCurrent(device->context))
            return nullptr;
        return device;
    }
};

namespace {

ALenum formatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

} // namespace

/// A decoded sound in an OpenAL buffer, which holds the device's copy of its samples.
struct Audio::Clip {
    ALuint buffer = 0;
    Seconds length;
    /// Our own copy, kept only for a voice, whose spectrum lip sync reads.
    std::shared_ptr<const SoundData> samples;
    explicit Clip(const SoundData& data) : length(data.Seconds()) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, formatOf(data.channels), data.samples.data(),
                     static_cast<ALsizei>(data.samples.size() * sizeof(short)), data.sampleRate);
    }
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip() { alDeleteBuffers(1, &buffer); }
};

/// One OpenAL source playing one clip, which it keeps alive, or the pieces of a stream queued on it.
struct Audio::Source {
    ALuint id = 0;
    std::shared_ptr<Clip> clip;
    AudioChannel channel;
    float gain = 1;

    Source(std::shared_ptr<Clip> played, AudioChannel playedOn, bool loop) : Source(playedOn) {
        clip = std::move(played);
        alSourcei(id, AL_BUFFER, static_cast<ALint>(clip->buffer));
        alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    /// A source for queued pieces.
    explicit Source(AudioChannel playedOn) : channel(playedOn) {
        alGenSources(1, &id);
        // Sounds are not placed in space: every one plays as it was mixed.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0, 0, 0);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() {
        alSourceStop(id);
        alDeleteSources(1, &id);
    }

    ALint State() const {
        ALint state = AL_STOPPED;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        return state;
    }
    bool Sounding() const {
        auto state = State();
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    void Apply(const std::array<float, 3>& volumes) const {
        alSourcef(id, AL_GAIN, std::clamp(gain, 0.0f, 1.0f) * volumes[static_cast<std::size_t>(channel)]);
    }
};

/// A tune decoded ahead of what is heard: its buffers go round, each refilled with the next piece once played.
struct Audio::Stream {
    SoundStream decoder;
    bool loop = false;
    bool ended = false;
    std::array<ALuint, MusicPieces> buffers{};

    Stream(SoundStream opened, bool looping) : decoder(std::move(opened)), loop(looping) {
        alGenBuffers(MusicPieces, buffers.data());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    /// After the source they were queued on.
    ~Stream() { alDeleteBuffers(MusicPieces, buffers.data()); }

    /// Fills `buffer` with `piece` and queues it, or marks the end when there is no more.
    void Queue(const Source& source, ALuint buffer, const std::vector<short>& piece) {
        if (piece.empty()) {
            ended = true;
            return;
        }
        alBufferData(buffer, formatOf(decoder.Channels()), piece.data(),
                     static_cast<ALsizei>(piece.size() * sizeof(short)), decoder.SampleRate());
        alSourceQueueBuffers(source.id, 1, &buffer);
    }

    /// Refills what the source has played. False once the tune has played out.
    bool Pump(const Source& source) {
        ALint processed = 0;
        alGetSourcei(source.id, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source.id, 1, &buffer);
            if (!ended)
                Queue(source, buffer, decoder.Read(MusicPieceFrames, loop));
        }
        ALint queued = 0;
        alGetSourcei(source.id, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0)
            return false;
        // A frame that stalled longer than the window let the source run dry: it goes on from the next piece.
        if (source.State() == AL_STOPPED)
            alSourcePlay(source.id);
        return true;
    }
};

/// A music track: its stream and source, and which fade is in charge of it.
struct Audio::Track {
    std::unique_ptr<Stream> stream;
    // Declared after the stream, so that it goes first and lets go of the stream's buffers.
    std::optional<Source> source;
    std::uint64_t fade = 0;
    bool loading = false;
    bool stopped = false;
    // Its player is gone, and with it the context its source would need.
    bool released = false;
};

Audio::Audio(const Catalogue& catalogue) : catalogue(catalogue) {
    auto opened = std::make_shared<Device>();
    opened->device = alcOpenDevice(nullptr);
    if (opened->device)
        device = Device::Start(std::move(opened), nullptr);
    if (!device)
        Log::Warning("no sound device: the game plays silently");
}

Audio::Audio(const Catalogue& catalogue, std::shared_ptr<Device> device)
    : catalogue(catalogue), device(std::move(device)) {
    if (this->device)
        alcMakeContextCurrent(this->device->context);
}

Audio::~Audio() {
    if (device)
        alcMakeContextCurrent(device->context);
    // Sources before the clips they play.
    auto release = [](Track& track) {
        track.released = true;
        track.source.reset();
        track.stream.reset();
    };
    for (auto& [name, track] : tracks)
        release(*track);
    for (auto& track : stopping)
        if (auto held = track.lock())
            release(*held);
    effects.clear();
    voice.reset();
}

std::shared_ptr<Audio::Device> Audio::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto loopback = std::make_shared<Device>();
    loopback->device = open ? open(nullptr) : nullptr;
    if (!loopback->device)
        return nullptr;
    loopback->render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(loopback->device, "alcRenderSamplesSOFT"));
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return Device::Start(std::move(loopback), attributes);
}

std::vector<float> Audio::Render(Device& device, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    if (device.render)
        device.render(device.device, samples.data(), frames);
    return samples;
}

std::shared_ptr<const SoundData> Audio::Decode(std::string_view name) const {
    auto path = catalogue.PathOf(name);
    if (!path) {
        Log::Warning("no sound '{}' in the catalogue", name);
        return nullptr;
    }
    try {
        return std::make_shared<const SoundData>(SoundData::Decode(*path));
    } catch (const AssetError& error) {
        Log::Error("{}", error.what());
        return nullptr;
    }
}

std::shared_ptr<Audio::Clip> Audio::Load(std::string_view name, bool keepSamples) {
    auto known = clips.find(name);
    if (known != clips.end() && (!keepSamples || known->second->samples))
        return known->second;
    auto data = Decode(name);
    if (!data)
        return nullptr;
    if (known != clips.end()) {
        // An effect until now: the device has its samples already.
        known->second->samples = std::move(data);
        return known->second;
    }
    auto clip = std::make_shared<Clip>(*data);
    if (keepSamples)
        clip->samples = std::move(data);
    clips.emplace(std::string(name), clip);
    return clip;
}

std::size_t Audio::KeptSampleBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, clip] : clips)
        if (clip->samples)
            bytes += clip->samples->samples.size() * sizeof(short);
    return bytes;
}

void Audio::ApplyGains() {
    for (auto& [name, track] : tracks)
        if (track->source)
            track->source->Apply(*volumes);
    for (auto& [name, effect] : effects)
        effect->Apply(*volumes);
    if (voice)
        voice->Apply(*volumes);
}

bool Audio::PlayMusic(std::string_view name, Seconds fadeIn, bool loop) {
    if (IsSilent())
        return catalogue.Contains(name);
    if (auto playing = tracks.find(name); playing != tracks.end()) {
        auto& track = *playing->second;
        if (track.loading)
            return true;
        if (track.source && track.source->Sounding()) {
            RunFade(playing->second, volumes, 1, fadeIn, false).Forget();
            return true;
        }
        // Its stream holds it until the next frame: it must not go on from there.
        track.source.reset();
        track.stream.reset();
    }
    auto file = catalogue.PathOf(name);
    if (!file) {
        Log::Warning("no sound '{}' in the catalogue", name);
        return false;
    }
    auto track = std::make_shared<Track>();
    track->loading = true;
    tracks[std::string(name)] = track;
    StartTrack(track, volumes, *file, fadeIn, loop).Forget();
    return true;
}

namespace {

/// A tune opened with its first pieces decoded.
struct OpenedTune {
    SoundStream stream;
    std::vector<std::vector<short>> pieces;
};

} // namespace

// Opening a tune and decoding its first window takes a while: a worker does it, so the frame does not stall. The
// pieces after it are small enough to decode between frames.
Task<> Audio::StartTrack(std::shared_ptr<Track> track, std::shared_ptr<const std::array<float, 3>> volumes,
                         std::filesystem::path file, Seconds fadeIn, bool loop) {
    std::optional<OpenedTune> tune;
    try {
        tune = co_await RunOnWorker([file, loop] {
            OpenedTune opened{SoundStream(file), {}};
            for (int i = 0; i < MusicPieces; ++i)
                opened.pieces.push_back(opened.stream.Read(MusicPieceFrames, loop));
            return opened;
        });
    } catch (const AssetError& error) {
        Log::Error("{}", error.what());
    }
    track->loading = false;
    if (!tune || track->stopped || track->released)
        co_return;
    track->stream = std::make_unique<Stream>(std::move(tune->stream), loop);
    track->source.emplace(AudioChannel::Music);
    for (std::size_t i = 0; i < tune->pieces.size() && !track->stream->ended; ++i)
        track->stream->Queue(*track->source, track->stream->buffers[i], tune->pieces[i]);
    track->source->gain = fadeIn > Seconds::zero() ? 0 : 1;
    track->source->Apply(*volumes);
    alSourcePlay(track->source->id);
    if (fadeIn > Seconds::zero())
        RunFade(track, volumes, 1, fadeIn, false).Forget();
    for (;;) {
        co_await NextFrame();
        if (!track->source || !track->stream || track->released)
            co_return;
        try {
            if (!track->stream->Pump(*track->source))
                co_return;
        } catch (const AssetError& error) {
            // What was queued still plays out.
            Log::Error("{}", error.what());
            track->stream->ended = true;
        }
    }
}

Task<> Audio::FadeMusic(std::string name, float volume, Seconds duration) {
    auto track = tracks.find(name);
    if (track == tracks.end())
        co_return;
    co_await RunFade(track->second, volumes, volume, duration, false);
}

Task<> Audio::StopAllMusic(Seconds duration) {
    std::vector<Task<>> fades;
    std::erase_if(stopping, [](auto& track) { return track.expired(); });
    for (auto& [name, track] : tracks) {
        // One still decoding never starts.
        track->stopped = true;
        stopping.push_back(track);
        fades.push_back(RunFade(track, volumes, 0, duration, true));
    }
    tracks.clear();
    for (auto& fade : fades)
        co_await std::move(fade);
}

Task<> Audio::RunFade(std::shared_ptr<Track> track, std::shared_ptr<const std::array<float, 3>> volumes, float volume,
                      Seconds duration, bool stopAtEnd) {
    if (!track->source || (track->stopped && !stopAtEnd))
        co_return;
    const auto fade = ++track->fade;
    const float from = track->source->gain;
    Seconds elapsed{};
    while (elapsed < duration) {
        const auto started = Time::RealNow();
        co_await NextFrame();
        // A later fade of the same track has taken over.
        if (track->fade != fade || !track->source)
            co_return;
        elapsed += Time::RealNow() - started;
        const auto progress = static_cast<float>(std::min(1.0, elapsed / duration));
        track->source->gain = from + (volume - from) * progress;
        track->source->Apply(*volumes);
    }
    track->source->gain = volume;
    track->source->Apply(*volumes);
    if (stopAtEnd) {
        track->source.reset();
        track->stream.reset();
    }
}

void Audio::PauseMusic(std::string_view name, bool paused) {
    auto track = tracks.find(name);
    if (track == tracks.end() || !track->second->source)
        return;
    auto id = track->second->source->id;
    if (paused && track->second->source->State() == AL_PLAYING)
        alSourcePause(id);
    else if (!paused && track->second->source->State() == AL_PAUSED)
        alSourcePlay(id);
}

bool Audio::IsMusicPlaying(std::string_view name) const {
    auto track = tracks.find(name);
    return track != tracks.end() && track->second->source && track->second->source->State() == AL_PLAYING;
}

std::vector<std::string> Audio::PlayingMusic() const {
    std::vector<std::string> names;
    for (auto& [name, track] : tracks)
        if (IsMusicPlaying(name))
            names.push_back(name);
    return names;
}

bool Audio::PlayEffect(std::string_view name, bool loop) {
    if (IsSilent())
        return catalogue.Contains(name);
    std::erase_if(effects, [&](auto& effect) { return effect.first == name || !effect.second->Sounding(); });
    auto clip = Load(name);
    if (!clip)
        return false;
    auto& [_, source] =
        effects.emplace_back(std::string(name), std::make_unique<Source>(clip, AudioChannel::Effects, loop));
    source->Apply(*volumes);
    alSourcePlay(source->id);
    return true;
}

void Audio::StopEffect(std::string_view name) {
    std::erase_if(effects, [&](auto& effect) { return effect.first == name; });
}

bool Audio::PlayVoice(std::string_view name) {
    voice.reset();
    voiceData.reset();
    if (IsSilent()) {
        // A voice that was never recorded is quietly skipped.
        voiceData = catalogue.Contains(name) ? Decode(name) : nullptr;
        return voiceData != nullptr;
    }
    auto clip = Load(name, true);
    if (!clip)
        return false;
    voiceData = clip->samples;
    voice = std::make_unique<Source>(clip, AudioChannel::Voice, false);
    voice->Apply(*volumes);
    alSourcePlay(voice->id);
    return true;
}

void Audio::StopVoice() {
    voice.reset();
    voiceData.reset();
}

Audio::Seconds Audio::VoiceRemaining() const {
    if (!voice || !voice->Sounding())
        return {};
    ALfloat offset = 0;
    alGetSourcef(voice->id, AL_SEC_OFFSET, &offset);
    return Seconds(std::max(0.0, voice->clip->length.count() - offset));
}

Audio::Seconds Audio::VoiceLength() const {
    return voiceData ? Seconds(voiceData->Seconds()) : Seconds{};
}

namespace {

/// The spectrum of `bins` bins of `data` from the sample frame `first` on, its channels mixed down.
std::vector<float> spectrumFrom(const SoundData* data, std::optional<std::size_t> first, int bins) {
    std::vector<float> window(static_cast<std::size_t>(bins) * 2);
    if (data && first) {
        for (std::size_t i = 0; i < window.size(); ++i) {
            auto frame = *first + i;
            if (frame >= data->Frames())
                break;
            float sum = 0;
            for (int channel = 0; channel < data->channels; ++channel)
                sum +=
                    data->samples[frame * static_cast<std::size_t>(data->channels) + static_cast<std::size_t>(channel)];
            window[i] = sum / (32768.0f * static_cast<float>(data->channels));
        }
    }
    return Spectrum(window);
}

} // namespace

std::vector<float> Audio::VoiceSpectrum(int bins) const {
    std::optional<std::size_t> first;
    if (voice && voice->Sounding()) {
        ALint offset = 0;
        alGetSourcei(voice->id, AL_SAMPLE_OFFSET, &offset);
        first = static_cast<std::size_t>(std::max(offset, 0));
    }
    return spectrumFrom(voiceData.get(), first, bins);
}

std::vector<float> Audio::VoiceSpectrumAt(Seconds position, int bins) const {
    std::optional<std::size_t> first;
    if (voiceData && position >= Seconds{} && position.count() < voiceData->Seconds())
        first = static_cast<std::size_t>(position.count() * voiceData->sampleRate);
    return spectrumFrom(voiceData.get(), first, bins);
}

void Audio::SetVolume(AudioChannel channel, float volume) {
    (*volumes)[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    if (!IsSilent())
        ApplyGains();
}

} // namespace engine
