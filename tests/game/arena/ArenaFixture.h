#pragma once
#include <functional>

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/flow/KelGameManager.h"
#include "game/flow/KelLevelSOManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameFixture.h"

namespace tb::game {

// The arena's pieces on a headless engine with the game's modules: the shipped fighter
// and enemy templates, a level manager as the enemies' roster and a state machine in
// play. One fixed step per frame.
class ArenaFixture : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        flow = GameObject::Create("GameManager")->AddComponent<KelGameManager>();
        flow->state = GameState::game;
        manager = GameObject::Create("LevelManager")->AddComponent<KelLevelSOManager>();
        Step();
        // The state machine has the first shipped level built at once; the tests place
        // their own pieces on an empty arena.
        for (int i = 0; i < manager->transform()->childCount(); ++i)
            Object::Destroy(manager->transform()->GetChild(i)->gameObject());
        manager->enemies.clear();
        Step();
        KelPlayerData::LevelStart();
    }

    KelPlayer* Fighter() {
        GameObject* go = Instantiate(Resources::Load<Prefab>("Arena/ArenaFighter"));
        EXPECT_NE(go, nullptr) << LastLine();
        return go ? go->GetComponent<KelPlayer>() : nullptr;
    }

    // An enemy at `at` in front of the fighter, listed with the manager, floating (no
    // gravity) so that only blows move it.
    EnemyScript* Enemy(Vector3 at, float health, int split) {
        GameObject* go = Instantiate(Resources::Load<Prefab>("CuteEnemy"));
        EXPECT_NE(go, nullptr) << LastLine();
        if (!go) return nullptr;
        auto* enemy = go->GetComponent<EnemyScript>();
        enemy->health = health;
        enemy->split = split;
        go->GetComponent<Rigidbody>()->useGravity = false;
        enemy->Init(at);
        manager->AddEnemy(enemy);
        Step();
        return enemy;
    }

    std::string LastLine() const { return log.lines().empty() ? "" : log.lines().back().text; }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine->Frame(Time::fixedDeltaTime());
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Time::fixedDeltaTime()) + 1); }
    bool StepUntil(const std::function<bool()>& condition, int maxSteps = 600) {
        for (int i = 0; i < maxSteps; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    KelGameManager* flow = nullptr;
    KelLevelSOManager* manager = nullptr;
};

}  // namespace tb::game
