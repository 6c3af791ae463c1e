#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "Recording.h"
#include "WaveBackend.h"
#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

std::unique_ptr<AudioClip> Sine(float hz, float seconds) {
    return AudioClip::Create("sine", test::Sine(hz, seconds, 44100, 0.5f), 1, 44100);
}

class WaveOutput : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(test::WaveBackend::file());
        engine.Init(false);
        ASSERT_FALSE(engine.isSilent()) << "the wave-file backend did not open";
    }

    // Real time passes here: the wave backend writes as fast as a sound card plays.
    void Wait(float seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.Update(0.005f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Plays the voice to its end and leaves a gap after it, so that each play is a
    // segment of its own in the recording.
    void PlayToEnd(AudioVoice& voice) {
        voice.Play();
        WaitUntilStopped(voice);
    }
    void WaitUntilStopped(const AudioVoice& voice) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (voice.isPlaying() && std::chrono::steady_clock::now() < limit) Wait(0.005f);
        EXPECT_FALSE(voice.isPlaying()) << "the sound never ended";
        WaitForMixedSilence(0.05);
    }
    // Waits until the device has mixed `seconds` more of output. Counted in the
    // device's samples, not on the wall clock, so a mixer thread held up on a busy
    // machine still leaves the gap between two plays.
    void WaitForMixedSilence(double seconds) {
        ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
        auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
        ASSERT_NE(clock, nullptr);
        ALCint64SOFT start = 0, now = 0;
        clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &start);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            Wait(0.005f);
            clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &now);
        } while (now - start < static_cast<ALCint64SOFT>(seconds * 1e9) && std::chrono::steady_clock::now() < limit);
    }
    test::Recording Recorded() {
        engine.Shutdown();  // closing the device completes the file
        return test::Recording(test::WaveBackend::file());
    }

    AudioEngine engine;
    std::unique_ptr<AudioClip> clip;
};

// The device really plays the clip at the speed asked: an octave up, in half the time.
TEST_F(WaveOutput, PlaysTheToneAtThePitchAsked) {
    AudioVoice voice;
    clip = Sine(440.0f, 0.5f);
    voice.clip = clip.get();
    voice.pitch = 2.0f;
    PlayToEnd(voice);

    test::Recording rec = Recorded();
    ASSERT_TRUE(rec.loaded());
    ASSERT_EQ(rec.segments().size(), 1u);
    const test::Recording::Segment s = rec.segments()[0];
    EXPECT_NEAR(rec.ToneFrequency(s), 880.0f, 880.0f * 0.01f);
    EXPECT_NEAR(s.seconds(rec.frequency()), 0.25f, 0.003f);
    // A 2D sound is centred.
    EXPECT_NEAR(rec.Rms(s, 0) / rec.Rms(s, 1), 1.0f, 0.05f);
}

// Volume and the mixer group's volume reach OpenAL's gain; a silenced group is silent.
TEST_F(WaveOutput, VolumeAndMixerGroupScaleWhatIsHeard) {
    AudioMixer& mixer = engine.mixer();
    AudioMixerGroup* sfx = mixer.FindGroup("SFX");
    AudioMixerSnapshot& half = mixer.AddSnapshot("half");
    half.SetVolume(*sfx, -6.0206f);
    AudioMixerSnapshot& soundOff = mixer.AddSnapshot("soundOff");
    soundOff.SetVolume(*sfx, AudioMixerGroup::kSilentDb);

    AudioVoice voice;
    clip = Sine(500.0f, 0.1f);
    voice.clip = clip.get();
    voice.outputAudioMixerGroup = sfx;
    PlayToEnd(voice);
    half.TransitionTo(0.0f);
    voice.volume = 0.5f;
    PlayToEnd(voice);
    soundOff.TransitionTo(0.0f);
    PlayToEnd(voice);  // still ends, unheard

    test::Recording rec = Recorded();
    ASSERT_EQ(rec.segments().size(), 2u);
    const float full = rec.Rms(rec.segments()[0], 0);
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(rec.Rms(rec.segments()[1], 0) / full, 0.25f, 0.01f);
}

struct PlaceCase {
    const char* what;
    Quaternion listener;
    Vector3 source;
    float spatialBlend;
    int louderChannel;  // 0 left, 1 right, -1 neither
};

// Left and right as the player hears them, with the listener turned like the camera.
TEST_F(WaveOutput, ListenerAndSpatialBlendPlaceTheSound) {
    const PlaceCase cases[] = {
        {"right of a listener facing forward", Quaternion::identity(), {3, 0, 0}, 1.0f, 1},
        {"ahead of a listener turned right: on its left", Quaternion::Euler(0, 90, 0), {0, 0, 3}, 1.0f, 0},
        {"2D ignores the position", Quaternion::identity(), {3, 0, 0}, 0.0f, -1},
    };
    AudioVoice voice;
    clip = Sine(600.0f, 0.1f);
    voice.clip = clip.get();
    for (const PlaceCase& c : cases) {
        engine.SetListener(Vector3::zero(), c.listener);
        voice.position = c.source;
        voice.spatialBlend = c.spatialBlend;
        PlayToEnd(voice);
    }
    test::Recording rec = Recorded();
    ASSERT_EQ(rec.segments().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const float left = rec.Rms(rec.segments()[i], 0), right = rec.Rms(rec.segments()[i], 1);
        switch (cases[i].louderChannel) {
            case 0: EXPECT_GT(left, 2.0f * right); break;
            case 1: EXPECT_GT(right, 2.0f * left); break;
            default: EXPECT_NEAR(left / right, 1.0f, 0.05f);
        }
    }
}

// Going to the background holds the sound; coming back plays the rest, no more.
TEST_F(WaveOutput, PauseHoldsTheSoundAndResumeFinishesIt) {
    AudioVoice voice;
    clip = Sine(500.0f, 0.4f);
    voice.clip = clip.get();
    voice.Play();
    Wait(0.15f);
    engine.SetPaused(true);
    Wait(0.2f);
    EXPECT_TRUE(voice.isPlaying());
    engine.SetPaused(false);
    WaitUntilStopped(voice);
    test::Recording rec = Recorded();
    ASSERT_GE(rec.segments().size(), 2u);
    float heard = 0.0f;
    for (const auto& s : rec.segments()) heard += s.seconds(rec.frequency());
    EXPECT_NEAR(heard, 0.4f, 0.005f);
}

// Tests, the bot and benchmarks run headless: no device is opened even where one would
// open, and sounds keep their length.
TEST(WaveBackendUnused, HeadlessNeverOpensADevice) {
    std::filesystem::remove(test::WaveBackend::file());
    AudioEngine engine;
    engine.Init(true);
    EXPECT_TRUE(engine.isSilent());
    engine.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(test::WaveBackend::file()));
}

// A machine without a sound card behaves as headless does, with one warning.
TEST(WaveBackendUnused, DeviceThatDoesNotOpenFallsBackToSilence) {
    test::LogCapture log;
    AudioEngine engine;
    engine.Init(false, "No Such Device");
    EXPECT_TRUE(engine.isSilent());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no output device named 'No Such Device'"));
    AudioVoice voice;
    std::unique_ptr<AudioClip> clip = Sine(440.0f, 0.5f);
    voice.clip = clip.get();
    voice.pitch = 2.0f;
    voice.Play();
    int frames = 0;
    while (voice.isPlaying() && frames < 100) {
        engine.Update(0.05f);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

}  // namespace
}  // namespace tb
