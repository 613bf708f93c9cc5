/*
 * Plays generated tones through Audio and judges the rendered samples by their loudness or
 * spectrum, so no sound card is needed. Time in the sound moves only as frames are rendered, 60 to
 * the second, which lets the tests count fades and endings in frames. Music is the exception: it
 * is decoded on a worker in real time, so a test that measures it calls PlayMusic, then Started,
 * then Frames. The fixture owns the files, the catalogue and the device; each test makes its own
 * Audio on top of them.
 */
#include "EngineTest.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Spectrum.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int rate = 44100;

/// Writes a mono Ogg of a sine at `hertz`, amplitude 0.5, followed by `silence` seconds of nothing.
void WriteTone(const std::filesystem::path& file, double hertz, double seconds, double silence = 0) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // A failed ASSERT returns from this function only, so the caller goes on without the file.
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    // The samples start at zero and the loop fills only the first `seconds`, so the rest is the
    // silence.
    std::vector<float> samples(static_cast<std::size_t>((seconds + silence) * rate));
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * rate); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    sf_write_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing finishes the file, which has to happen before anything decodes it.
    sf_close(out);
}

// Root mean square: a sine of amplitude 0.5 gives 0.5 / √2, about 0.35, and silence gives 0. The
// squares are summed in double to keep precision over long runs. An empty vector gives NaN, which
// fails every comparison, so a render that returns nothing cannot pass for silence.
float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float sample : samples)
        sum += sample * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// Sounds in a catalogue of their own, played on OpenAL's loopback device a frame at a time.
class AudioTest : public EngineTest {
protected:
    AudioTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("vrellin-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Audio");
        WriteTone(folder / "Audio/tune.ogg", 440, 3);
        WriteTone(folder / "Audio/voice.ogg", 1000, 1);
        WriteTone(folder / "Audio/pulse.ogg", 440, 1, 1);
        // Two names share voice.ogg, one for voices and one for effects. "broken" is a valid name
        // whose file exists but holds JSON, so it gets past the lookup and fails in decoding.
        std::ofstream(folder / "catalogue.json")
            << R"({"Audio/Music/Tune": "Audio/tune.ogg", "Audio/Music/Pulse": "Audio/pulse.ogg", "Sys/day_yes": "Audio/voice.ogg", "click1": "Audio/voice.ogg",
                  "broken": "catalogue.json"})";
        catalogue.Open(folder);
        device = Audio::OpenLoopback(rate);
    }
    ~AudioTest() override { std::filesystem::remove_all(folder); }

    /// One frame of the main loop and the sound of its 1/60 s.
    std::vector<float> Frame() {
        // The loop runs before the rendering, so a volume changed by this frame's step is already
        // in its sound. 44100 / 60 gives exactly 735 sample frames, so no rounding error builds up
        // over many calls.
        RunFrames(1);
        return Audio::Render(*device, rate / 60);
    }
    std::vector<float> Frames(int count) {
        std::vector<float> all;
        for (int i = 0; i < count; ++i) {
            auto frame = Frame();
            all.insert(all.end(), frame.begin(), frame.end());
        }
        return all;
    }

    /// Runs frames, rendering nothing, until a worker has decoded the music and it sounds.
    void Started(Audio& audio, std::string_view name) {
        // Waits at least 2 ms a turn, 500 turns at most, so a track that never starts fails after
        // a second or so instead of hanging. As nothing is rendered meanwhile, the track is still
        // at its beginning afterwards.
        for (int i = 0; i < 500 && !audio.IsMusicPlaying(name); ++i) {
            std::this_thread::sleep_for(2ms);
            RunFrames(1);
        }
        ASSERT_TRUE(audio.IsMusicPlaying(name));
    }

    std::filesystem::path folder;
    Catalogue catalogue;
    std::shared_ptr<Audio::Device> device;
};

