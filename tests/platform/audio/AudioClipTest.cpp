#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

using test::WavBytes;

struct FormatCase {
    const char* what;
    std::uint16_t tag;
    int bits;
    int channels;
    bool extensible;
    bool chunkBeforeFormat;
    float tolerance;  // 16-bit keeps about 1/32768
};

// Every layout the game's sounds and OpenAL's own wave writer use decode to the same
// samples, in channel order, with the right length.
TEST(AudioClip, LoadsPcmAndFloatWavInMonoAndStereo) {
    const FormatCase cases[] = {
        {"16-bit mono", 1, 16, 1, false, false, 1e-4f},
        {"16-bit stereo", 1, 16, 2, false, false, 1e-4f},
        {"float mono", 3, 32, 1, false, false, 0.0f},
        {"float stereo, extensible", 3, 32, 2, true, false, 0.0f},
        {"16-bit, extensible, list chunk first", 1, 16, 1, true, true, 1e-4f},
    };
    test::TempDir dir;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        WavBytes wav;
        wav.formatTag = c.tag;
        wav.bits = c.bits;
        wav.channels = c.channels;
        wav.frequency = 22050;
        wav.extensible = c.extensible;
        wav.chunkBeforeFormat = c.chunkBeforeFormat;
        wav.samples = test::Sine(441.0f, 0.5f, 22050, 0.8f, c.channels);
        wav.Write(dir.path() / "tone.wav");

        std::unique_ptr<AudioClip> clip = AudioClip::Load(dir.path() / "tone.wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "tone");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->samples(), 11025);
        EXPECT_FLOAT_EQ(clip->length(), 0.5f);
        ASSERT_EQ(clip->data().size(), wav.samples.size());
        for (size_t i : {size_t{1}, size_t{7}, wav.samples.size() / 2 + 1, wav.samples.size() - 1})
            EXPECT_NEAR(clip->data()[i], wav.samples[i], c.tolerance) << "sample " << i;
    }
}

struct BrokenCase {
    const char* what;
    WavBytes wav;
    const char* expected;  // part of the logged reason
};

WavBytes Valid() {
    WavBytes w;
    w.samples = test::Sine(440.0f, 0.1f, 44100, 0.5f);
    return w;
}

template <class F>
WavBytes Changed(F change) {
    WavBytes w = Valid();
    change(w);
    return w;
}

// Damaged and unsupported files give no clip and an error that names the file and the
// fault; none of them reads past the end of what was loaded (the ASan build checks).
TEST(AudioClip, RefusesBrokenOrUnsupportedFilesWithAReason) {
    const BrokenCase cases[] = {
        {"8-bit", Changed([](WavBytes& w) { w.bits = 8; }), "8 bits"},
        {"float tag on 16 bits", Changed([](WavBytes& w) { w.formatTag = 3; w.bits = 16; }), "not supported"},
        {"three channels", Changed([](WavBytes& w) { w.channels = 3; w.samples.resize(w.samples.size() / 3 * 3); }),
         "3 channels"},
        {"no format", Changed([](WavBytes& w) { w.writeFormat = false; }), "no format chunk"},
        {"no data", Changed([](WavBytes& w) { w.writeData = false; }), "no data chunk"},
        {"zero rate", Changed([](WavBytes& w) { w.frequency = 0; }), "sample rate 0"},
        {"block size lies", Changed([](WavBytes& w) { w.blockAlign = 4; }), "block size"},
        {"empty data", Changed([](WavBytes& w) { w.samples.clear(); }), "no samples"},
    };
    test::TempDir dir;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.wav.Write(dir.path() / "bad.wav");
        test::LogCapture log;
        EXPECT_EQ(AudioClip::Load(dir.path() / "bad.wav"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.wav")) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

// Byte-level damage that a builder cannot express: cut-off headers and a format chunk
// whose size points past the end.
TEST(AudioClip, RefusesCutHeaders) {
    const std::vector<std::uint8_t> whole = Valid().Build();
    test::TempDir dir;
    for (size_t keep : {size_t{0}, size_t{11}, size_t{20}, size_t{36}}) {
        SCOPED_TRACE(keep);
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + keep);
        std::ofstream(dir.path() / "cut.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(cut.data()), cut.size());
        test::LogCapture log;
        EXPECT_EQ(AudioClip::Load(dir.path() / "cut.wav"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.wav"));
    }
}

// A file cut off inside its samples (a crashed writer, a partial copy) still plays
// what it holds, with a warning; a trailing half frame is dropped.
TEST(AudioClip, PlaysTheSamplesThatAreThereWhenDataIsCutShort) {
    WavBytes wav = Valid();
    wav.channels = 2;
    wav.samples = test::Sine(440.0f, 0.1f, 44100, 0.5f, 2);
    wav.claimExtraDataBytes = 1000;
    std::vector<std::uint8_t> bytes = wav.Build();
    bytes.pop_back();  // half of the last sample: the last frame is incomplete
    test::TempDir dir;
    std::ofstream(dir.path() / "short.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    test::LogCapture log;
    std::unique_ptr<AudioClip> clip = AudioClip::Load(dir.path() / "short.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 4410 - 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut short"));
}

// Loading reads the header only: the length is known at once, the samples come from the
// file when first asked for. A file that went or changed in between plays as silence of
// the length the clip was loaded with, with an error naming it.
TEST(AudioClip, ReadsItsSamplesWhenFirstAskedAndPlaysSilenceIfTheFileWentMeanwhile) {
    test::TempDir dir;
    WavBytes wav = Valid();
    wav.Write(dir.path() / "kept.wav");
    wav.Write(dir.path() / "gone.wav");
    wav.Write(dir.path() / "changed.wav");
    std::unique_ptr<AudioClip> kept = AudioClip::Load(dir.path() / "kept.wav");
    std::unique_ptr<AudioClip> gone = AudioClip::Load(dir.path() / "gone.wav");
    std::unique_ptr<AudioClip> changed = AudioClip::Load(dir.path() / "changed.wav");
    ASSERT_TRUE(kept && gone && changed);
    std::filesystem::remove(dir.path() / "gone.wav");
    Changed([](WavBytes& w) { w.frequency = 22050; }).Write(dir.path() / "changed.wav");
    EXPECT_EQ(gone->samples(), 4410);
    EXPECT_NEAR(gone->length(), 0.1f, 1e-6f);

    test::LogCapture log;
    ASSERT_EQ(kept->data().size(), wav.samples.size());
    EXPECT_NEAR(kept->data()[100], wav.samples[100], 1e-4f);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(gone->data().size(), 4410u);
    EXPECT_EQ(gone->data()[100], 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.wav"));
    ASSERT_EQ(changed->data().size(), 4410u);
    EXPECT_EQ(changed->data()[100], 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "changed.wav"));
}

TEST(AudioClip, MissingFileLogsAndGivesNull) {
    test::LogCapture log;
    EXPECT_EQ(AudioClip::Load("no/such/sound.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no/such/sound.wav"));
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// The synthesiser's output, as committed, is what the loader reads: every sound the
// game ships loads without a word in the log, through Resources by its path.
TEST(AudioClip, EveryShippedSoundLoads) {
    const std::string assets = std::string(TB_SOURCE_DIR) + "/assets";
    Application::SetDataPath(assets);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assets) / "Sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        test::LogCapture log;
        const AudioClip* clip = Resources::Load<AudioClip>("Sounds/" + entry.path().stem().string());
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0f);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        ++count;
    }
    EXPECT_GT(count, 0);
    Resources::UnloadAll();
}

}  // namespace
}  // namespace tb
