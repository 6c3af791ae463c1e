#pragma once
#include <memory>

#include "platform/core/EngineModule.h"
#include "platform/physics/PhysicsSettings.h"

namespace tb {

class Engine;
class PhysicsWorld;

// The physics world's place in the engine's frame: one Bullet step per fixed step,
// after every FixedUpdate of that step, then the trigger and contact callbacks of that
// step. The scene's unloading drops everything.
//
// The application adds it at start-up with AddTo, before any template names a layer:
// the layer names come from the project settings it reads. Where nobody did (tests,
// tools), the first collider or rigid body to be enabled adds it.
class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    // The engine's physics, added now if it has none.
    static PhysicsModule& AddTo(Engine& engine);
    // The same for the running engine (null without one).
    static PhysicsModule* Require();
    // The running engine's physics, or null.
    static PhysicsModule* Find();

    const char* name() const override { return "physics"; }
    void FixedStep(float dt) override;
    void SceneUnloading(Scene& scene) override;

    PhysicsWorld& world() { return *world_; }
    PhysicsSettings& settings() { return settings_; }

private:
    PhysicsSettings settings_;
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace tb