TEST(Spectrum, ATonePeaksInItsOwnBinUnderAWindowThatClosesAtItsEnds) {
    auto window = BlackmanHarrisWindow(512);
    // The window's four terms nearly cancel at the ends: 0.35875 − 0.48829 + 0.14128 − 0.01168 =
    // 0.00006.
    EXPECT_NEAR(window.front(), 6e-5, 1e-5);
    EXPECT_NEAR(window[255], 1, 1e-3);
    std::vector<float> tone(512);
    // Exactly 32 periods fit into the 512 samples, so the tone falls on the middle of bin 32.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 32 * static_cast<double>(i) / 512));
    auto bins = Spectrum(tone);
    ASSERT_EQ(bins.size(), 256u);
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 32);
    // A sine of amplitude 1 reads as 1, so the result is scaled to make up for what the window
    // takes away.
    EXPECT_NEAR(bins[32], 1, 0.01);
    EXPECT_LT(bins[40], 1e-3) << "the window's side lobes are low";
    // 300 is not a power of two.
    EXPECT_THROW(Spectrum(std::vector<float>(300)), Error);
}

TEST_F(AudioTest, AFadeLowersTheMusicAndItsTaskEndsWhenTheFadeDoes) {
    ASSERT_TRUE(device) << "OpenAL has no loopback device";
    Audio audio(catalogue, device);
    ASSERT_TRUE(audio.PlayMusic("Audio/Music/Tune"));
    Started(audio, "Audio/Music/Tune");
    auto loud = Rms(Frames(10));
    EXPECT_GT(loud, 0.15f);

    // Half a second is 30 frames. The next 15 cover the first half of the fade, where the sound
    // must be lower but not gone; 20 more carry it past the end.
    auto fade = audio.FadeMusic("Audio/Music/Tune", 0, 0.5s);
    auto during = Rms(Frames(15));
    EXPECT_LT(during, loud * 0.9f);
    EXPECT_GT(during, loud * 0.1f);
    Frames(20);
    EXPECT_TRUE(fade.IsDone());
    EXPECT_LT(Rms(Frames(5)), 1e-3f);
    EXPECT_TRUE(audio.IsMusicPlaying("Audio/Music/Tune")) << "a fade to silence leaves the track looping";

    audio.PlayMusic("Audio/Music/Tune", 0.2s);
    // The 0.2 s fade takes 12 frames, so after 20 the music is back at full volume.
    Frames(20);
    EXPECT_NEAR(Rms(Frames(5)), loud, 0.05) << "playing it again fades it back up";
}

TEST_F(AudioTest, MusicLongerThanItsDecodedWindowPlaysThroughAndLoopsWithoutAGap) {
    ASSERT_TRUE(device);
    // The track's two seconds must exceed what is held decoded at once, or the test would never
    // make the player refill its pieces.
    ASSERT_GT(2.0, static_cast<double>(Audio::MusicPieceFrames * Audio::MusicPieces) / rate);
    Audio audio(catalogue, device);
    audio.PlayMusic("Audio/Music/Pulse");
    Started(audio, "Audio/Music/Pulse");
    // A second of tone, a second of silence, round and round: read each half away from its edges.
    for (int half = 0; half < 6; ++half) {
        // Each half takes 10 + 40 + 10 = 60 frames, one second, and six halves make three rounds
        // of the file. Gaps at the loop would add up and let the tone slip into a reading meant to
        // be silent.
        Frames(10);
        auto heard = Rms(Frames(40));
        Frames(10);
        if (half % 2 == 0)
            EXPECT_GT(heard, 0.15f) << "second " << half;
        else
            EXPECT_LT(heard, 0.02f) << "second " << half;
    }
    EXPECT_TRUE(audio.IsMusicPlaying("Audio/Music/Pulse"));
}

