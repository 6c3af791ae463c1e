/*
 * Ties the physics world to the engine: it loads the settings, builds the world from them, and
 * steps it before dispatching that step's contacts.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {
namespace {
// The module of the running engine; queries reach it on every call.
PhysicsModule* g_current = nullptr;
}  // namespace

PhysicsModule::PhysicsModule() {
    settings_.Load(Application::dataPath() / PhysicsSettings::kResourcePath);
    settings_.PublishLayerNames();
    // The world keeps a reference to settings_, so these are loaded first and must outlive it.
    world_ = std::make_unique<PhysicsWorld>(settings_);
    g_current = this;
}

PhysicsModule::~PhysicsModule() {
    world_.reset();
    // A newer module may have taken the place already; then it stays.
    if (g_current == this) g_current = nullptr;
}

PhysicsModule& PhysicsModule::AddTo(Engine& engine) {
    if (PhysicsModule* m = engine.module<PhysicsModule>()) return *m;
    return static_cast<PhysicsModule&>(*engine.AddModule(std::make_unique<PhysicsModule>()));
}

PhysicsModule* PhysicsModule::Require() {
    if (PhysicsModule* m = Find()) return m;
    Engine* engine = Engine::current();
    return engine ? &AddTo(*engine) : nullptr;
}

PhysicsModule* PhysicsModule::Find() {
    Engine* engine = Engine::current();
    // The engine is checked before g_current, so without a running engine the answer is null even
    // while a module still exists.
    if (!engine) return nullptr;
    if (g_current) return g_current;
    return engine->module<PhysicsModule>();
}

void PhysicsModule::FixedStep(float dt) {
    world_->Step(dt);
    // Bodies have their new poses by now, so callbacks see the scene after the step.
    world_->contacts().Dispatch();
}

void PhysicsModule::SceneUnloading(Scene&) { world_->Clear(); }

}  // namespace tb
