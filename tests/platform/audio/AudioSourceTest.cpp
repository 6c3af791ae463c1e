#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "Recording.h"
#include "WavBytes.h"
#include "WaveBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

// A screen that keeps snapshots, as the settings screen does.
class SnapshotHolder : public Component {
public:
    AudioMixerSnapshot* snapshot = nullptr;
    static void Reflect(TypeBuilder<SnapshotHolder>& b) { b.Field("snapshot", &SnapshotHolder::snapshot); }
};
TB_REGISTER_COMPONENT(SnapshotHolder);

constexpr const char* kMixerFile = R"({
  "snapshots": [
    {"name": "allOn"},
    {"name": "allOff", "volumes": {"Master": -80}},
    {"name": "soundOff", "volumes": {"SFX": -80}},
    {"name": "musicOff", "volumes": {"Music": -80}}
  ],
  "start": "musicOff"
})";

// The engine as the game runs it headless, with the audio module and an assets folder
// holding a half-second clip and the settings screen's mixer snapshots.
class AudioComponents : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "Sounds");
        std::filesystem::create_directories(assets.path() / "Audio");
        test::WavBytes beep;
        beep.frequency = 8000;
        beep.samples = test::Sine(440.0f, 0.5f, 8000, 0.5f);
        beep.Write(assets.path() / "Sounds" / "Beep.wav");
        std::ofstream(assets.path() / "Audio" / "Mixer.json") << mixerFile;
        Start(true);
    }
    void TearDown() override {
        engine.reset();
        Resources::UnloadAll();
    }
    void Start(bool headlessAudio) {
        engine.reset();
        Resources::UnloadAll();
        EngineOptions o;
        o.headless = true;
        o.assetsPath = assets.path();
        o.dataPath = data.path();
        o.syncStoreWrites = false;
        engine = std::make_unique<Engine>(o);
        audio = &static_cast<AudioModule*>(engine->AddModule(std::make_unique<AudioModule>(headlessAudio)))->engine();
    }
    GameObject* Build(const std::string& json) {
        prefabs.push_back(std::make_unique<Prefab>(nlohmann::json::parse(json), "test-template.json"));
        return Instantiate(prefabs.back().get());
    }
    // Frames until the source reads stopped, counted.
    int FramesUntilStopped(const AudioSource& source, int limit = 1000) {
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            engine->Frame();
            ++frames;
        }
        return frames;
    }

    test::LogCapture log;
    test::TempDir assets, data;
    std::string mixerFile = kMixerFile;
    std::unique_ptr<Engine> engine;
    AudioEngine* audio = nullptr;
    std::vector<std::unique_ptr<Prefab>> prefabs;
};

// A bird template's own source: every field read by name, playing from its creation,
// finished after length / pitch of frames.
TEST_F(AudioComponents, TemplateSourcePlaysOnAwakeForItsLengthOverPitch) {
    GameObject* bird = Build(R"({"name": "Bird", "position": [2, 0, 0], "components": [
        {"type": "AudioSource", "clip": "Sounds/Beep", "pitch": 2, "volume": 0.5, "loop": false,
         "spatialBlend": 1, "minDistance": 2, "maxDistance": 50, "outputAudioMixerGroup": "SFX"}]})");
    ASSERT_NE(bird, nullptr) << log.lines().back().text;
    AudioSource* source = bird->GetComponent<AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "Beep");
    EXPECT_FLOAT_EQ(source->clip->length(), 0.5f);
    EXPECT_EQ(source->outputAudioMixerGroup, audio->mixer().FindGroup("SFX"));
    EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilStopped(*source), 15);  // 0.25 s at 60 frames a second
}

// The audio manager's pool copies a template source: settings yes, playback no, and
// each copy plays on its own.
TEST_F(AudioComponents, CopiesTakeTheSettingsButNotThePlayback) {
    GameObject* original = Build(R"({"name": "Template", "components": [
        {"type": "AudioSource", "clip": "Sounds/Beep", "pitch": 1.5, "playOnAwake": true,
         "outputAudioMixerGroup": "Music"}]})");
    AudioSource* source = original->GetComponent<AudioSource>();
    source->playOnAwake = false;
    source->Stop();
    GameObject* copy = Instantiate(original);
    AudioSource* pooled = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(pooled->isPlaying());
    EXPECT_EQ(pooled->clip, source->clip);
    EXPECT_FLOAT_EQ(pooled->pitch, 1.5f);
    EXPECT_EQ(pooled->outputAudioMixerGroup, audio->mixer().FindGroup("Music"));
    pooled->Play();
    EXPECT_TRUE(pooled->isPlaying());
    EXPECT_FALSE(source->isPlaying());
}

