#include "game/look/StageScenery.h"

#include <string>

#include "game/core/KelPlayerData.h"
#include "game/level_objects/LevelHandler.h"
#include "game/look/ColorManager.h"
#include "game/look/KelThemePack.h"
#include "game/ui/AdminButtonScript.h"
#include "game/ui/AdminSettingsScreen.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tb::game {
namespace {

constexpr int kLevelsPerStage = 5;

// The material a theme names for the tower or the ground; null for none.
Material* ThemeMaterial(const KelTheme& theme, bool ground) {
    const std::string& path = ground ? theme.groundMaterial : theme.towerMaterial;
    return path.empty() ? nullptr : Resources::Load<Material>(path);
}

// Whether `m` is the tower (or ground) material of any theme of the pack.
bool IsThemeMaterial(const Material* m, const KelThemePack& pack, bool ground) {
    if (!m) return false;
    for (const KelTheme& theme : pack.themeList)
        if (ThemeMaterial(theme, ground) == m) return true;
    return false;
}

// Whether `m` is a renderer's own copy of a theme's material (a piece that tints itself
// made one): it still draws that material's texture.
bool IsCopyOfThemeMaterial(const Material* m, const KelThemePack& pack, bool ground) {
    if (!m || !m->mainTexture) return false;
    for (const KelTheme& theme : pack.themeList)
        if (const Material* t = ThemeMaterial(theme, ground); t && t->mainTexture == m->mainTexture) return true;
    return false;
}

// The theme the administrator's screen sets (its theme row switched on), or -1.
// `screen` tells whether the scene has that screen at all.
int AdministeredTheme(bool& screen) {
    const AdminSettingsScreen* admin = AdminSettingsScreen::view.peek();
    screen = admin != nullptr;
    if (!admin || !admin->themeButton || !admin->themeButton->changed()) return -1;
    return admin->themeIndex();
}

}  // namespace

void StageScenery::Reflect(TypeBuilder<StageScenery>& t) { t.Field("followStage", &StageScenery::followStage); }

int StageScenery::ThemeForLevel(const KelThemePack& pack, int level) {
    if (pack.stageThemes.empty()) return -1;
    const int stage = (level < 1 ? 0 : level - 1) / kLevelsPerStage;
    return pack.stageThemes[static_cast<size_t>(stage) % pack.stageThemes.size()];
}

void StageScenery::LateUpdate() {
    ColorManager* colors = ColorManager::instance.present() ? ColorManager::instance.get() : nullptr;
    const LevelHandler* level = LevelHandler::LoadedLevel;
    if (!colors || !colors->themePack || !level) return;
    bool adminScreen = false;
    const int administered = AdministeredTheme(adminScreen);
    // The administrator's choice shows at once, not only from the next level.
    if (administered >= 0 && administered != colors->themeIndex) colors->ApplyTheme(administered);
    if (level != dressedLevel_) {
        // With an administrator's screen its theme row alone overrides the stages (and
        // switching it off gives them back); without one, a theme somebody else applied
        // since the last pick stands.
        const bool overridden = adminScreen ? administered >= 0 : pickedTheme_ >= 0 && colors->themeIndex != pickedTheme_;
        const int stage = ThemeForLevel(*colors->themePack, KelPlayerData::level());
        if (followStage && !overridden && stage >= 0) {
            if (stage != colors->themeIndex) colors->ApplyTheme(stage);
            pickedTheme_ = colors->themeIndex;
        }
    } else if (colors->themeIndex == dressedTheme_) {
        return;
    }
    const KelTheme* theme = colors->currentTheme();
    if (!theme) return;
    Dress(level->gameObject(), *colors->themePack, *theme, false);
    Dress(GameObject::Find("Ground"), *colors->themePack, *theme, true);
    dressedLevel_ = level;
    dressedTheme_ = colors->themeIndex;
}

void StageScenery::Dress(GameObject* root, const KelThemePack& pack, const KelTheme& theme, bool ground) {
    Material* wanted = ThemeMaterial(theme, ground);
    if (!root || !wanted) return;
    std::vector<Renderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (Renderer* r : renderers)
        for (Material*& m : r->sharedMaterials) {
            if (m == wanted) continue;
            if (IsThemeMaterial(m, pack, ground)) {
                m = wanted;
            } else if (IsCopyOfThemeMaterial(m, pack, ground)) {
                // The copy stays the piece's own (its tiling follows the piece's size);
                // only what it is made of changes.
                m->mainTexture = wanted->mainTexture;
                m->color = wanted->color;
            }
        }
}

TB_REGISTER_COMPONENT(StageScenery);

}  // namespace tb::game
