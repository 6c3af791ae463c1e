// One headless frame of an arena fight: the fighter and 30 cute enemies from the shipped
// templates walking at it on a floor, with their animators, heading blends and strikes,
// through the whole engine ("Arena"); and the Bullet step of the same bodies built
// directly in Bullet with nothing of ours ("Bullet"). One physics step per frame, so the
// ratio is everything a frame of the arena costs beyond the physics it needs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "TimesReporter.h"
#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/flow/KelGameManager.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace tb;

// Two fixtures play the same fight and are timed by one benchmark each. Both place their enemies
// through Cell, advance by the engine's fixed time step and put the enemies back every 300 steps,
// so the timing does not settle on a crowd that has already arrived. EngineArena leaves the
// walking to the game's components, while BulletArena sets the velocities itself before it steps
// its world. A change to the grid, the floor or the restart period has to reach both, or the ratio
// compares different scenes.
constexpr int kColumns = 6;
constexpr int kRows = 5;
// The fighter's place in its template: beyond the last row, facing the grid.
const Vector3 kFighterAt{3.5f, 0.0f, 8.0f};

// Cells lie one unit apart, from (1, 0, 1) to (6, 0, 5). The fighter's x of 3.5 is the middle of
// the columns, and its z of 8 is three units past the last row.
Vector3 Cell(int c, int r) { return {static_cast<float>(c) + 1.0f, 0.0f, static_cast<float>(r) + 1.0f}; }

class EngineArena {
public:
    EngineArena() {
        Debug::SetConsoleEnabled(false);
        data_ = std::filesystem::temp_directory_path() / "tb-bench-arena";
        std::filesystem::create_directories(data_);
        EngineOptions o;
        o.headless = true;
        o.dataPath = data_;
        o.syncStoreWrites = false;
        engine_ = std::make_unique<Engine>(o);
        StandardModules::Install(*engine_);
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height Cell gives.
        floor->transform()->setPosition({3.5f, -0.5f, 4.0f});
        floor->AddComponent<BoxCollider>()->setSize({40.0f, 1.0f, 40.0f});
        auto* flow = GameObject::Create("GameManager")->AddComponent<game::KelGameManager>();
        flow->state = game::GameState::game;
        Instantiate(Resources::Load<Prefab>("Arena/ArenaFighter"));
        const Prefab* enemy = Resources::Load<Prefab>("CuteEnemy");
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (GameObject* go = Instantiate(enemy)) enemies_.push_back(go->GetComponent<game::EnemyScript>());
        Restart();
    }
    ~EngineArena() {
        // Reset by hand because members are destroyed only after this body has run; the engine
        // would otherwise outlive its data directory.
        engine_.reset();
        std::filesystem::remove_all(data_);
    }
    // Every enemy back on its cell and walking; the fighter takes no lives.
    void Restart() {
        for (size_t i = 0; i < enemies_.size(); ++i) {
            game::EnemyScript* e = enemies_[i];
            // Undoes the order of the constructor's loops, rows within columns: enemy 7 gets
            // column 1 and row 2, which is (2, 0, 3).
            e->Init(Cell(static_cast<int>(i) / kRows, static_cast<int>(i) % kRows));
            e->state = game::EnemyScript::EnemyState::walking;
            // Clears the speed left from the last round, which would otherwise carry over to the
            // new place.
            if (Rigidbody* rb = e->GetComponent<Rigidbody>()) rb->velocity = Vector3::zero();
        }
        game::KelPlayerData::setLives(1e9f);
    }
    void Frame() {
        // Counts before testing, so the first restart comes at call 300; the constructor has
        // already done the one for the start.
        if (++frames_ % 300 == 0) Restart();
        engine_->Frame(Time::fixedDeltaTime());
    }
    Vector3 first() const { return enemies_.front()->transform()->position(); }

private:
    std::filesystem::path data_;
    std::unique_ptr<Engine> engine_;
    std::vector<game::EnemyScript*> enemies_;
    int frames_ = 0;
};

