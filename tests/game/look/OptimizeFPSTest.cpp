// The frame-rate governor in the real game scene with the real store: where it starts,
// its single adaptation, the software path, the readout and what each level does to
// the renderer and the scene's two lights.
#include <gtest/gtest.h>

#include <climits>

#include "game/look/OptimizeFPS.h"
#include "game/ui/AdminSettingsScreen.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/GraphicsClass.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

// Tests choose a GPU class and stored preferences, launch the game, then write the governor's
// counter and smoothed rate directly instead of running hundreds of frames.
class Governor : public test::GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        // The forced class is static state that outlives the engine; left in place, it would
        // decide the level in later tests.
        GraphicsClass::Force(std::nullopt);
    }
    // A launch on a device of the given class, with these values already stored.
    void Launch(GpuClass gpu, std::initializer_list<std::pair<const char*, int>> stored = {}) {
        GraphicsClass::Force(gpu);
        for (const auto& [key, value] : stored) PlayerPrefs::SetInt(key, value);
        // The relaunch comes last because the governor picks its level at the start, from the GPU
        // class and the stored values.
        Relaunch();
    }
    OptimizeFPS& governor() { return *OptimizeFPS::instance; }
    // Frames until the next one is the 300th measured, with the rate set so that this
    // frame's measurement (1/60 s) brings the smoothed rate to `fps`.
    void ReachTheAdaptationAt(float fps) {
        governor().counter = OptimizeFPS::kAdaptAtFrame - 1;
        // Each frame smooths the rate as 0.99 * old + 0.01 * measured, and this solves it for the
        // old value. For 54.9 it gives (54.9 - 0.6) / 0.99 = 54.848, which the next frame turns
        // into 0.99 * 54.848 + 0.6 = 54.9.
        governor().fps = (fps - 0.01f * 60.0f) / 0.99f;
        engine->Frame();
        ASSERT_EQ(governor().counter, OptimizeFPS::kAdaptAtFrame);
        ASSERT_NEAR(governor().fps, fps, 1e-3f);
    }
    static Light* sun() { return GameObject::Find("Directional Light")->GetComponent<Light>(); }
    // Found while it shines: a search by path sees active objects only.
    void SetUpSpotlight() { spot_ = GameObject::Find("BoardFrame/Main Camera/Spotlight"); }
    GameObject* spotlight() {
        if (!spot_) SetUpSpotlight();
        return spot_.get();
    }
    // A launch at Low has the spotlight off already, where a search by path would miss it, so it
    // is taken as the camera's first child. The spotlight has to stay the first child for this to
    // hold.
    void Relaunch() {
        spot_ = nullptr;
        GameFixture::Relaunch();
        GameObject* camera = GameObject::Find("BoardFrame/Main Camera");
        if (camera && camera->transform()->childCount() > 0) spot_ = camera->transform()->GetChild(0)->gameObject();
    }
    // Keeps the spotlight within reach after a level has switched it off; cleared before each
    // relaunch, as it belongs to the old scene.
    Ref<GameObject> spot_;
};

TEST_F(Governor, AFirstRunOnAHardwareGpuStartsAtHighWithEverythingOn) {
    Launch(GpuClass::Hardware);
    EXPECT_EQ(governor().quality, Quality::High);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // INT_MAX puts no cap on shader detail.
    EXPECT_EQ(Shader::globalMaximumLOD(), INT_MAX);
    EXPECT_EQ(sun()->shadows, LightShadows::Hard);
    ASSERT_NE(spotlight(), nullptr);
    EXPECT_TRUE(spotlight()->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("quality")) << "only the adaptation writes the level";
}

TEST_F(Governor, EachLevelSetsThePresetTheShaderDetailTheSpotlightAndTheSunsShadows) {
    Launch(GpuClass::Hardware);
    struct Case {
        Quality q;
        int lod;
        bool spot;
        LightShadows shadows;
    };
    // The launch starts at High, so each case is a real change. Ending on High also proves that
    // the spotlight and the shadows come back after Low.
    for (const Case& c : {Case{Quality::Medium, 500, true, LightShadows::None}, Case{Quality::Low, 200, false, LightShadows::None},
                          Case{Quality::High, INT_MAX, true, LightShadows::Hard}}) {
        governor().UpdateForQuality(c.q);
        // The enum's values double as preset indexes, with High 0, Medium 1 and Low 2, so a larger
        // number means lower quality.
        EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(c.q));
        EXPECT_EQ(Shader::globalMaximumLOD(), c.lod);
        EXPECT_EQ(spotlight()->activeSelf(), c.spot);
        EXPECT_EQ(sun()->shadows, c.shadows);
    }
}

