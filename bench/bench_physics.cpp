// One fixed step of a tower level: 300 static bricks, 20 trigger volumes and the bird
// (a small sphere with continuous collision detection) flung at the tower again and
// again. "Engine" steps it through the physics module (transform sync, gravity, forces
// and drag, the Bullet step, write-back, gathering and dispatching callbacks);
// "Bullet" steps the same world built directly in Bullet with the same configuration
// and nothing of ours. The ratio of the two is our layer's cost (target at most 1.3).
// Then it counts the heap allocations of the engine's steps once warmed up (target 0).
#include <benchmark/benchmark.h>

#include "TimesReporter.h"
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Every heap allocation of the process passes here while counting (Bullet's included);
// the same allocator serves them.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
namespace {
bool g_countAllocations = false;
long g_allocations = 0;
}  // namespace
extern "C" void* malloc(size_t n) {
    g_allocations += g_countAllocations;
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t count, size_t n) {
    g_allocations += g_countAllocations;
    return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, size_t n) {
    g_allocations += g_countAllocations;
    return __libc_realloc(p, n);
}

namespace {

using namespace tb;

constexpr float kDt = 0.02f;
constexpr int kStepsPerFling = 50;
constexpr float kBirdRadius = 0.25f;
// Through the lowest pickup and into the tower's face.
const Vector3 kFlingFrom{0.2f, 2.1f, 9.0f};
const Vector3 kFlingVelocity{0.5f, 1.0f, -60.0f};

struct Box {
    Vector3 position;
    Quaternion rotation;
    Vector3 size;
};

// Four faces of 5 x 15 bricks (1 x 1 x 0.5), 3 units from the tower's axis.
std::vector<Box> TowerBricks() {
    std::vector<Box> bricks;
    for (int face = 0; face < 4; ++face) {
        const Quaternion turn = Quaternion::Euler(0.0f, 90.0f * static_cast<float>(face), 0.0f);
        for (int row = 0; row < 15; ++row)
            for (int column = 0; column < 5; ++column)
                bricks.push_back({turn * Vector3(static_cast<float>(column) - 2.0f, 0.5f + static_cast<float>(row), 3.0f),
                                  turn, {1.0f, 1.0f, 0.5f}});
    }
    return bricks;
}

// Twenty pickups in a rising ring around the tower.
std::vector<Box> Pickups() {
    std::vector<Box> pickups;
    for (int i = 0; i < 20; ++i) {
        const Quaternion turn = Quaternion::Euler(0.0f, 18.0f * static_cast<float>(i), 0.0f);
        pickups.push_back({turn * Vector3(0.0f, 2.0f + 0.5f * static_cast<float>(i), 5.0f), turn, {1, 1, 1}});
    }
    return pickups;
}

// Counts what the callbacks deliver, as the game's pickups and hazards would look.
class Counter : public Component {
public:
    void OnTriggerEnter(Collider*) override { ++events; }
    void OnTriggerExit(Collider*) override { ++events; }
    void OnCollisionEnter(const Collision& c) override { events += c.contactCount(); }
    int events = 0;
};

class EngineTower {
public:
    EngineTower() {
        Debug::SetConsoleEnabled(false);
        data_ = std::filesystem::temp_directory_path() / "tb-bench-physics";
        std::filesystem::create_directories(data_);
        EngineOptions o;
        o.headless = true;
        o.dataPath = data_;
        o.syncStoreWrites = false;
        engine_ = std::make_unique<Engine>(o);
        physics_ = &PhysicsModule::AddTo(*engine_);
        for (const Box& b : TowerBricks()) Add("Brick", b, false);
        for (const Box& b : Pickups()) counters_.push_back(Add("Pickup", b, true)->AddComponent<Counter>());
        GameObject* bird = GameObject::Create("Bird");
        bird->AddComponent<SphereCollider>()->setRadius(kBirdRadius);
        bird_ = bird->AddComponent<Rigidbody>();
        bird_->collisionDetectionMode = CollisionDetectionMode::Continuous;
        bird_->angularDrag = 0.0f;
        counters_.push_back(bird->AddComponent<Counter>());
        Fling();
    }
    ~EngineTower() {
        engine_.reset();
        std::filesystem::remove_all(data_);
    }

    void Step() {
        if (++steps_ % kStepsPerFling == 0) Fling();
        physics_->FixedStep(kDt);
    }
    Vector3 bird() const { return bird_->position(); }
    int callbacks() const {
        int n = 0;
        for (const Counter* c : counters_) n += c->events;
        return n;
    }

private:
    static GameObject* Add(const char* name, const Box& b, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(b.position, b.rotation);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(b.size);
        box->setIsTrigger(trigger);
        return go;
    }
    void Fling() {
        bird_->transform()->SetPositionAndRotation(kFlingFrom, Quaternion::identity());
        bird_->velocity = kFlingVelocity;
        bird_->angularVelocity = Vector3::zero();
    }

    std::filesystem::path data_;
    std::unique_ptr<Engine> engine_;
    PhysicsModule* physics_ = nullptr;
    Rigidbody* bird_ = nullptr;
    std::vector<Counter*> counters_;
    int steps_ = 0;
};

// The same world in Bullet alone, configured as the physics module configures its own.
class BulletTower {
public:
    BulletTower()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          birdShape_(kBirdRadius) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
        for (const Box& b : TowerBricks()) Add(b, false);
        for (const Box& b : Pickups()) Add(b, true);
        btVector3 inertia;
        birdShape_.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &birdShape_, inertia);
        info.m_friction = 0.7745967f;
        bird_ = std::make_unique<btRigidBody>(info);
        bird_->setCcdMotionThreshold(0.5f * kBirdRadius);
        bird_->setCcdSweptSphereRadius(0.9f * kBirdRadius);
        world_.addRigidBody(bird_.get());
        bird_->forceActivationState(DISABLE_DEACTIVATION);
        Fling();
    }
    ~BulletTower() {
        world_.removeRigidBody(bird_.get());
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    void Step() {
        if (++steps_ % kStepsPerFling == 0) Fling();
        world_.stepSimulation(kDt, 0, kDt);
    }

private:
    void Add(const Box& b, bool trigger) {
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes_.back().get());
        o->setWorldTransform(btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                                         btVector3(b.position.x, b.position.y, b.position.z)));
        o->setFriction(0.7745967f);
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(ISLAND_SLEEPING);
        // Bullet's own grouping of static objects: they never pair with each other.
        world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects_.push_back(std::move(o));
    }
    void Fling() {
        const btTransform start(btQuaternion::getIdentity(), btVector3(kFlingFrom.x, kFlingFrom.y, kFlingFrom.z));
        bird_->setWorldTransform(start);
        bird_->setInterpolationWorldTransform(start);
        bird_->setLinearVelocity(btVector3(kFlingVelocity.x, kFlingVelocity.y, kFlingVelocity.z));
        bird_->setAngularVelocity(btVector3(0, 0, 0));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btSphereShape birdShape_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unique_ptr<btRigidBody> bird_;
    int steps_ = 0;
};