// A sound belongs to a live object: disabled it will not start, deactivated it stops,
// destroyed it is gone; re-activated with playOnAwake it plays again.
TEST_F(AudioComponents, SourcesFollowTheirObjectsLife) {
    GameObject* go = Build(R"({"name": "Crusher", "components": [
        {"type": "AudioSource", "clip": "Sounds/Beep", "playOnAwake": false}]})");
    AudioSource* source = go->GetComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Crusher' cannot play while it or its object is disabled"));

    source->setEnabled(true);
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    Object::Destroy(go);
    engine->Frame();
    EXPECT_EQ(audio->playingVoiceCount(), 0);
}

// Going to the background holds every sound; coming back lets it finish.
TEST_F(AudioComponents, EnginePauseHoldsSources) {
    AudioSource* source = Build(R"({"name": "A", "components": [
        {"type": "AudioSource", "clip": "Sounds/Beep"}]})")->GetComponent<AudioSource>();
    engine->RunFrames(15);
    engine->SetPaused(true);
    engine->RunFrames(300);
    EXPECT_TRUE(source->isPlaying());
    engine->SetPaused(false);
    EXPECT_EQ(FramesUntilStopped(*source), 15);
}

// The mixer's snapshots come from the assets, the start snapshot is in force at once,
// and screens name snapshots in their templates.
TEST_F(AudioComponents, MixerFileGivesSnapshotsThatTemplatesName) {
    AudioMixer& mixer = audio->mixer();
    EXPECT_EQ(mixer.FindGroup("Music")->volume(), AudioMixerGroup::kSilentDb);
    GameObject* screen = Build(R"({"name": "Settings", "components": [
        {"type": "SnapshotHolder", "snapshot": "allOff"}]})");
    ASSERT_NE(screen, nullptr) << log.lines().back().text;
    AudioMixerSnapshot* allOff = screen->GetComponent<SnapshotHolder>()->snapshot;
    ASSERT_EQ(allOff, mixer.FindSnapshot("allOff"));
    allOff->TransitionTo(1.0f);
    engine->RunFrames(60);
    EXPECT_EQ(mixer.master().volume(), AudioMixerGroup::kSilentDb);
    EXPECT_EQ(mixer.FindGroup("Music")->volume(), 0.0f);
}

TEST_F(AudioComponents, UnknownMixerNamesFailTheTemplateWithTheField) {
    EXPECT_EQ(Build(R"({"name": "S", "components": [{"type": "SnapshotHolder", "snapshot": "loud"}]})"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no mixer snapshot named 'loud'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "snapshot"));
    EXPECT_EQ(Build(R"({"name": "S", "components": [
        {"type": "AudioSource", "outputAudioMixerGroup": "Voices"}]})"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no mixer group named 'Voices'"));
}

TEST_F(AudioComponents, BrokenMixerFileIsReportedWithItsName) {
    mixerFile = R"({"snapshots": [{"name": "x", "volumes": {"Drums": -10}}], "start": "y"})";
    std::ofstream(assets.path() / "Audio" / "Mixer.json") << mixerFile;
    log.Clear();
    Start(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mixer.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no group 'Drums'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no snapshot named \"y\""));
}

// Heard through OpenAL: the listener on a camera turned to the right hears a source
// ahead of the world's origin on its left, and the source follows its transform when
// it moves after Play.
TEST_F(AudioComponents, ListenerOnTheCameraAndSourcesOnTheirTransforms) {
    Start(false);
    ASSERT_FALSE(audio->isSilent());
    GameObject* camera = Build(R"({"name": "Camera", "rotation": [0, 90, 0],
        "components": [{"type": "AudioListener"}]})");
    GameObject* bird = Build(R"({"name": "Bird", "components": [
        {"type": "AudioSource", "clip": "Sounds/Beep", "spatialBlend": 1, "playOnAwake": false}]})");
    ASSERT_NE(camera, nullptr);
    AudioSource* source = bird->GetComponent<AudioSource>();
    source->Play();
    bird->transform()->setPosition({0, 0, 3});
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source->isPlaying() && std::chrono::steady_clock::now() < limit) {
        engine->Frame(0.005f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine.reset();  // closes the device and so the file
    test::Recording rec(test::WaveBackend::file());
    ASSERT_EQ(rec.segments().size(), 1u);
    EXPECT_GT(rec.Rms(rec.segments()[0], 0), 4.0f * rec.Rms(rec.segments()[0], 1));
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// The game's own mixer file reads cleanly and holds the settings screen's snapshots.
TEST(ShippedMixer, HoldsTheFourSettingsSnapshots) {
    test::LogCapture log;
    test::TempDir data;
    EngineOptions o;
    o.headless = true;
    o.dataPath = data.path();
    o.syncStoreWrites = false;
    Engine engine(o);
    AudioEngine& audio = static_cast<AudioModule*>(engine.AddModule(std::make_unique<AudioModule>()))->engine();
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    for (const char* name : {"allOn", "allOff", "soundOff", "musicOff"})
        EXPECT_NE(audio.mixer().FindSnapshot(name), nullptr) << name;
}

}  // namespace
}  // namespace tb
