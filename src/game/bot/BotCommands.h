#pragma once

namespace tb {
struct LaunchOptions;
}

namespace tb::game {

// "--bot N [--out FILE]": searches level N for a win and writes its replay (by default
// to Replays/LevelN.replay under the assets folder).
int RunBotCommand(const LaunchOptions& options);

}  // namespace tb::game