void BM_FixedStep_Engine(benchmark::State& state) {
    EngineTower tower;
    for (auto _ : state) tower.Step();
    benchmark::DoNotOptimize(tower.bird());
    // Trigger entries and exits and contact points delivered, to show the dispatch works.
    state.counters["callbacks"] = benchmark::Counter(tower.callbacks(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixedStep_Engine);

void BM_FixedStep_Bullet(benchmark::State& state) {
    BulletTower tower;
    for (auto _ : state) tower.Step();
}
BENCHMARK(BM_FixedStep_Bullet);

// Heap allocations of `steps` engine steps after a warm-up that grows every buffer.
long AllocationsPerSteps(int steps) {
    EngineTower tower;
    for (int i = 0; i < 2000; ++i) tower.Step();
    g_allocations = 0;
    g_countAllocations = true;
    for (int i = 0; i < steps; ++i) tower.Step();
    g_countAllocations = false;
    return g_allocations;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tb::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("BM_FixedStep_Engine"), bullet = reporter.time("BM_FixedStep_Bullet");
    if (ours > 0 && bullet > 0)
        std::printf("fixed step, engine / Bullet alone: %.3f (target at most 1.3)\n", ours / bullet);
    std::printf("heap allocations in 10000 engine steps after warm-up: %ld (target 0)\n", AllocationsPerSteps(10000));
    benchmark::Shutdown();
    return 0;
}
