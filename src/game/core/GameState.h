#pragma once
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"

namespace tb::game {

// The game's top-level state; KelGameManager owns it.
enum class GameState : int { mainMenu = 0, settings = 1, game = 2, gameover = 3, levelCompleted = 4 };

// The game-wide flow events: no arguments, raised synchronously in subscription order.
using GameEvent = Event<>;

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::GameState, "mainMenu", "settings", "game", "gameover", "levelCompleted");
