/*
 * Ties the members of a theme and of the pack to the names used for them in data. The pack lists
 * `themeList` as one field, while each theme's own members are described by the separate list in
 * KelTheme, so a new theme member is added there.
 */
#include "game/look/KelThemePack.h"

namespace tb::game {

void KelTheme::Reflect(StructBuilder<KelTheme>& t) {
    t.Field("title", &KelTheme::title)
        .Field("index", &KelTheme::index)
        .Field("sandColor", &KelTheme::sandColor)
        .Field("backgroundColor1", &KelTheme::backgroundColor1)
        .Field("backgroundColor2", &KelTheme::backgroundColor2)
        .Field("lightColor", &KelTheme::lightColor)
        .Field("isCold", &KelTheme::isCold)
        .Field("isConvex", &KelTheme::isConvex)
        .Field("path", &KelTheme::path)
        .Field("frameColor", &KelTheme::frameColor)
        .Field("textColor", &KelTheme::textColor)
        .Field("buttonColor", &KelTheme::buttonColor)
        .Field("pathColor", &KelTheme::pathColor)
        .Field("fogColor", &KelTheme::fogColor)
        .Field("sagaSandColor", &KelTheme::sagaSandColor)
        .Field("illPath", &KelTheme::illPath)
        .Field("towerMaterial", &KelTheme::towerMaterial)
        .Field("groundMaterial", &KelTheme::groundMaterial);
}

// The list holds its themes by value and ColorManager::currentTheme hands out pointers into it, so
// adding or removing themes can leave such a pointer dangling.
void KelThemePack::Reflect(TypeBuilder<KelThemePack>& t) {
    t.Field("title", &KelThemePack::title)
        .Field("themeList", &KelThemePack::themeList)
        .Field("stageThemes", &KelThemePack::stageThemes);
}

TB_REGISTER_ASSET(KelThemePack);

}  // namespace tb::game
