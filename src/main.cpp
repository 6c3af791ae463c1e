/*
 * Passes the command line to RunTowerbird and returns its result as exit code.
 */
#include "game/app/GameLauncher.h"

int main(int argc, char** argv) { return tb::game::RunTowerbird(argc, argv); }
