#pragma once

namespace tb::game {

// "towerbird --post URL name=value ...": sends one checksummed post headless (the
// shared secret as the game reads it), prints the reply, or the failure, and exits
// non-zero on failure. For trying a web service by hand; the game posts nothing itself.
class PostCommand {
public:
    static bool Requested(int argc, const char* const* argv);
    static int Run(int argc, const char* const* argv);
};

}  // namespace tb::game
