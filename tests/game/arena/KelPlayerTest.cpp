/*
 * Drives the fighter through Attack and Hit and checks the animator's triggers, the lives, the
 * state and the turn. A hit starts a reaction of about two seconds that shields the fighter, and
 * the turn begins only after it, so these tests depend on how many steps run between calls.
 */
#include "ArenaFixture.h"
#include "game/core/KelGameGlobals.h"

namespace tb::game {
namespace {

using ArenaFighter = ArenaFixture;

TEST_F(ArenaFighter, TwoAttacksFromTheRightHandStrikeLeftThenRight) {
    KelPlayer* fighter = Fighter();
    ASSERT_NE(fighter, nullptr);
    Animator* animator = fighter->animator.get();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(fighter->hand, 1);
    fighter->Attack();
    EXPECT_TRUE(animator->GetBool("AttackL"));
    EXPECT_FALSE(animator->GetBool("AttackR"));
    EXPECT_EQ(fighter->state, KelPlayer::PlayerState::attack);
    // No frame runs between the attacks, so the trigger is cleared by hand; the last check then
    // shows that the second attack did not set it again.
    animator->ResetTrigger("AttackL");
    fighter->Attack();
    EXPECT_TRUE(animator->GetBool("AttackR"));
    EXPECT_FALSE(animator->GetBool("AttackL"));
}

TEST_F(ArenaFighter, AHitDuringTheHitReactionCostsNothing) {
    KelPlayer* fighter = Fighter();
    EnemyScript* enemy = Enemy({3.5f, 0, 5}, 1, 0);
    Step();
    const float lives = KelPlayerData::lives();
    fighter->Hit({}, enemy);
    EXPECT_FLOAT_EQ(KelPlayerData::lives(), lives - 0.5f);
    EXPECT_EQ(log.Count("Hit!"), 1);
    // The second blow lands 1.9 seconds into the reaction and is ignored; 0.2 more passes its end,
    // so the third costs another 0.5.
    StepSeconds(1.9f);
    fighter->Hit({}, enemy);
    EXPECT_FLOAT_EQ(KelPlayerData::lives(), lives - 0.5f) << "still reeling";
    StepSeconds(0.2f);
    EXPECT_EQ(fighter->state, KelPlayer::PlayerState::idle);
    fighter->Hit({}, enemy);
    EXPECT_FLOAT_EQ(KelPlayerData::lives(), lives - 1.0f);
}

TEST_F(ArenaFighter, TheLastLivesLostEndTheGameAndTheFighterFalls) {
    KelPlayer* fighter = Fighter();
    EnemyScript* enemy = Enemy({3.5f, 0, 5}, 1, 0);
    // Lives equal to one blow, 0.5 - 0.5 = 0, make a single hit fatal; the assertion below guards
    // that sum.
    KelPlayerData::setLives(0.5f);
    ASSERT_FLOAT_EQ(enemy->attackPower, 0.5f);
    fighter->Hit({}, enemy);
    EXPECT_EQ(fighter->state, KelPlayer::PlayerState::dead);
    EXPECT_EQ(flow->state, GameState::gameover);
    EXPECT_TRUE(fighter->animator->GetBool("Dead"));
    fighter->Hit({}, enemy);
    EXPECT_EQ(log.Count("Hit!"), 1) << "a dead fighter takes no more hits";
}

TEST_F(ArenaFighter, TheTurnEasesToTheOtherSideInTurnTime) {
    KelPlayer* fighter = Fighter();
    EnemyScript* enemy = Enemy({3.5f, 0, 5}, 1, 0);
    Step();
    // Set before the blow, so that both values are in place when the reaction ends and the turn
    // starts.
    KelGameGlobals::flipTurn = true;
    KelGameGlobals::turnTime = 0.5f;
    const float from = fighter->turn;
    fighter->Hit({}, enemy);
    StepSeconds(2.0f);  // the reaction, then the turn starts
    // With a turnTime of 0.5 this waits 0.55 seconds, enough for the turn to land on its end value
    // and not just near it.
    StepSeconds(KelGameGlobals::turnTime + 0.05f);
    EXPECT_FLOAT_EQ(fighter->turn, -from) << "hand and side flipped";
}

}  // namespace
}  // namespace tb::game
