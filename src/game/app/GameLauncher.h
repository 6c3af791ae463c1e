#pragma once

namespace tb::game {

// Starts Towerbird from the command line: engine, modules, the stored level a tester
// asked for, the loader scene, and the run loop. Returns the process exit code.
int RunTowerbird(int argc, const char* const* argv);

}  // namespace tb::game
