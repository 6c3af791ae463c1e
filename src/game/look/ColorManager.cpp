#include "game/look/ColorManager.h"

#include <string>

#include "game/look/KelThemePack.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

namespace tb::game {
namespace {

constexpr const char* kThemePackName = "ThemePack";

// The pack's place in the original project, for the log only: nothing is read there.
std::string SourcePath(const std::string& relPath) {
    const std::string dataPath = Application::dataPath().string();
    // The data path ends in the assets folder's name; a shorter one is kept whole.
    const size_t cut = dataPath.size() >= 6 ? dataPath.size() - 6 : dataPath.size();
    return dataPath.substr(0, cut) + relPath;
}

}  // namespace

void ColorManager::Reflect(TypeBuilder<ColorManager>& t) {
    t.Field("tileColors", &ColorManager::tileColors)
        .Field("dimmedColor", &ColorManager::dimmedColor)
        .Field("dangerColor", &ColorManager::dangerColor)
        .Field("playerColor", &ColorManager::playerColor)
        .Field("enemyColor", &ColorManager::enemyColor)
        .Field("themeIndex", &ColorManager::themeIndex)
        .Method("LoadThemePack", &ColorManager::LoadThemePack)
        .Method("ApplyTheme", &ColorManager::ApplyTheme);
}

void ColorManager::Awake() {
    instance = this;
    LoadThemePack();
}

// The camera exists by now: every object of the scene was created before any Start.
void ColorManager::Start() { ApplyTheme(themeIndex); }

void ColorManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ColorManager::LoadThemePack() {
    const std::string relPath = std::string("Assets/Falnor/Resources/") + kThemePackName + ".asset";
    Debug::Log("Load ThemePack at relPath:" + relPath);
    const std::string absPath = SourcePath(relPath);
    Debug::Log("absPath:" + absPath);
    themePack = Resources::Load<KelThemePack>(kThemePackName);
    if (!themePack) {
        Debug::LogError(std::string("could not load from resources: ") + kThemePackName);
        Debug::LogError("could not load:" + absPath);
    }
}

const KelTheme* ColorManager::currentTheme() const {
    if (!themePack || themeIndex < 0 || themeIndex >= static_cast<int>(themePack->themeList.size())) return nullptr;
    return &themePack->themeList[static_cast<size_t>(themeIndex)];
}

void ColorManager::ApplyTheme(int index) {
    const int count = themePack ? static_cast<int>(themePack->themeList.size()) : 0;
    if (index < 0 || index >= count) {
        Debug::LogWarning("ColorManager.ApplyTheme: no theme " + std::to_string(index) + " in a pack of " +
                          std::to_string(count) + "; pick an index from 0 to one below the number of themes");
        return;
    }
    themeIndex = index;
    ColorSky(*currentTheme());
}

// Without a main camera (a scene under construction, a test) there is no sky to colour.
void ColorManager::ColorSky(const KelTheme& theme) const {
    Camera* camera = Camera::main();
    if (!camera) return;
    camera->gradientTop = theme.backgroundColor1;
    camera->gradientBottom = theme.backgroundColor2;
}

TB_REGISTER_COMPONENT(ColorManager);

}  // namespace tb::game
