/*
 * Gives the shared tuning values their storage and starting values, each paired with a
 * TB_PROCESS_STATE line that names the same member. The numbers and flags are constants, in place
 * before any code runs. The two level lists are built during static initialisation, so another
 * file's static initialiser could still find them empty.
 */
#include "game/core/KelGameGlobals.h"

#include "platform/core/ProcessState.h"

namespace tb::game {

float KelGameGlobals::cameraShake = 0.5f;
TB_PROCESS_STATE(KelGameGlobals::cameraShake);
float KelGameGlobals::bgZoningInterval = 5.0f;
TB_PROCESS_STATE(KelGameGlobals::bgZoningInterval);
float KelGameGlobals::coolDown = 0.5f;
TB_PROCESS_STATE(KelGameGlobals::coolDown);
// Held as a float although it is a count, so keep it a whole number.
float KelGameGlobals::maxLives = 3.0f;
TB_PROCESS_STATE(KelGameGlobals::maxLives);
float KelGameGlobals::deadSpeed = 10.0f;
TB_PROCESS_STATE(KelGameGlobals::deadSpeed);
float KelGameGlobals::maxTurn = 3.0f;
TB_PROCESS_STATE(KelGameGlobals::maxTurn);
bool KelGameGlobals::flipTurn = false;
TB_PROCESS_STATE(KelGameGlobals::flipTurn);
float KelGameGlobals::turnTime = 0.0f;
TB_PROCESS_STATE(KelGameGlobals::turnTime);
float KelGameGlobals::turnSpeedAim = 0.5f;
TB_PROCESS_STATE(KelGameGlobals::turnSpeedAim);
float KelGameGlobals::turnSpeedFree = 1.0f;
TB_PROCESS_STATE(KelGameGlobals::turnSpeedFree);
// Midway between turnSpeedAim (0.5) and turnSpeedFree (1.0), but written out rather than computed:
// changing either of those does not move it.
float KelGameGlobals::turnSpeedMid = 0.75f;
TB_PROCESS_STATE(KelGameGlobals::turnSpeedMid);
float KelGameGlobals::moveDelay = 0.25f;
TB_PROCESS_STATE(KelGameGlobals::moveDelay);
float KelGameGlobals::moveTime = 0.25f;
TB_PROCESS_STATE(KelGameGlobals::moveTime);
float KelGameGlobals::rushTime = 2.0f;
TB_PROCESS_STATE(KelGameGlobals::rushTime);
// Equal to moveDelay, as attackTime is to moveTime, but stored separately, so tuning one pair
// leaves the other alone.
float KelGameGlobals::attackDelay = 0.25f;
TB_PROCESS_STATE(KelGameGlobals::attackDelay);
float KelGameGlobals::attackTime = 0.25f;
TB_PROCESS_STATE(KelGameGlobals::attackTime);
float KelGameGlobals::fallTime = 0.035f;
TB_PROCESS_STATE(KelGameGlobals::fallTime);
float KelGameGlobals::fallDelay = 0.5f;
TB_PROCESS_STATE(KelGameGlobals::fallDelay);
float KelGameGlobals::bounceTime = 0.15f;
TB_PROCESS_STATE(KelGameGlobals::bounceTime);
float KelGameGlobals::dimmedAlpha = 0.8f;
TB_PROCESS_STATE(KelGameGlobals::dimmedAlpha);
bool KelGameGlobals::stepMove = true;
TB_PROCESS_STATE(KelGameGlobals::stepMove);

// Kept in numeric order by hand; sorting the strings would put "Level10" straight after "Level1".
std::vector<std::string> KelGameGlobals::allLevels = {"Level1", "Level2", "Level3", "Level4", "Level5",
                                                      "Level6", "Level7", "Level8", "Level9", "Level10"};
TB_PROCESS_STATE(KelGameGlobals::allLevels);
// Names must match allLevels exactly, including case. Level1 stands in both lists, so it keeps its
// place in the play order.
std::vector<std::string> KelGameGlobals::blackListedLevels = {"Level1"};
TB_PROCESS_STATE(KelGameGlobals::blackListedLevels);

bool KelGameGlobals::creativesManagerOn = false;
TB_PROCESS_STATE(KelGameGlobals::creativesManagerOn);
bool KelGameGlobals::showFPS = false;
TB_PROCESS_STATE(KelGameGlobals::showFPS);
float KelGameGlobals::successRatioIncreaseOnWin = 0.13f;
TB_PROCESS_STATE(KelGameGlobals::successRatioIncreaseOnWin);
// Slightly larger than the step for a win: one of each gives 0.13 − 0.14 = −0.01, not zero.
float KelGameGlobals::successRatioDecreaseOnFail = 0.14f;
TB_PROCESS_STATE(KelGameGlobals::successRatioDecreaseOnFail);
bool KelGameGlobals::notificationForReleasedStages = false;
TB_PROCESS_STATE(KelGameGlobals::notificationForReleasedStages);

}  // namespace tb::game
