#pragma once
#include <string>
#include <vector>

namespace tb::game {

// The game's tuning values and level-name lists. Plain fields that any part may read;
// set once at start-up and never reset (a part may still overwrite one at run time).
class KelGameGlobals {
public:
    static float cameraShake;  // arena camera shake strength; 0 turns it off
    static float bgZoningInterval;
    static float coolDown;
    static float maxLives;  // lives at the start of a level
    static float deadSpeed;
    static float maxTurn;
    static bool flipTurn;
    static float turnTime;
    static float turnSpeedAim;
    static float turnSpeedFree;
    static float turnSpeedMid;
    static float moveDelay;
    static float moveTime;
    static float rushTime;
    static float attackDelay;
    static float attackTime;
    static float fallTime;
    static float fallDelay;
    static float bounceTime;
    static float dimmedAlpha;
    static bool stepMove;

    // Level names in play order, and those the random choice skips.
    static std::vector<std::string> allLevels;
    static std::vector<std::string> blackListedLevels;

    static bool creativesManagerOn;  // a player with no stored coins starts with 300000
    static bool showFPS;
    static float successRatioIncreaseOnWin;
    static float successRatioDecreaseOnFail;
    static bool notificationForReleasedStages;
};

}  // namespace tb::game
