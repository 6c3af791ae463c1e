// Templates (levels, parts, the bird, interface screens): read, checked and built into
// the running scene, as Resources::Load and Instantiate do for the game.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tb::Engine& engine = tb::fuzz::SharedEngine();
    tb::fuzz::WriteFile(tb::fuzz::Scratch() / "overlay" / "Fuzz.json", {data, size});
    tb::Resources::UnloadAll();
    if (const tb::Prefab* prefab = tb::Resources::Load<tb::Prefab>("Fuzz")) {
        (void)tb::ValidatePrefab(prefab);
        tb::Instantiate(prefab);
    }
    engine.ResetScene();
    return 0;
}
