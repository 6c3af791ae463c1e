// The level list (Levels/LevelData): read as the level manager reads it.
#include "FuzzSupport.h"
#include "game/core/LevelData.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)tb::fuzz::SharedEngine();
    tb::fuzz::WriteFile(tb::fuzz::Scratch() / "overlay" / "FuzzLevels.json", {data, size});
    tb::Resources::UnloadAll();
    if (const auto* list = tb::Resources::Load<tb::game::LevelData>("FuzzLevels"))
        for (const std::string& path : list->assetsPath) (void)path.size();
    return 0;
}
