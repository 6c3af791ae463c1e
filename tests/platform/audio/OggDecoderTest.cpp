#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(TB_SOURCE_DIR) / "assets" / "Sounds";

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The shipped Ogg sounds load by their resource path as the WAV ones do, at their
// length: the music is its twelve bars of stereo, sample for sample.
TEST(OggClip, TheShippedOggSoundsLoadWithTheirLength) {
    Application::SetDataPath(kSounds.parent_path());
    test::LogCapture log;
    const AudioClip* music = Resources::Load<AudioClip>("Sounds/music_loop");
    ASSERT_NE(music, nullptr) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(music->channels(), 2);
    EXPECT_EQ(music->frequency(), 44100);
    EXPECT_NEAR(music->length(), 19.2f, 1e-4f);
    // Decoded when first asked for: as many samples as the headers promised, not silence.
    const std::vector<float>& samples = music->data();
    EXPECT_EQ(samples.size(), static_cast<size_t>(music->samples()) * 2);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.2f);
    for (const char* name : {"applause", "level_completed"}) {
        const AudioClip* clip = Resources::Load<AudioClip>(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 2.0f) << name;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    Resources::UnloadAll();
}

// Whatever is wrong with an Ogg file, loading it logs an error naming the file and
// gives no clip, or (a stream cut short) the sound that is there; never a crash.
TEST(OggClip, ABrokenOggFileIsRefusedNamingIt) {
    const std::string music = Bytes(kSounds / "music_loop.ogg");
    ASSERT_GT(music.size(), 20000u);
    std::string flipped = music;
    for (size_t i = 200; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"not ogg", "RIFF....WAVEfmt garbage garbage garbage"},
        {"ogg magic then garbage", "OggS" + std::string(500, '\x7f')},
        {"headers cut", music.substr(0, 60)},
        // Its comment header counts more comments than it holds (a decoder that believed
        // it sized a buffer of gigabytes and wrote before the start of another).
        {"comment count beyond its header",
         Bytes(std::filesystem::path(TB_SOURCE_DIR) / "fuzz/regressions/ogg/comment-count-beyond-its-header")},
    };
    const std::pair<const char*, std::string> survived[] = {
        {"stream cut short", music.substr(0, music.size() / 3)},
        {"bytes flipped throughout", flipped},
    };
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "bad.ogg";
    for (const auto& [what, bytes] : refused) {
        SCOPED_TRACE(what);
        std::ofstream(file, std::ios::binary) << bytes;
        test::LogCapture log;
        EXPECT_EQ(AudioClip::Load(file), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    for (const auto& [what, bytes] : survived) {
        SCOPED_TRACE(what);
        std::ofstream(file, std::ios::binary) << bytes;
        test::LogCapture log;
        std::unique_ptr<AudioClip> clip = AudioClip::Load(file);
        if (clip) {
            EXPECT_LE(clip->length(), 19.2f + 1e-3f);
            EXPECT_EQ(clip->data().size(), static_cast<size_t>(clip->samples() * clip->channels()));
        }
        else EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    }
}

}  // namespace
}  // namespace tb
