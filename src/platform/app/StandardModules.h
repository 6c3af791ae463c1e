#pragma once

namespace tb {

class Engine;
struct LaunchOptions;

// Adds the engine modules a game runs with, in the order the frame needs them: the
// window and its events, physics, the user-interface events, animation, audio, drawing.
class StandardModules {
public:
    static void Install(Engine& engine);
    // With the window size and the like from the command line.
    static void Install(Engine& engine, const LaunchOptions& options);
};

}  // namespace tb
