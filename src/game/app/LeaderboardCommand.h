#pragma once

namespace tb::game {

// "towerbird --leaderboard FROM TO [--data-dir DIR] [--assets DIR]", for people tuning
// the board: the slice the view would show for a score change from FROM to TO, read
// from the writable copy (made from the package when missing), printed in its text form.
class LeaderboardCommand {
public:
    static bool Asked(int argc, const char* const* argv);
    // The process exit code: 0, 1 when the database could not be read, 2 for a wrong
    // command line.
    static int Run(int argc, const char* const* argv);
};

}  // namespace tb::game
