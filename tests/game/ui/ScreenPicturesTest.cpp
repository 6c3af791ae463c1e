// Pictures of the screens as a player sees them, at the default window size and on a
// tall phone, drawn for real offscreen (llvmpipe). They go to the build folder
// ("pictures/") for people to judge the look; the checks below catch a screen that
// does not draw, or draws in the wrong place.
#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/Rect.h"
#include "platform/render/ScreenCapture.h"
#include "ScreensFixture.h"

namespace tb::game {
namespace {

namespace fs = std::filesystem;

class ScreenPictures : public ScreensFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        const auto [w, h] = GetParam();
        Screen::SetSize(w, h);
        Relaunch();
    }

    // The picture of the next frame, kept in the build folder under `name`.
    Bitmap Picture(const std::string& name) {
        const auto [w, h] = GetParam();
        return test::CaptureFrame(*engine, data.path(), name + "_" + std::to_string(w) + "x" + std::to_string(h));
    }
    // Screen points count from the bottom, picture rows from the top.
    static Color At(const Bitmap& b, Vector2 p) {
        return b.Average(int(p.x) - 2, b.height() - 1 - int(p.y) - 2, 5, 5);
    }
    static Color At(const Bitmap& b, const std::string& path) { return At(b, Centre(GameObject::Find(path))); }
    float scale() const { return static_cast<float>(GetParam().first) / 540.0f; }
};

TEST_P(ScreenPictures, EveryScreenDrawsOverTheGame) {
    RunSeconds(1.2f);  // fades done, the tap hint up
    const Bitmap menu = Picture("main_menu");
    ASSERT_EQ(menu.width(), GetParam().first);
    ASSERT_EQ(menu.height(), GetParam().second);
    // On the tall phone the screens' safe area keeps clear of the notch and the home bar.
    Vector3 safe[4];
    static_cast<RectTransform*>(GameObject::Find("Canvas/MainScreen/Content/SafeArea")->transform())->GetWorldCorners(safe);
    const bool tall = GetParam().second >= 2 * GetParam().first;
    EXPECT_FLOAT_EQ(safe[1].y, GetParam().second - (tall ? 29 * scale() : 0.0f));
    EXPECT_FLOAT_EQ(safe[0].y, tall ? 24 * scale() : 0.0f);
    // The round settings button is orange.
    const Color settingsButton = At(menu, Centre(GameObject::Find("Canvas/MainScreen/Content/SafeArea/SettingsButton")) +
                                              Vector2{0, 24 * scale()});
    EXPECT_GT(settingsButton.r, settingsButton.b + 0.4f);

    Tap({GetParam().first / 2.0f, GetParam().second * 0.4f});
    ASSERT_EQ(gm().state, GameState::game);
    RunSeconds(0.3f);
    const Bitmap game = Picture("game");
    // The level label's white letters over the sky.
    EXPECT_TRUE(Shown("Canvas/GameScreen/Content/SafeArea/LevelLabel"));

    TapOn("Canvas/GameScreen/Content/SafeArea/PlayButtons/SettingsButton");
    ASSERT_EQ(gm().state, GameState::settings);
    RunSeconds(1.1f);
    const Bitmap settings = Picture("settings");
    // The panel is white beside its switches; the switches are blue.
    const Color sound = At(settings, "Canvas/SettingsScreen/Content/SafeArea/Panel/Switches/SoundButton");
    EXPECT_GT(sound.b, sound.r + 0.3f);

    TapOn("Canvas/SettingsScreen/Content/SafeArea/Panel/CloseButton");
    ASSERT_EQ(gm().state, GameState::game);
    gm().GameOver();
    RunSeconds(1.1f);
    const Bitmap over = Picture("game_over");
    // Left of the icon and label: the button's own green.
    const Vector2 besideLabel{-130 * scale(), 0};
    const Color retry = At(over, Centre(GameObject::Find("Canvas/GameOverScreen/Content/SafeArea/Panel/RestartButton")) + besideLabel);
    EXPECT_GT(retry.g, retry.r + 0.2f) << "the green restart button";

    TapOn("Canvas/GameOverScreen/Content/SafeArea/Panel/RestartButton");
    ASSERT_EQ(gm().state, GameState::game);
    gm().LevelCompleted();
    RunSeconds(1.1f);
    const Bitmap done = Picture("level_completed");
    const Color next = At(done, Centre(GameObject::Find("Canvas/LevelCompletedScreen/Content/SafeArea/Panel/ContinueButton")) + besideLabel);
    EXPECT_GT(next.g, next.r + 0.2f) << "the green continue button";
}

// The "Level N" plate sits clear of the title on the menu, widens with a longer number,
// and the menu comes back from the settings as it was: the HUD's counters still there.
TEST_P(ScreenPictures, TheLevelLabelKeepsClearOfTheTitleAndTheMenuComesBackWhole) {
    const auto rectOf = [](const std::string& path) {
        Vector3 c[4];
        static_cast<RectTransform*>(GameObject::Find(path)->transform())->GetWorldCorners(c);
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const std::string label = "Canvas/GameScreen/Content/SafeArea/LevelLabel";
    const std::string pill = label + "/Pill";
    const std::string title = "Canvas/MainScreen/Content/SafeArea/Title/";
    RunSeconds(0.3f);
    ASSERT_TRUE(Shown(label));
    const Rect plate = rectOf(pill);
    for (const char* word : {"Tower", "Bird", "Tagline"}) EXPECT_FALSE(overlap(plate, rectOf(title + word))) << word;
    Text* text = GameObject::Find(label)->GetComponent<Text>();
    text->text = "Level 1234";
    engine->Frame();
    EXPECT_GT(rectOf(pill).width, plate.width * 1.3f) << "the plate widens with its text";

    RunSeconds(1.0f);
    ASSERT_TRUE(Shown("Canvas/GameScreen/Content/SafeArea/Hud"));
    TapOn("Canvas/MainScreen/Content/SafeArea/SettingsButton");
    ASSERT_EQ(gm().state, GameState::settings);
    RunSeconds(0.6f);
    TapOn("Canvas/SettingsScreen/Content/SafeArea/Panel/CloseButton");
    ASSERT_EQ(gm().state, GameState::mainMenu);
    RunSeconds(1.2f);
    EXPECT_TRUE(Shown("Canvas/GameScreen/Content/SafeArea/Hud")) << "the counters are back on the menu";
    EXPECT_TRUE(Shown("Canvas/MainScreen/Content/SafeArea/Title"));
    EXPECT_FALSE(Shown("Canvas/GameScreen/Content/SafeArea/PlayButtons")) << "the menu's own settings button only";
    Picture("main_menu_after_settings");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenPictures, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tb::game
