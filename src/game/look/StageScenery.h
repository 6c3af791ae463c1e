#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class GameObject;
class Material;
}  // namespace tb

namespace tb::game {

class KelThemePack;
struct KelTheme;
class LevelHandler;

// A look per stage: each new level's stage (five levels in a row) picks the theme of the
// pack's `stageThemes` through the colour manager, and the tower's pieces and the ground
// take that theme's materials. Only what is drawn changes; colliders, positions and the
// play are the same on every stage.
//
// The administrator's screen overrides the stages: while its theme row is switched on,
// its theme shows (at once) on every level; switched off, the stages come back. In a
// scene without that screen, a theme somebody else applied (ApplyTheme) stands for the
// levels after it. `followStage` = false keeps whatever theme is shown.
class StageScenery : public Component {
public:
    bool followStage = true;

    // The theme the stage of `level` (from 1) shows: -1 when the pack names none.
    static int ThemeForLevel(const KelThemePack& pack, int level);

    void LateUpdate() override;

    static void Reflect(TypeBuilder<StageScenery>& t);

private:
    // Swaps every material of the pack's tower (or ground) materials under `root` for
    // the theme's own.
    static void Dress(GameObject* root, const KelThemePack& pack, const KelTheme& theme, bool ground);

    const LevelHandler* dressedLevel_ = nullptr;
    int dressedTheme_ = -1;
    int pickedTheme_ = -1;  // the theme this piece last picked; -1 before the first level
};

}  // namespace tb::game