TEST_F(Governor, TheSingleAdaptationAtThe300thFrameStepsOnceAndStoresTheLevel) {
    struct Case {
        int stored;
        float fps;
        Quality after;
    };
    // Below 55 fps steps down and above 59 steps up. The second and last cases sit at the ends of
    // the scale, where there is no further level to step to.
    for (const Case& c : {Case{0, 54.9f, Quality::Medium}, Case{0, 59.1f, Quality::High}, Case{1, 60.0f, Quality::High},
                          Case{1, 50.0f, Quality::Low}, Case{2, 50.0f, Quality::Low}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", " << c.fps << " fps");
        Launch(GpuClass::Hardware, {{"quality", c.stored}});
        ASSERT_EQ(static_cast<int>(governor().quality), c.stored);
        ReachTheAdaptationAt(c.fps);
        EXPECT_EQ(governor().quality, c.after);
        EXPECT_EQ(PlayerPrefs::GetInt("quality", -1), static_cast<int>(c.after));
        // Later frames never adapt again, however the rate moves.
        governor().fps = c.fps < 55 ? 90.0f : 10.0f;
        engine->RunFrames(100);
        EXPECT_EQ(governor().quality, c.after);
    }
}

TEST_F(Governor, RatesOfExactly55And59KeepTheLevel) {
    for (float fps : {55.0f, 59.0f}) {
        Launch(GpuClass::Hardware, {{"quality", 1}});
        // Calls the adaptation directly, because a frame's smoothing could round the rate off the
        // exact bound. Medium is the start since it can move both ways.
        governor().counter = OptimizeFPS::kAdaptAtFrame;
        governor().fps = fps;
        governor().UpdateQualityBasedOnCurrentFPS();
        EXPECT_EQ(governor().quality, Quality::Medium) << fps;
        EXPECT_EQ(PlayerPrefs::GetInt("quality", -1), 1);
    }
}

TEST_F(Governor, BeforeThe300thFrameTheAdaptationDoesNothing) {
    Launch(GpuClass::Hardware);
    // One frame short of the 300th, with a rate that would otherwise force a step down.
    governor().counter = 299;
    governor().fps = 20.0f;
    governor().UpdateQualityBasedOnCurrentFPS();
    EXPECT_EQ(governor().quality, Quality::High);
    EXPECT_FALSE(PlayerPrefs::HasKey("quality"));
}

TEST_F(Governor, TheSoftwarePathAlwaysRunsLowAndNeverRewritesTheStoredLevel) {
    Launch(GpuClass::Software, {{"quality", 0}});
    EXPECT_EQ(governor().quality, Quality::Low);
    // Checked before the adaptation, whose own message contains this same text and would hide a
    // silent start.
    EXPECT_TRUE(log.Contains("Not Vulkan, change to low end quality"));
    EXPECT_FALSE(spotlight()->activeSelf());
    ReachTheAdaptationAt(54.0f);
    EXPECT_EQ(governor().quality, Quality::Low);
    EXPECT_TRUE(log.Contains("Not Vulkan, change to low end quality (Low)"));
    // The stored High survives, so the same player on a hardware GPU would still start there.
    EXPECT_EQ(PlayerPrefs::GetInt("quality", -1), 0);
}

TEST_F(Governor, ALaunchWithoutAForcedAnswerAsksTheDeviceAndHeadlessHasNoGpu) {
    GraphicsClass::Force(std::nullopt);
    Relaunch();
    EXPECT_EQ(governor().quality, Quality::Low);
}

