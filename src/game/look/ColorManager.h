#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

class KelThemePack;
struct KelTheme;

// The game's shared colours and its theme pack. One per scene, published in `instance`
// when created (the last one created wins) and cleared when destroyed. It colours the
// sky behind the tower: the main camera's gradient takes the current theme's two
// background colours when the scene starts and whenever ApplyTheme picks another theme.
class ColorManager : public Component {
public:
    static inline ServiceHandle<ColorManager> instance{"ColorManager (the theme colours)", "default colours are used"};

    // Loaded at creation; null when the resource is missing.
    KelThemePack* themePack = nullptr;
    // Scene data kept for the scene files; the game's logic reads none of these two.
    std::vector<Color> tileColors;
    Color dimmedColor = Color::FromBytes(0, 0, 0, 204);
    // The heads-up display's danger flash.
    Color dangerColor = Color::FromBytes(255, 90, 90);
    Color playerColor = Color::white();
    Color enemyColor = Color::FromBytes(255, 84, 84);
    // The theme of the pack that the scenery shows; set in the scene, changed by ApplyTheme.
    int themeIndex = 0;

    // Loads (or reloads) `themePack` from the resource "ThemePack", logging where the
    // pack's source would live; a missing pack leaves it null after two error lines.
    void LoadThemePack();
    // The theme at `themeIndex`; null without a pack or when the index is outside it.
    const KelTheme* currentTheme() const;
    // Makes `index` the current theme and colours the main camera's sky with it. An
    // index outside the pack only logs a warning naming the pack's size.
    void ApplyTheme(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<ColorManager>& t);

private:
    void ColorSky(const KelTheme& theme) const;
};

}  // namespace tb::game
