# Read by CTest after the test programs' own lists of tests (see tests/CMakeLists.txt).
# The X mouse plays the earlier climber in real time: its taps must meet the bird at the
# top of each flight, and on a two-core machine shared with other tests the window draws
# about ten frames a second, too few for a tap to land where a player's would.
set_tests_properties("WindowRun.TheMouseWinsTheArenaAndTheEarlierClimberInTheWindow" PROPERTIES RUN_SERIAL TRUE)
