#pragma once
#include <string>

namespace tb::game {

// Statistics of one level, kept with the progress types.
struct LevelStats {
    int level_id = 0;
    int unlocked = 0;
    int solved = 0;
    int solution_unlocked = 0;
    int p1 = 0;
    int p2 = 0;
    int p3 = 0;
    int time_spent = 0;
    int restarts = 0;
    int solved_times = 0;
    int stars = 0;
    int uploaded = 0;

    // "[Level: Id=<level_id>, unlocked=<unlocked> solved=<solved> ]"
    std::string ToString() const;
};

}  // namespace tb::game