TEST_F(AudioTest, StoppingAllMusicFadesItOutAndForgetsIt) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    audio.PlayMusic("Audio/Music/Tune", 1s);
    Started(audio, "Audio/Music/Tune");
    auto rising = Rms(Frames(30));
    EXPECT_GT(rising, 0.05f);
    EXPECT_LT(rising, 0.3f) << "fading in from silence";
    auto stop = audio.StopAllMusic(0.3s);
    // The list is empty as soon as the stop is asked for, although the fade still has 18 frames to
    // sound.
    EXPECT_TRUE(audio.PlayingMusic().empty());
    Frames(25);
    EXPECT_TRUE(stop.IsDone());
    EXPECT_LT(Rms(Frames(3)), 1e-3f);
}

TEST_F(AudioTest, MusicFadingOutGoesSilentWithItsPlayer) {
    ASSERT_TRUE(device);
    {
        Audio audio(catalogue, device);
        audio.PlayMusic("Audio/Music/Tune");
        Started(audio, "Audio/Music/Tune");
        audio.PlayEffect("click1");
        Frames(5);
        audio.StopAllMusic(2s).Forget();
        // Only five frames of the two-second fade have run when the scope ends, and the one-second
        // effect is sounding too. The device outlives the player, so anything left playing would
        // be heard below.
        Frames(5);
    }
    EXPECT_LT(Rms(Frames(30)), 1e-4f);
}

TEST_F(AudioTest, MusicStoppedWhileItIsDecodedNeverStarts) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    audio.PlayMusic("Audio/Music/Tune");
    audio.StopAllMusic(0.1s).Forget();
    // Gives the worker at least 100 ms to finish, so that music arriving after the stop would have
    // its chance to start.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(2ms);
        RunFrames(1);
    }
    EXPECT_LT(Rms(Frames(5)), 1e-4f);
}

TEST_F(AudioTest, APausedTrackStopsAdvancingAndGoesOnWhereItWas) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    // The false turns looping off, so that the tune can end.
    audio.PlayMusic("Audio/Music/Tune", {}, false);
    Started(audio, "Audio/Music/Tune");
    Frames(60);
    audio.PauseMusic("Audio/Music/Tune", true);
    EXPECT_LT(Rms(Frames(240)), 1e-4f) << "four seconds paused: silent, and not run past its end";
    audio.PauseMusic("Audio/Music/Tune", false);
    // One second was played before the pause, so 60 + 110 = 170 of the tune's 180 frames are used
    // here and ten remain.
    EXPECT_GT(Rms(Frames(110)), 0.15f) << "the tune is three seconds long and one second of it was played";
    Frames(10);
    EXPECT_LT(Rms(Frames(10)), 1e-3f) << "and then it ends";
}

TEST_F(AudioTest, AVoiceTellsWhatIsLeftOfItAndWhereItsSoundLies) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    ASSERT_TRUE(audio.PlayVoice("Sys/day_yes"));
    EXPECT_NEAR(audio.VoiceRemaining().count(), 1.0, 0.02);
    Frames(30);
    EXPECT_NEAR(audio.VoiceRemaining().count(), 0.5, 0.05);

    auto bins = audio.VoiceSpectrum(256);
    ASSERT_EQ(bins.size(), 256u);
    // 512 samples at 44.1 kHz: bins of 86 Hz, so 1 kHz lies in bin 11 or 12.
    auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    EXPECT_NEAR(static_cast<double>(peak), 1000.0 / (rate / 512.0), 1);
    EXPECT_NEAR(bins[static_cast<std::size_t>(peak)], 0.5, 0.1);

    // With the 30 frames before, 65 have been rendered and the voice lasts 60.
    Frames(35);
    EXPECT_EQ(audio.VoiceRemaining(), Audio::Seconds::zero());
    auto quiet = audio.VoiceSpectrum(256);
    EXPECT_EQ(*std::max_element(quiet.begin(), quiet.end()), 0);
}

