#include <gtest/gtest.h>

#include "game/ui/AdminButtonScript.h"
#include "game/ui/AdminSettingsScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/level_objects/LevelHandler.h"
#include "game/look/ColorManager.h"
#include "game/look/KelThemePack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

class StageLook : public test::GameFixture {
protected:
    // The game scene as a player reopens it at `level`.
    void OpenAt(int level) {
        StartEngine();
        ResetProcessState();
        {
            KelPlayerData data;
            KelPlayerData::setLevel(level);
        }
        StartGame();
        engine->Frame();
    }
    static ColorManager& colors() { return *ColorManager::instance; }
    static const KelTheme& theme() { return *colors().currentTheme(); }
    // Every material drawn under `root`.
    static std::vector<const Material*> MaterialsUnder(const GameObject* root) {
        std::vector<Renderer*> renderers;
        root->GetComponentsInChildren(renderers, true);
        std::vector<const Material*> out;
        for (const Renderer* r : renderers) out.insert(out.end(), r->sharedMaterials.begin(), r->sharedMaterials.end());
        return out;
    }
    // Whether any of `all` draws the texture of the material at `path` (pieces that tile
    // their texture to their size draw their own copy of it).
    static bool Has(const std::vector<const Material*>& all, const std::string& path) {
        const Material* m = Resources::Load<Material>(path);
        return std::any_of(all.begin(), all.end(), [m](const Material* x) {
            return x == m || (m->mainTexture && x && x->mainTexture == m->mainTexture);
        });
    }
    // The tower is built of the current theme's material, and of no other theme's.
    static void ExpectDressedIn(const KelTheme& expected) {
        const auto tower = MaterialsUnder(LevelHandler::LoadedLevel->gameObject());
        const auto ground = MaterialsUnder(GameObject::Find("Ground"));
        EXPECT_TRUE(Has(tower, expected.towerMaterial)) << expected.title;
        EXPECT_TRUE(Has(ground, expected.groundMaterial)) << expected.title;
        for (const KelTheme& other : colors().themePack->themeList) {
            if (other.towerMaterial != expected.towerMaterial) {
                EXPECT_FALSE(Has(tower, other.towerMaterial)) << other.title;
            }
            if (other.groundMaterial != expected.groundMaterial) {
                EXPECT_FALSE(Has(ground, other.groundMaterial)) << other.title;
            }
        }
    }
};

// Every five levels the stage changes: the sky's theme, the tower's material and the
// ground together; after the last stage the first comes round again.
TEST_F(StageLook, EveryFiveLevelsTheSkyTheTowerAndTheGroundChange) {
    const std::pair<int, int> cases[] = {{1, 0}, {5, 0}, {6, 1}, {11, 2}, {16, 3}, {20, 3}, {21, 0}};
    std::vector<std::string> towers;
    for (const auto& [level, stage] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenAt(level);
        ASSERT_NE(colors().currentTheme(), nullptr);
        EXPECT_EQ(colors().themeIndex, colors().themePack->stageThemes[static_cast<size_t>(stage)]);
        ExpectDressedIn(theme());
        towers.push_back(theme().towerMaterial);
        const Camera* camera = Camera::main();
        EXPECT_EQ(camera->gradientTop, theme().backgroundColor1) << "the sky is the stage's";
    }
    std::sort(towers.begin(), towers.end());
    EXPECT_GE(std::unique(towers.begin(), towers.end()) - towers.begin(), 4) << "four stages, four materials";
}

// The administrator's theme row stands over the stages, at once and for the levels built
// after it, and the tower is dressed in its theme; switched off, the stage's theme is back
// with the next level.
TEST_F(StageLook, TheAdministratorsThemeStandsOverTheStagesUntilSwitchedOff) {
    OpenAt(6);
    const int stageTheme = colors().themeIndex;
    AdminSettingsScreen* admin = AdminSettingsScreen::view;
    ASSERT_NE(admin, nullptr);
    admin->NextThemeButtonTapped();  // switches the row on, at the theme after its index
    if (admin->themeIndex() == stageTheme) admin->NextThemeButtonTapped();
    const int chosen = admin->themeIndex();
    ASSERT_NE(chosen, stageTheme);
    engine->Frame();
    EXPECT_EQ(colors().themeIndex, chosen) << "at once";
    ExpectDressedIn(colors().themePack->themeList[static_cast<size_t>(chosen)]);
    gm().RestartLevel();
    engine->Frame();
    engine->Frame();
    EXPECT_EQ(colors().themeIndex, chosen) << "on the next level too";
    ExpectDressedIn(colors().themePack->themeList[static_cast<size_t>(chosen)]);
    admin->themeButton->setChanged(false);
    gm().RestartLevel();
    engine->Frame();
    engine->Frame();
    EXPECT_EQ(colors().themeIndex, stageTheme) << "the stage's theme is back";
}

}  // namespace
}  // namespace tb::game
