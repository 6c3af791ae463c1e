/*
 * Registers LevelData as an asset type; Reflect describes its one field.
 */
#include "game/core/LevelData.h"

namespace tb::game {
TB_REGISTER_ASSET(LevelData);
}
