/*
 * Checks that a theme's two background colours travel from the shipped pack through the colour
 * manager to the main camera's gradient. Most tests build a camera and a manager with
 * MakeSkyAndColours, while one opens the real game scene and reaches the manager through its
 * static instance. The fixture's camera starts black, so a theme of other colours that never
 * arrives fails the comparison. The last two tests cover an index outside the pack and a data
 * folder without one.
 */
#include <gtest/gtest.h>

#include "game/look/ColorManager.h"
#include "game/look/KelThemePack.h"
#include "LookFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"

namespace tb::game {
namespace {

// The tolerance is far below one 8-bit colour step (1/255, about 0.0039), so a colour off by a
// single step still fails.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

using Themes = LookFixture;

TEST_F(Themes, ThePackShipsAtLeastFourDistinctNamedThemes) {
    const KelThemePack* pack = Resources::Load<KelThemePack>("ThemePack");
    ASSERT_NE(pack, nullptr) << log.lines().back().text;
    ASSERT_GE(pack->themeList.size(), 4u);
    for (size_t i = 0; i < pack->themeList.size(); ++i) {
        const KelTheme& theme = pack->themeList[i];
        EXPECT_FALSE(theme.title.empty()) << "theme " << i;
        // Comparing only with earlier themes meets each pair once: four themes give six
        // comparisons.
        for (size_t j = 0; j < i; ++j) {
            const KelTheme& other = pack->themeList[j];
            EXPECT_NE(theme.title, other.title);
            // Only the top colour counts, and exactly: themes that differ just in their bottom
            // colour still share a sky here.
            const bool sameSky = theme.backgroundColor1.r == other.backgroundColor1.r &&
                                 theme.backgroundColor1.g == other.backgroundColor1.g &&
                                 theme.backgroundColor1.b == other.backgroundColor1.b;
            EXPECT_FALSE(sameSky) << theme.title << " and " << other.title << " share a sky";
        }
    }
}

TEST_F(Themes, TheCurrentThemesBackgroundColoursReachTheMainCamerasSky) {
    MakeSkyAndColours(2);
    engine->Frame();
    ASSERT_NE(colors->themePack, nullptr);
    const KelTheme& frosty = colors->themePack->themeList[2];
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    ExpectColor(camera->gradientTop, frosty.backgroundColor1);
    ExpectColor(camera->gradientBottom, frosty.backgroundColor2);

    // No frame runs between this call and the checks, so ApplyTheme itself has to write to the
    // camera.
    colors->ApplyTheme(1);
    EXPECT_EQ(colors->currentTheme(), &colors->themePack->themeList[1]);
    ExpectColor(camera->gradientTop, colors->themePack->themeList[1].backgroundColor1);
    ExpectColor(camera->gradientBottom, colors->themePack->themeList[1].backgroundColor2);
}

TEST_F(Themes, TheGameSceneOpensUnderTheFirstThemesSky) {
    StartGame();
    ASSERT_NE(ColorManager::instance, nullptr);
    const KelTheme* theme = ColorManager::instance->currentTheme();
    ASSERT_NE(theme, nullptr);
    // Compares addresses: the current theme is an entry of the pack's own list, not a copy.
    EXPECT_EQ(theme, &ColorManager::instance->themePack->themeList[0]);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    ExpectColor(camera->gradientTop, theme->backgroundColor1);
    ExpectColor(camera->gradientBottom, theme->backgroundColor2);
}

TEST_F(Themes, AThemeOutsideThePackLeavesTheSkyAndSaysWhy) {
    MakeSkyAndColours(0);
    engine->Frame();
    Camera* camera = Camera::main();
    const Color top = camera->gradientTop;
    const int count = static_cast<int>(colors->themePack->themeList.size());

    // The nearest indexes outside the pack on either side: -1 and 4 for a pack of four. Theme 0
    // must survive the first refusal for the second to start from the same state.
    for (int index : {-1, count}) {
        colors->ApplyTheme(index);
        EXPECT_EQ(colors->themeIndex, 0);
        ExpectColor(camera->gradientTop, top);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no theme " + std::to_string(index) + " in a pack of " +
                                                         std::to_string(count)));
    }
}

TEST_F(Themes, LoadingLogsWhereThePackComesFromAndAMissingPackTwice) {
    MakeSkyAndColours(0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Load ThemePack at relPath:Assets/Falnor/Resources/ThemePack.asset"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "absPath:"));
    EXPECT_EQ(ColorManager::instance, colors);

    // Another data folder, without the pack.
    const std::filesystem::path assets = Application::dataPath();
    Application::SetDataPath(data.path() / "assets");
    // Drops the pack loaded above, so that it cannot answer for the new folder.
    Resources::UnloadAll();
    colors->LoadThemePack();
    // The real folder comes back before the checks, so later loads find the game's resources
    // whatever the checks say.
    Application::SetDataPath(assets);
    Resources::UnloadAll();

    EXPECT_EQ(colors->themePack, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not load from resources: ThemePack"));
    // The data path was set to the assets folder inside data.path(), so the reported path is built
    // from that folder's parent.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not load:" + (data.path() / "").string() +
                                                  "Assets/Falnor/Resources/ThemePack.asset"));
    EXPECT_EQ(colors->currentTheme(), nullptr);
}

}  // namespace
}  // namespace tb::game