TEST_F(Governor, AStoredAdministratorOverrideHoldsFromTheStartAndStopsTheMeasuring) {
    // The stored quality of 0 asks for High, so Medium can only come from the override's index.
    Launch(GpuClass::Hardware, {{"qualityChanged", 1}, {"qualityIndex", 1}, {"quality", 0}});
    EXPECT_EQ(governor().quality, Quality::Medium);
    engine->RunFrames(30);
    EXPECT_EQ(governor().counter, 0) << "no frame is measured while the override holds";
}

TEST_F(Governor, TheReadoutSaysFpsUntilThe20thFrameThenTheRateAndTheLevel) {
    Launch(GpuClass::Hardware, {{"show_fps_2021", 1}});
    ASSERT_NE(governor().debugText, nullptr);
    EXPECT_EQ(governor().debugText->gameObject()->name(), "fps");
    EXPECT_EQ(governor().debugText->text, "FPS");
    // The launch may have measured some frames already, so this runs just enough to bring the
    // counter to 19; the next frame is the 20th.
    engine->RunFrames(20 - governor().counter - 1);
    EXPECT_EQ(governor().debugText->text, "FPS");
    engine->Frame();
    EXPECT_EQ(governor().debugText->text, "60.0 fps. High");
    governor().UpdateForQuality(Quality::Medium);
    // The next frame is the 40th, when the text is refreshed again. The rate below smooths to
    // 57.34, which the readout shows with one decimal as 57.3.
    governor().counter = 39;
    governor().fps = (57.34f - 0.6f) / 0.99f;
    engine->Frame();
    EXPECT_EQ(governor().debugText->text, "57.3 fps. Medium");
}

TEST_F(Governor, TogglingTwiceLeavesTheSwitchAsItWasWithAFreshReadout) {
    for (int stored : {0, 1}) {
        Launch(GpuClass::Hardware, {{"show_fps_2021", stored}});
        const bool shownAtStart = governor().debugText != nullptr;
        EXPECT_EQ(shownAtStart, stored == 1);
        governor().ToggleShowFPS();
        EXPECT_EQ(governor().debugText != nullptr, !shownAtStart);
        EXPECT_TRUE(log.Contains(std::string("showFPS:") + (shownAtStart ? "False" : "True")));
        governor().ToggleShowFPS();
        // Gives a readout removed by the toggles a frame to leave the scene before the children
        // are counted.
        engine->Frame();
        EXPECT_EQ(PlayerPrefs::GetInt("show_fps_2021", -1), stored);
        EXPECT_EQ(governor().debugText != nullptr, shownAtStart);
        EXPECT_EQ(governor().transform()->childCount(), shownAtStart ? 1 : 0) << "the old readout is gone";
    }
}

TEST_F(Governor, TheFKeyTogglesTheReadout) {
    Launch(GpuClass::Hardware);
    // The key is scripted for the first of the two frames run below. With nothing stored the
    // readout starts off, so one press stores 1.
    engine->scriptedInput().KeyAt(Time::frameCount() + 1, KeyCode::F);
    engine->RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("show_fps_2021", -1), 1);
    EXPECT_NE(governor().debugText, nullptr);
}

TEST_F(Governor, AStoredLevelOutsideTheThreeStartsAtTheNearestOne) {
    // Levels run from 0 to 2, so 7 is brought down to Low and -3 up to High.
    for (auto [stored, expected] : {std::pair{7, Quality::Low}, std::pair{-3, Quality::High}}) {
        Launch(GpuClass::Hardware, {{"quality", stored}});
        EXPECT_EQ(governor().quality, expected) << stored;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no quality level"));
        ReachTheAdaptationAt(40.0f);  // one step down at most, never past Low
        EXPECT_EQ(governor().quality, expected == Quality::Low ? Quality::Low : Quality::Medium);
    }
}

TEST_F(Governor, AMissingSunIsReportedAfterTheRestOfTheLevelIsApplied) {
    Launch(GpuClass::Hardware);
    // The sun is looked up by name, so renaming it makes it missing while its light stays in the
    // scene.
    GameObject::Find("Directional Light")->setName("Sun");
    governor().UpdateForQuality(Quality::Low);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Directonal Light not find, problem!!"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(spotlight()->activeSelf());
    EXPECT_EQ(Shader::globalMaximumLOD(), 200);
}

}  // namespace
}  // namespace tb::game
