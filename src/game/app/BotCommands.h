#pragma once

namespace tb {
struct LaunchOptions;
}

namespace tb::game {

// "--bot N [--out FILE]": searches level N for a win and writes its replay (by default
// to Replays/LevelN.replay under the assets folder).
int RunBotCommand(const LaunchOptions& options);

// "--autoplay N [--level L]" headless: plays N levels from L (or 1) with their committed
// replays, or the bot where a replay no longer wins, and prints a line per level.
int RunAutoplayCommand(const LaunchOptions& options);

}  // namespace tb::game
