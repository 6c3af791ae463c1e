/*
 * Counts an impact only when a settings screen exists and its switch is on.
 */
#include "game/arena/ArenaHaptics.h"

#include "game/ui/SettingsScreen.h"

namespace tb::game {

void ArenaHaptics::MediumImpact() {
    SettingsScreen* settings = SettingsScreen::view.peek();
    if (settings && settings->vibrateOn()) ++mediumImpacts;
}

}  // namespace tb::game
