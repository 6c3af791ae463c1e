#include "game/ui/SettingsScreen.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void SettingsScreen::Reflect(TypeBuilder<SettingsScreen>& t) { t.Base<ViewScript>(); }

TB_REGISTER_COMPONENT(SettingsScreen);

}  // namespace tb::game
