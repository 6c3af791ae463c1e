/*
 * Puts one or two enemies before a fighter, calls Hit or DidAttack on them directly, and reads the
 * outcome from three shared places: the manager's roster, the flow's state and the player's coins
 * and lives. Each test makes its fighter before its enemies and then steps the engine where an
 * effect needs time to show. The roster ties the tests together: a split refills it so play goes
 * on, while the death of the last listed enemy completes the level.
 */
#include <algorithm>

#include "ArenaFixture.h"
#include "platform/core/Scene.h"

namespace tb::game {
namespace {

using Enemies = ArenaFixture;

// Keeps the roster's order and drops entries that are not an EnemyScript. The pointers are
// borrowed, so they are good only while the enemies live.
std::vector<EnemyScript*> Listed(const KelLevelSOManager* manager) {
    std::vector<EnemyScript*> out;
    for (const auto& e : manager->enemies)
        if (auto* enemy = dynamic_cast<EnemyScript*>(e.get())) out.push_back(enemy);
    return out;
}

TEST_F(Enemies, AStrongEnemySplitsIntoCopiesSharingItsHealthAndPower) {
    struct Case {
        float health;
        int split;
        float copyHealth, scaleFactor;
    };
    // The copies share the health held before the blow: 3 split in two gives 1.5 each, not (3 - 1)
    // / 2 = 1. Both scale factors equal 2 / split, so a pair keeps the parent's size and three
    // copies shrink to two thirds.
    for (const Case c : {Case{3, 2, 1.5f, 1.0f}, Case{3, 3, 1.0f, 2.0f / 3.0f}}) {
        SCOPED_TRACE(c.split);
        SetUp();  // a fresh engine and scene for each case
        Fighter();
        EnemyScript* parent = Enemy({3.5f, 0, 5}, c.health, c.split);
        const Vector3 scale = parent->transform()->localScale();
        const float power = parent->attackPower;
        parent->Hit(parent->transform()->position(), 1.0f);
        EXPECT_EQ(parent->state, EnemyScript::EnemyState::dead);
        EXPECT_FALSE(parent->gameObject()->activeSelf());
        const auto copies = Listed(manager);
        ASSERT_EQ(copies.size(), static_cast<size_t>(c.split)) << "the parent left the roster, its copies joined";
        EXPECT_EQ(std::count(copies.begin(), copies.end(), parent), 0);
        // The wait must also end before the copies stop reeling, as they are still expected in the
        // hit state below.
        StepSeconds(0.3f);  // the copies grow back to their full size
        for (EnemyScript* copy : copies) {
            EXPECT_FLOAT_EQ(copy->health, c.copyHealth);
            EXPECT_FLOAT_EQ(copy->attackPower, power / static_cast<float>(c.split));
            EXPECT_NEAR(copy->transform()->localScale().x, scale.x * c.scaleFactor, 1e-5f);
            EXPECT_EQ(copy->state, EnemyScript::EnemyState::hit);
        }
        EXPECT_EQ(flow->state, GameState::game);
    }
}

TEST_F(Enemies, AWeakEnemyNeverSplitsAndDiesForOneCoin) {
    Fighter();
    // The split count is 2 here, so it is the low health that rules out a split.
    EnemyScript* enemy = Enemy({3.5f, 0, 5}, 1, 2);
    const int coins = KelPlayerData::collectedCoins();
    const int balance = KelPlayerData::coins();
    enemy->Hit(enemy->transform()->position(), 1.0f);
    Step();
    EXPECT_EQ(enemy->state, EnemyScript::EnemyState::dead);
    EXPECT_EQ(KelPlayerData::collectedCoins(), coins + 1);
    EXPECT_TRUE(manager->enemies.empty());
    EXPECT_EQ(flow->state, GameState::levelCompleted) << "the last enemy died";
    EXPECT_EQ(KelPlayerData::coins(), balance + coins + 1) << "its coin is banked with the others";
}

TEST_F(Enemies, ADeadEnemyIgnoresBlows) {
    Fighter();
    EnemyScript* enemy = Enemy({3.5f, 0, 5}, 1, 0);
    Enemy({5.0f, 0, 5}, 1, 0);  // keeps the level going
    enemy->Hit(enemy->transform()->position(), 1.0f);
    Step();
    const int coins = KelPlayerData::collectedCoins();
    // Taken after the fatal blow, so the second one is measured against whatever health death
    // left.
    const float health = enemy->health;
    enemy->Hit(enemy->transform()->position(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(enemy->health, health);
    EXPECT_EQ(KelPlayerData::collectedCoins(), coins);
}

TEST_F(Enemies, AHurtEnemyReelsThenWalksOn) {
    Fighter();
    EnemyScript* enemy = Enemy({3.5f, 0, 5}, 2, 0);
    enemy->Hit(enemy->transform()->position(), 1.0f);
    EXPECT_FLOAT_EQ(enemy->health, 1.0f);
    EXPECT_EQ(enemy->state, EnemyScript::EnemyState::hit);
    EXPECT_LT(enemy->GetComponent<Rigidbody>()->velocity.z, 0.0f) << "knocked away from the fighter";
    StepSeconds(2.05f);
    EXPECT_EQ(enemy->state, EnemyScript::EnemyState::walking);
}

TEST_F(Enemies, TheStrikeReachesAFighterInFrontOnly) {
    KelPlayer* fighter = Fighter();
    Step();
    const float lives = KelPlayerData::lives();
    EnemyScript* far = Enemy({3.5f, 0, 4}, 1, 0);
    far->lookAngle = 0.0f;
    Step();
    far->DidAttack();
    EXPECT_FLOAT_EQ(KelPlayerData::lives(), lives);
    // At lookAngle 0 an enemy faces +z, so standing 0.7 short of the fighter on z puts the fighter
    // straight ahead and close.
    const Vector3 at = fighter->transform()->position() + Vector3{0, 0, -0.7f};
    EnemyScript* near = Enemy(at, 1, 0);
    near->lookAngle = 0.0f;  // facing the fighter
    Step();
    near->DidAttack();
    EXPECT_FLOAT_EQ(KelPlayerData::lives(), lives - near->attackPower);
}

}  // namespace
}  // namespace tb::game
