#pragma once
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// The list of level templates in play order, as resource paths under "Levels/Prefabs/".
class LevelData : public ScriptableObject {
public:
    std::vector<std::string> assetsPath;
    const std::vector<std::string>& LevelsPath() const { return assetsPath; }

    static void Reflect(TypeBuilder<LevelData>& t) { t.Field("assetsPath", &LevelData::assetsPath); }
};

}  // namespace tb::game
