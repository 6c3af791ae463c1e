/*
 * Returns the unsaved session state to its starting values in one call.
 */
#include "game/core/ProcessState.h"

#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "platform/services/PublisherSdk.h"

namespace tb::game {

void ProcessState::Reset() {
    PublisherSdk::Api().Reset();
    // This setter and the next raise their change events, so listeners run before the counters
    // below are cleared.
    KelPlayerData::setLives(0);
    KelPlayerData::setCollectedCoins(0);
    KelPlayerData::setBadGuysKilled(0);
    KelPlayerData::levelRetries = 0;
    KelPlayerData::lastRestartLevel = 0;
    KelPlayerData::levelStartTime = 0;
    KelRandom::ResetState();
}

}  // namespace tb::game
