#include "game/core/KelGameGlobals.h"

namespace tb::game {

float KelGameGlobals::cameraShake = 0.5f;
float KelGameGlobals::bgZoningInterval = 5.0f;
float KelGameGlobals::coolDown = 0.5f;
float KelGameGlobals::maxLives = 3.0f;
float KelGameGlobals::deadSpeed = 10.0f;
float KelGameGlobals::maxTurn = 3.0f;
bool KelGameGlobals::flipTurn = false;
float KelGameGlobals::turnTime = 0.0f;
float KelGameGlobals::turnSpeedAim = 0.5f;
float KelGameGlobals::turnSpeedFree = 1.0f;
float KelGameGlobals::turnSpeedMid = 0.75f;
float KelGameGlobals::moveDelay = 0.25f;
float KelGameGlobals::moveTime = 0.25f;
float KelGameGlobals::rushTime = 2.0f;
float KelGameGlobals::attackDelay = 0.25f;
float KelGameGlobals::attackTime = 0.25f;
float KelGameGlobals::fallTime = 0.035f;
float KelGameGlobals::fallDelay = 0.5f;
float KelGameGlobals::bounceTime = 0.15f;
float KelGameGlobals::dimmedAlpha = 0.8f;
bool KelGameGlobals::stepMove = true;

std::vector<std::string> KelGameGlobals::allLevels = {"Level1", "Level2", "Level3", "Level4", "Level5",
                                                      "Level6", "Level7", "Level8", "Level9", "Level10"};
std::vector<std::string> KelGameGlobals::blackListedLevels = {"Level1"};

bool KelGameGlobals::creativesManagerOn = false;
bool KelGameGlobals::showFPS = false;
float KelGameGlobals::successRatioIncreaseOnWin = 0.13f;
float KelGameGlobals::successRatioDecreaseOnFail = 0.14f;
bool KelGameGlobals::notificationForReleasedStages = false;

}  // namespace tb::game
