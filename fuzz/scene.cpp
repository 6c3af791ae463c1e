// Scene files: loaded whole, as the engine loads a scene (every Awake runs).
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tb::Engine& engine = tb::fuzz::SharedEngine();
    tb::fuzz::WriteFile(tb::fuzz::Scratch() / "overlay" / "FuzzScene.json", {data, size});
    tb::Resources::UnloadAll();
    engine.LoadSceneFile("FuzzScene");
    engine.ResetScene();
    return 0;
}
