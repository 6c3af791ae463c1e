// Pictures of the administrator's screen and of the hand's demonstration on level 1, at
// the window's size and on a tall phone, drawn for real offscreen (llvmpipe); they go to
// the build folder for people to judge. The checks catch a screen that does not draw,
// rows that run off the panel and a hand that is not where the throw starts.
#include <gtest/gtest.h>

#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/Application.h"
#include "platform/render/Bitmap.h"
#include "ScreensFixture.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

class AdminPictures : public ScreensFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Application::SetDebugBuild(true);
        const auto [w, h] = GetParam();
        Screen::SetSize(w, h);
        Relaunch();
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        Application::SetDebugBuild(debugBuild_);
    }
    Bitmap Picture(const std::string& name) {
        const auto [w, h] = GetParam();
        return test::CaptureFrame(*engine, data.path(), name + "_" + std::to_string(w) + "x" + std::to_string(h));
    }
    static Color At(const Bitmap& b, Vector2 p) { return b.Average(int(p.x) - 2, b.height() - 1 - int(p.y) - 2, 5, 5); }
    static Vector3 Corner(const std::string& path, int i) {
        Vector3 c[4];
        static_cast<RectTransform*>(GameObject::Find(path)->transform())->GetWorldCorners(c);
        return c[i];
    }

private:
    bool debugBuild_ = Application::isDebugBuild();
};

TEST_P(AdminPictures, TheAdministratorsScreenShowsEveryRowInsideItsPanel) {
    TapOn("Canvas/MainScreen/Content/SafeArea/SettingsButton");
    TapOn("Canvas/SettingsScreen/Content/SafeArea/Panel/AdminButton");
    AdminSettingsScreen& admin = *AdminSettingsScreen::view;
    admin.NextThemeButtonTapped();
    admin.ButtonTapped(admin.coldButton.get());
    admin.NextQualityButtonTapped();
    RunSeconds(1.1f);
    const Bitmap b = Picture("admin");
    const std::string panel = "Canvas/AdminSettingsScreen/Content/SafeArea/Panel";
    const float panelBottom = Corner(panel, 0).y, panelTop = Corner(panel, 1).y;
    for (const char* row : {"ThemeRow", "QualityRow", "FpsRow"}) {
        const std::string path = panel + "/Rows/" + row;
        EXPECT_GT(Corner(path, 0).y, Corner(panel + "/ResetAllButton", 1).y) << row << " overlaps reset-all";
        EXPECT_LT(Corner(path, 1).y, panelTop) << row;
    }
    EXPECT_GT(Corner(panel + "/ResetAllButton", 0).y, panelBottom);
    // The swatch of the sky-top row shows the theme's colour (Sunset Glow's coral top).
    const Color swatch = At(b, Centre(GameObject::Find(panel + "/Rows/TopColorRow/Swatch")));
    EXPECT_GT(swatch.r, swatch.b + 0.3f);
    // The reset-all button is blue.
    const Color reset = At(b, Centre(GameObject::Find(panel + "/ResetAllButton")) + Vector2{-80.0f * GetParam().first / 540, 0});
    EXPECT_GT(reset.b, reset.r + 0.2f);
}

TEST_P(AdminPictures, TheHandDemonstratesLevelOnesFirstThrow) {
    Tap({GetParam().first / 2.0f, GetParam().second * 0.7f});
    ASSERT_EQ(gm().state, GameState::game);
    RunSeconds(2.2f);  // pressed and half way down
    ASSERT_TRUE(TutorialHandScript::instance->shown());
    const Bitmap b = Picture("hand_demo");
    // Just below and right of the fingertip, the glove's white shows.
    const Vector3 tip = TutorialHandScript::instance->hand->transform()->position();
    const float s = GetParam().first / 540.0f;
    const Color glove = At(b, Vector2{tip.x + 4 * s, tip.y - 20 * s});
    EXPECT_GT(glove.r + glove.g + glove.b, 2.4f) << "the white glove";
}

INSTANTIATE_TEST_SUITE_P(Phones, AdminPictures, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tb::game
