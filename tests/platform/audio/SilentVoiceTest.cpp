#include <gtest/gtest.h>

#include <cmath>

#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"
#include "support/LogCapture.h"

namespace tb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine: the silent device, as in every test and bot run.
class SilentVoice : public testing::Test {
protected:
    void SetUp() override { engine.Init(true); }

    const AudioClip* Tone(float seconds) {
        clips.push_back(AudioClip::Create("tone", test::Sine(440.0f, seconds, 8000, 0.5f), 1, 8000));
        return clips.back().get();
    }

    // Ends the frames, one after the other, until the next frame's game code would read
    // the voice as stopped; gives that frame's time, counted from the current one.
    float SecondsUntilStopped(const AudioVoice& voice, float limit = 30.0f) {
        float t = 0.0f;
        do {
            engine.Update(kFrame);
            t += kFrame;
        } while (voice.isPlaying() && t < limit);
        return t;
    }
    // Ends the current frame and those after it until `seconds` have passed.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Update(kFrame);
    }

    AudioEngine engine;
    std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(SilentVoice, HeadlessUsesTheSilentDevice) {
    EXPECT_TRUE(engine.isSilent());
    EXPECT_EQ(AudioEngine::instance(), &engine);
}

struct LengthCase {
    float clipSeconds;
    float pitch;
};

// The game's pool and the climber's bending sound decide by isPlaying whether a source
// is free; headless it must end exactly when the sound would have: length / pitch.
TEST_F(SilentVoice, StopsAfterItsLengthDividedByItsPitch) {
    const LengthCase cases[] = {{1.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 0.5f}, {0.3f, 1.5f}, {2.0f, 0.8f}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipSeconds << " s at pitch " << c.pitch);
        AudioVoice voice;
        voice.clip = Tone(c.clipSeconds);
        voice.pitch = c.pitch;
        voice.Play();
        EXPECT_TRUE(voice.isPlaying());  // at once, before the next frame
        const float expected = c.clipSeconds / c.pitch;
        const float took = SecondsUntilStopped(voice);
        EXPECT_GE(took, expected - 1e-4f);
        EXPECT_LT(took, expected + kFrame - 1e-4f);
        EXPECT_EQ(engine.playingVoiceCount(), 0);
    }
}

// OverridePitch changes a playing sound's pitch; the rest of the clip plays at the new speed.
TEST_F(SilentVoice, PitchChangedWhilePlayingAppliesToTheRest) {
    AudioVoice voice;
    voice.clip = Tone(1.0f);
    voice.Play();
    Run(0.5f);
    voice.pitch = 2.0f;
    EXPECT_NEAR(SecondsUntilStopped(voice), 0.25f, 1e-4f);
}

TEST_F(SilentVoice, LoopsUntilStoppedAndRestartsFromTheBeginning) {
    AudioVoice voice;
    voice.clip = Tone(0.2f);
    voice.loop = true;
    voice.Play();
    Run(1.0f);
    EXPECT_TRUE(voice.isPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());

    voice.loop = false;
    voice.Play();
    Run(0.1f);
    voice.Play();  // again, midway: the whole clip once more
    EXPECT_NEAR(SecondsUntilStopped(voice), 0.2f, 1e-4f);
}

// In the background every sound holds; one started meanwhile waits; after the resume
// each plays what it had left.
TEST_F(SilentVoice, PauseHoldsVoicesAndResumeLetsThemFinish) {
    AudioVoice early, late;
    early.clip = Tone(1.0f);
    late.clip = Tone(0.5f);
    early.Play();
    Run(0.4f);
    engine.SetPaused(true);
    late.Play();
    Run(10.0f);
    EXPECT_TRUE(early.isPlaying());
    EXPECT_TRUE(late.isPlaying());
    engine.SetPaused(false);
    Run(0.5f);
    EXPECT_TRUE(early.isPlaying());
    EXPECT_FALSE(late.isPlaying()) << "0.5 s played after the resume";
    EXPECT_NEAR(SecondsUntilStopped(early), 0.1f, 1e-4f);
}

// A voice belongs to a component that may go away at any time, and copies of a
// template must not share its playback.
TEST_F(SilentVoice, VoicesAreSafeToCopyDestroyAndOutliveTheEngine) {
    auto owned = std::make_unique<AudioVoice>();
    owned->clip = Tone(1.0f);
    owned->Play();
    AudioVoice other;
    other.clip = Tone(1.0f);
    other.Play();
    AudioVoice copy = *owned;
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip, owned->clip);
    owned.reset();  // destroyed while playing
    EXPECT_EQ(engine.playingVoiceCount(), 1);
    EXPECT_TRUE(other.isPlaying());

    other.clip = Tone(1.0f);  // a new clip while playing stops the voice
    engine.Update(kFrame);
    EXPECT_FALSE(other.isPlaying());

    // An asset freed while it plays (Resources::UnloadAll in tests) silences it first.
    auto freed = AudioClip::Create("freed", test::Sine(440.0f, 1.0f, 8000, 0.5f), 1, 8000);
    other.clip = freed.get();
    other.Play();
    freed.reset();
    EXPECT_FALSE(other.isPlaying());
    engine.Update(kFrame);  // the stale clip pointer is compared, never read

    copy.Play();
    engine.Shutdown();
    EXPECT_FALSE(copy.isPlaying());
}

// Game arithmetic may hand the voice nonsense; the sound still ends.
TEST_F(SilentVoice, NonsensePitchStillEnds) {
    const float pitches[] = {NAN, 0.0f, -1.0f, 1e9f};
    for (float pitch : pitches) {
        SCOPED_TRACE(pitch);
        AudioVoice voice;
        voice.clip = Tone(0.05f);
        voice.pitch = pitch;
        voice.Play();
        EXPECT_LT(SecondsUntilStopped(voice, 10.0f), 10.0f);
    }
}

TEST_F(SilentVoice, MisuseIsLoggedWithTheFix) {
    test::LogCapture log;
    AudioVoice voice;
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "set its clip first"));

    AudioEngine second;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Destroy the first one"));
    second.Init(true);
    EXPECT_FALSE(second.isInitialised());
    EXPECT_EQ(AudioEngine::instance(), &engine);

    engine.Shutdown();
    voice.clip = Tone(0.1f);
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "call AudioEngine::Init first"));
}

}  // namespace
}  // namespace tb
