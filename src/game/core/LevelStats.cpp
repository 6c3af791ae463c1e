/*
 * Formats a level's statistics as one line of text from its id, unlocked and solved values.
 */
#include "game/core/LevelStats.h"

namespace tb::game {

std::string LevelStats::ToString() const {
    return "[Level: Id=" + std::to_string(level_id) + ", unlocked=" + std::to_string(unlocked) +
           " solved=" + std::to_string(solved) + " ]";
}

}  // namespace tb::game