// The same bodies in Bullet alone: a static floor, the fighter's kinematic capsule and 30
// dynamic capsules with rotation locked, each pushed at the fighter every step.
class BulletArena {
public:
    // Bullet takes half extents for a box, so this floor is 40 by 1 by 40 like the engine's. A
    // capsule takes its radius and the height without the caps: the fighter is 0.7 + 2 * 0.35 =
    // 1.4 tall and the enemy 0.2 + 2 * 0.3 = 0.8, hence the centre heights of 0.7 and 0.4 used
    // below.
    BulletArena()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          floorShape_(btVector3(20.0f, 0.5f, 20.0f)),
          fighterShape_(0.35f, 0.7f),
          enemyShape_(0.3f, 0.2f) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        // Sorts the overlapping pairs, so that contacts are handled in a repeatable order; the
        // sort is part of the measured step.
        world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(3.5f, -0.5f, 4.0f)));
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btRigidBody::btRigidBodyConstructionInfo fighterInfo(0.0f, nullptr, &fighterShape_);
        fighter_ = std::make_unique<btRigidBody>(fighterInfo);
        fighter_->setCollisionFlags(fighter_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        fighter_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kFighterAt.x, 0.7f, kFighterAt.z)));
        fighter_->forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(fighter_.get());
        btVector3 inertia;
        enemyShape_.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kColumns * kRows; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &enemyShape_, inertia);
            info.m_linearDamping = 0.0f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(btVector3(0, 0, 0));
            // Bodies that come to rest near the fighter would otherwise fall asleep and make the
            // step cheaper.
            body->forceActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get());
            enemies_.push_back(std::move(body));
        }
        Restart();
    }
    // The world holds plain pointers to bodies that are destroyed before it, so they are taken out
    // first.
    ~BulletArena() {
        for (auto& e : enemies_) world_.removeRigidBody(e.get());
        world_.removeRigidBody(fighter_.get());
        world_.removeCollisionObject(&floor_);
    }
    void Restart() {
        for (size_t i = 0; i < enemies_.size(); ++i) {
            const Vector3 at = Cell(static_cast<int>(i) / kRows, static_cast<int>(i) % kRows);
            const btTransform start(btQuaternion::getIdentity(), btVector3(at.x, 0.4f, at.z));
            enemies_[i]->setWorldTransform(start);
            // Bullet keeps this second transform apart from the first; without this line it would
            // stay at the old place.
            enemies_[i]->setInterpolationWorldTransform(start);
            enemies_[i]->setLinearVelocity(btVector3(0, 0, 0));
        }
    }
    void Step() {
        if (++steps_ % 300 == 0) Restart();
        const float dt = Time::fixedDeltaTime();
        for (auto& e : enemies_) {
            btVector3 to = btVector3(kFighterAt.x, 0.0f, kFighterAt.z) - e->getWorldTransform().getOrigin();
            to.setY(0.0f);
            // Within one unit of the fighter the enemy stops, which also keeps normalized() away
            // from a zero vector. From the cell (1, 0, 1) the way is (2.5, 0, 7), about 7.43 long,
            // and the velocity about (0.40, 0, 1.13).
            const btVector3 v = to.length() > 1.0f ? to.normalized() * 1.2f : btVector3(0, 0, 0);
            // The vertical speed is kept, so gravity and the floor still decide it.
            e->setLinearVelocity(btVector3(v.x(), e->getLinearVelocity().y(), v.z()));
        }
        // With no substeps allowed, Bullet takes exactly one step of dt and carries no remainder
        // over to the next call.
        world_.stepSimulation(dt, 0, dt);
    }
    btVector3 first() const { return enemies_.front()->getWorldTransform().getOrigin(); }

private:
    // Declared in the order of their dependencies: the dispatcher points to the configuration, and
    // the world to all four members above it. Destruction runs in reverse, so the world goes
    // before them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape floorShape_;
    btCapsuleShape fighterShape_;
    btCapsuleShape enemyShape_;
    btCollisionObject floor_;
    std::unique_ptr<btRigidBody> fighter_;
    std::vector<std::unique_ptr<btRigidBody>> enemies_;
    int steps_ = 0;
};

void BM_ArenaFrame_Engine(benchmark::State& state) {
    EngineArena arena;
    for (auto _ : state) arena.Frame();
    // Using a position after the loop keeps the simulated result from counting as unused.
    benchmark::DoNotOptimize(arena.first());
}
BENCHMARK(BM_ArenaFrame_Engine);

void BM_ArenaFrame_Bullet(benchmark::State& state) {
    BulletArena arena;
    for (auto _ : state) arena.Step();
    benchmark::DoNotOptimize(arena.first());
}
BENCHMARK(BM_ArenaFrame_Bullet);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped flag ends the program here, before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tb::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("BM_ArenaFrame_Engine"), bullet = reporter.time("BM_ArenaFrame_Bullet");
    // Printed only when both benchmarks ran: 300 against 100 gives 3.00.
    if (ours > 0 && bullet > 0) std::printf("arena frame with 30 enemies, engine / Bullet step alone: %.2f\n", ours / bullet);
    benchmark::Shutdown();
    return 0;
}
