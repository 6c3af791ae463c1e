#pragma once
#include "platform/core/ProcessState.h"

namespace tb::game {

// The phone's vibration as the arena uses it. This machine has no vibration motor, so a
// played preset is counted (tests read the count) and nothing else happens. Plays only
// while the settings' vibration switch is on.
class ArenaHaptics {
public:
    static void MediumImpact();

    static inline int mediumImpacts = 0;
    TB_PROCESS_MEMBER(mediumImpacts);
};

}  // namespace tb::game