TEST_F(AudioTest, AnEffectLeavesItsSamplesToTheDeviceAndAVoiceKeepsThemForItsSpectrum) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    ASSERT_TRUE(audio.PlayEffect("click1"));
    EXPECT_EQ(audio.KeptSampleBytes(), 0u);
    Frames(10);
    ASSERT_TRUE(audio.PlayVoice("click1"));
    // One second of 16-bit mono is 44100 × 2 = 88200 bytes; the margin allows for 1024 samples
    // more or less.
    EXPECT_NEAR(static_cast<double>(audio.KeptSampleBytes()), rate * sizeof(short), 2048);
    EXPECT_NEAR(audio.VoiceRemaining().count(), 1.0, 0.02);
    Frames(10);
    // The same name was loaded as an effect first, without kept samples, and must still give a
    // spectrum as a voice.
    auto bins = audio.VoiceSpectrum(256);
    EXPECT_NEAR(*std::max_element(bins.begin(), bins.end()), 0.5, 0.1) << "a sound played as an effect first";
}

TEST_F(AudioTest, EachChannelHasItsOwnVolumeAndAnEffectRestartsOverItself) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    audio.PlayEffect("click1");
    auto full = Rms(Frames(10));
    audio.SetVolume(AudioChannel::Effects, 0.5f);
    EXPECT_NEAR(Rms(Frames(10)), full / 2, 0.03);
    audio.SetVolume(AudioChannel::Music, 0);
    EXPECT_NEAR(Rms(Frames(10)), full / 2, 0.03) << "the music's volume leaves effects alone";

    Frames(40);
    // 70 frames have passed since the first call and the sound lasts 60, so what is heard next
    // comes from this call. It starts at the channel's halved volume.
    audio.PlayEffect("click1");
    EXPECT_NEAR(Rms(Frames(30)), full / 2, 0.03) << "started again, it sounds for its whole second";
}

TEST_F(AudioTest, ANameOutsideTheCatalogueOrABrokenFileIsLoggedAndPlaysNothing) {
    ASSERT_TRUE(device);
    Audio audio(catalogue, device);
    LogCapture log;
    // Names must match a catalogue key exactly, and a file path is no key. These two give
    // warnings, while a known name with an undecodable file gives an error.
    EXPECT_FALSE(audio.PlayEffect("Audio/tune"));
    EXPECT_FALSE(audio.PlayMusic("../Audio/tune.ogg"));
    EXPECT_FALSE(audio.PlayVoice("broken"));
    EXPECT_LT(Rms(Frames(5)), 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound 'Audio/tune'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound '../Audio/tune.ogg'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "catalogue.json: cannot decode sound"));
}

TEST_F(AudioTest, WithoutADeviceEverythingRunsAndNothingIsHeard) {
    // With no device, names are still checked and the voice is still decoded, but waits end at
    // once: the remaining time is zero and fades come back finished.
    Audio audio(catalogue, nullptr);
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_TRUE(audio.PlayMusic("Audio/Music/Tune", 1s));
    EXPECT_FALSE(audio.PlayMusic("nothing"));
    EXPECT_TRUE(audio.PlayVoice("Sys/day_yes"));
    EXPECT_EQ(audio.VoiceRemaining(), Audio::Seconds::zero()) << "a flow waiting for the voice goes on at once";
    auto loudest = [&](Audio::Seconds at) {
        // Takes the position from the caller, since without a device no playback position moves.
        auto bins = audio.VoiceSpectrumAt(at, 256);
        return *std::max_element(bins.begin(), bins.end());
    };
    EXPECT_NEAR(loudest(0.5s), 0.5, 0.1) << "what follows the voice on the game's clock still hears it";
    EXPECT_EQ(loudest(1.5s), 0) << "past its end";
    EXPECT_NEAR(audio.VoiceLength().count(), 1.0, 0.02);
    EXPECT_TRUE(audio.StopAllMusic(1s).IsDone());
    EXPECT_TRUE(audio.FadeMusic("Audio/Music/Tune", 0, 1s).IsDone());
}

} // namespace
