#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// One colour scheme of the scenery. The sky behind the tower runs from
// `backgroundColor1` at the top to `backgroundColor2` at the bottom; `frameColor` is the
// tower's wood. `path` names the theme's picture for the administrator's screen, which
// tries `path` + "_cold" or + "_warm" first. Fields without a reader here are kept for
// the theme files and the tools that edit them.
struct KelTheme {
    std::string title;
    int32_t index = 0;
    Color sandColor = Color::white();
    Color backgroundColor1 = Color::FromBytes(177, 221, 254);
    Color backgroundColor2 = Color::FromBytes(177, 221, 254);
    Color lightColor = Color::FromBytes(254, 251, 226);
    bool isCold = false;
    bool isConvex = false;
    std::string path;
    Color frameColor = Color::FromBytes(116, 82, 49);
    Color textColor = Color::white();
    Color buttonColor = Color::white();
    Color pathColor = Color::FromBytes(139, 82, 82);
    Color fogColor = Color::black();
    Color sagaSandColor = Color::white();
    std::string illPath;
    // The tower's building material and the ground's, as material resources
    // ("Materials/Tower/Stone"); empty leaves the scene's own.
    std::string towerMaterial;
    std::string groundMaterial;

    static void Reflect(StructBuilder<KelTheme>& t);
};

// The game's themes: the data asset "ThemePack", shared and never freed. The colour
// manager loads it; the administrator's screen steps through `themeList`.
class KelThemePack : public ScriptableObject {
public:
    std::string title;
    std::vector<KelTheme> themeList;
    // The theme of each stage of the tower game, a stage being five levels in a row:
    // levels 1 to 5 show the first entry's theme, 6 to 10 the second's, and so on round.
    std::vector<int32_t> stageThemes;

    static void Reflect(TypeBuilder<KelThemePack>& t);
};

}  // namespace tb::game
