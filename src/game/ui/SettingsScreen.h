#pragma once
#include "game/ui/RegisteredView.h"

namespace tb::game {

// Sound, music and vibration switches, reachable from any view.
class SettingsScreen : public RegisteredView<SettingsScreen> {
public:
    static void Reflect(TypeBuilder<SettingsScreen>& t);
};

}  // namespace tb::game
