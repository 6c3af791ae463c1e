// The heads-up display drawn for real over a theme's sky, at the game's window size and
// at a tall phone's, and written to the build folder's pictures for people to judge.
#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "game/look/KelThemePack.h"
#include "LookFixture.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/ScreenCapture.h"

namespace tb::game {
namespace {

using test::ByteDistance;
using test::Luminance;

bool Reddish(Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }

class HudPicture : public LookFixture {
protected:
    // The HUD on a game-like screen of `width` x `height` pixels, with 1250 banked
    // acorns, 7 collected and two and a half lives.
    void BuildHud(int width, int height, int themeIndex = 0) {
        Screen::SetSize(width, height);
        StartEngine();
        MakeSkyAndColours(themeIndex);
        GameObject* canvas = MakeCanvas();
        ASSERT_NE(Instantiate(Resources::Load<Prefab>("UI/Hud"), canvas->transform()), nullptr) << log.lines().back().text;
        KelPlayerData::setCoins(1250);
        KelPlayerData::setLives(KelGameGlobals::maxLives);
        engine->Frame();
        KelPlayerData::setCollectedCoins(7);
        KelPlayerData::setLives(2.5f);
        scale = static_cast<float>(width) / 540.0f;
    }
    void RunSeconds(float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) engine->Frame();
    }
    Bitmap Screenshot(const std::string& name) {
        return test::CaptureFrame(*engine, data.path(), name);
    }
    // The colour around a point given in canvas units from the screen's top-left corner.
    Color At(const Bitmap& b, float x, float y) const {
        return b.Average(static_cast<int>(x * scale) - 2, static_cast<int>(y * scale) - 2, 5, 5);
    }
    // Dark pixels (text) in a box of canvas units from the top-left corner.
    int DarkPixels(const Bitmap& b, float x0, float y0, float x1, float y1) const {
        int dark = 0;
        for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
            for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) {
                dark += Luminance(b.GetPixel(x, y)) < 0.4f;
            }
        return dark;
    }

    float scale = 1.0f;
};

// The HUD's bar sits below the game screen's home and settings buttons.
constexpr float kBar = 84.0f;

TEST_F(HudPicture, CountersAndHeartsReadClearlyOverTheSkyAtTheWindowAndAPhonesSize) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        BuildHud(width, height);
        RunSeconds(2.0f);
        const Bitmap picture = Screenshot("hud_" + std::to_string(width) + "x" + std::to_string(height));
        ASSERT_EQ(picture.width(), width);
        // Both counters carry dark digits on their light pills.
        EXPECT_GT(DarkPixels(picture, 96, 30 + kBar, 170, 86 + kBar), 100 * scale * scale) << "collected acorns";
        EXPECT_GT(DarkPixels(picture, 402, 24 + kBar, 506, 72 + kBar), 80 * scale * scale) << "banked acorns";
        EXPECT_GT(At(picture, 140, 40 + kBar).g, 0.85f) << "the collected pill is light";
        // Two full hearts and a half one: red on the left of the third, its empty outline on the right.
        EXPECT_TRUE(Reddish(At(picture, 378, 112 + kBar)));
        EXPECT_TRUE(Reddish(At(picture, 436, 112 + kBar)));
        EXPECT_TRUE(Reddish(At(picture, 494 - 10, 112 + kBar)));
        EXPECT_FALSE(Reddish(At(picture, 494 + 10, 112 + kBar)));
        // The flash has faded: the screen's edge shows the sky.
        EXPECT_FALSE(Reddish(At(picture, 4, 480)));
    }
}

TEST_F(HudPicture, EveryThemesSkyIsDrawnBehindTheHudFromItsTopColourToItsBottomColour) {
    const size_t themes = Resources::Load<KelThemePack>("ThemePack")->themeList.size();
    for (size_t i = 0; i < themes; ++i) {
        BuildHud(540, 960, static_cast<int>(i));
        RunSeconds(1.5f);
        const KelTheme& theme = colors->themePack->themeList[i];
        SCOPED_TRACE(theme.title);
        const Bitmap picture = Screenshot("hud_theme" + std::to_string(i));
        EXPECT_LE(ByteDistance(picture.Average(268, 0, 5, 2), theme.backgroundColor1), 6);
        EXPECT_LE(ByteDistance(picture.Average(268, 958, 5, 2), theme.backgroundColor2), 6);
    }
}

TEST_F(HudPicture, TheHudSitsOverTheGameInPlay) {
    StartGame();
    gm().StartLevel();
    GameObject* canvas = MakeCanvas();
    ASSERT_NE(Instantiate(Resources::Load<Prefab>("UI/Hud"), canvas->transform()), nullptr);
    KelPlayerData::setCollectedCoins(3);
    RunSeconds(1.6f);
    const Bitmap picture = Screenshot("hud_game");
    EXPECT_GT(DarkPixels(picture, 96, 30 + kBar, 170, 86 + kBar), 100) << "collected acorns";
    for (float x : {378.0f, 436.0f, 494.0f}) EXPECT_TRUE(Reddish(At(picture, x, 112 + kBar))) << "three full hearts";
}

TEST_F(HudPicture, TheDangerFlashReddensTheScreensEdgesWhenLivesChange) {
    BuildHud(540, 960);
    RunSeconds(0.1f);
    const Bitmap picture = Screenshot("hud_danger");
    EXPECT_TRUE(Reddish(At(picture, 4, 480))) << At(picture, 4, 480).r;
    EXPECT_FALSE(Reddish(At(picture, 270, 480))) << "the middle of the screen stays clear";
}

}  // namespace
}  // namespace tb::game
