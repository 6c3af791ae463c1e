#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <string>
#include <vector>

#include "game/arena/DamageOverlay.h"
#include "game/arena/DamageScript.h"
#include "game/arena/EnemyScript.h"
#include "game/arena/EnemySkin.h"
#include "game/arena/KelPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/flow/KelGameManager.h"
#include "game/flow/KelLevelSOManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

// The arena's fighter and cute enemy from the shipped templates on a patch of grass,
// with a camera, a sun and the state machine in play, drawn headless: how they look
// in each of their animations, and the pictures that tell a player what is going on
// (the attack marker, the health bar, the burst, the melt).
class ArenaLook : public test::GameFixture {
protected:
    static constexpr Vector3 kFighterAt{0.0f, 0.0f, 3.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        world = Instantiate(MakePrefab(R"({"name": "World", "children": [
          {"name": "Main Camera", "tag": "MainCamera",
           "components": [{"type": "Camera", "clearFlags": "Gradient", "gradientTop": "#5FA8F0",
                           "gradientBottom": "#FCE4C0", "fieldOfView": 40}]},
          {"name": "Sun", "rotation": [50, 35, 0],
           "components": [{"type": "Light", "lightType": "Directional", "shadows": "Hard"}]},
          {"name": "Floor", "position": [0, -0.5, 0], "scale": [30, 1, 30],
           "components": [{"type": "BoxCollider"}, {"type": "MeshFilter", "primitive": "Cube"},
                          {"type": "MeshRenderer", "materials": ["Materials/World/Grass"]}]}]})"));
        ASSERT_NE(world, nullptr) << AllLog();
        camera = Camera::main();
        flow = GameObject::Create("GameManager")->AddComponent<KelGameManager>();
        flow->state = GameState::game;
        manager = GameObject::Create("LevelManager")->AddComponent<KelLevelSOManager>();
        engine->Frame();
        // The state machine has the first shipped level built; these tests place their own.
        for (int i = 0; i < manager->transform()->childCount(); ++i)
            Object::Destroy(manager->transform()->GetChild(i)->gameObject());
        manager->enemies.clear();
        engine->Frame();
        KelPlayerData::LevelStart();
        log.Clear();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Resources::UnloadAll();
    }

    std::string AllLog() const {
        std::string text;
        for (const auto& line : log.lines()) text += line.text + "\n";
        return text;
    }

    KelPlayer* Fighter() {
        const Prefab* prefab = Resources::Load<Prefab>("Arena/ArenaFighter");
        EXPECT_EQ(ValidatePrefab(prefab), "");
        GameObject* go = Instantiate(prefab, kFighterAt, Quaternion::identity());
        return go ? go->GetComponent<KelPlayer>() : nullptr;
    }

    // The fighter strikes; frames run until the blow lands (the enemy's health drops) or
    // the swing is long over.
    void StrikeUntilItLands(KelPlayer* fighter, EnemyScript* enemy) {
        const float before = enemy->health;
        fighter->Attack();
        for (int i = 0; i < 30 && enemy->health == before; ++i) engine->Frame();
    }

    // An enemy standing at `at`, listed with the manager; it does not walk by itself
    // unless `walks`.
    EnemyScript* Enemy(Vector3 at, float health = 2.0f, int split = 2) {
        const Prefab* prefab = Resources::Load<Prefab>("CuteEnemy");
        EXPECT_EQ(ValidatePrefab(prefab), "");
        GameObject* go = Instantiate(prefab);
        if (!go) return nullptr;
        auto* enemy = go->GetComponent<EnemyScript>();
        enemy->health = health;
        enemy->split = split;
        enemy->Init(at);
        manager->AddEnemy(enemy);
        return enemy;
    }

    void View(Vector3 eye, Vector3 target, float fov = 40.0f) {
        camera->transform()->SetPositionAndRotation(eye, Quaternion::LookRotation(target - eye));
        camera->fieldOfView = fov;
    }
    // Poses the animator at `state`, `normalized` of the way through, and draws it. The
    // gloves' streaks are cleared: a jump from pose to pose is no punch.
    Bitmap Pose(Animator* animator, const char* state, float normalized, const std::string& name) {
        animator->Play(state, normalized);
        engine->Frame(0.0001f);
        std::vector<TrailRenderer*> trails;
        animator->gameObject()->GetComponentsInChildren(trails);
        for (TrailRenderer* trail : trails) trail->Clear();
        return Picture(name);
    }
    Bitmap Picture(const std::string& name) { return test::CaptureFrame(*engine, data.path(), name); }

    // Pixels of `b` within `half` of where `world` appears that pass `test`.
    template <class Test>
    int PixelsNear(const Bitmap& b, Vector3 worldPoint, int half, Test test) const {
        const Vector3 s = camera->WorldToScreenPoint(worldPoint);
        const int cx = int(s.x), cy = b.height() - 1 - int(s.y);
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                if (x >= 0 && y >= 0 && x < b.width() && y < b.height()) n += test(b.GetPixel(x, y));
        return n;
    }
    static bool MarkerRed(Color c) { return c.r > 0.75f && c.g < 0.4f && c.b < 0.45f; }
    static bool BarGreen(Color c) { return c.g > 0.7f && c.r < 0.7f && c.b < 0.45f; }
    static bool Lilac(Color c) { return c.b > 0.6f && c.r > 0.4f && c.g < c.b - 0.15f; }

    GameObject* world = nullptr;
    Camera* camera = nullptr;
    KelGameManager* flow = nullptr;
    KelLevelSOManager* manager = nullptr;
};

TEST_F(ArenaLook, TheFighterInEachOfItsAnimations) {
    KelPlayer* fighter = Fighter();
    ASSERT_NE(fighter, nullptr) << AllLog();
    engine->Frame();
    Animator* animator = fighter->animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(AllLog(), "");
    // As the arena's camera sees it, from behind and above, and from the front.
    const Vector3 chest = kFighterAt + Vector3{0.0f, 0.8f, 0.0f};
    View(chest + Vector3{1.2f, 1.6f, 3.4f}, chest);
    Pose(animator, "Idle", 0.25f, "arena_fighter_idle_back");
    Pose(animator, "AttackR", 0.33f, "arena_fighter_attack_right_back");
    Pose(animator, "AttackL", 0.33f, "arena_fighter_attack_left_back");
    Pose(animator, "Hit", 0.1f, "arena_fighter_hit_back");
    View(chest + Vector3{-1.4f, 0.9f, -3.4f}, chest);
    Pose(animator, "Idle", 0.25f, "arena_fighter_idle_front");
    Pose(animator, "AttackR", 0.06f / 0.36f, "arena_fighter_windup_front");
    Pose(animator, "AttackR", 0.33f, "arena_fighter_attack_right_front");
    Pose(animator, "Walk", 0.25f, "arena_fighter_walk_front");
    Pose(animator, "Hit", 0.1f, "arena_fighter_hit_front");
    Pose(animator, "Dead", 1.0f, "arena_fighter_dead_front");
    EXPECT_EQ(AllLog(), "");
}

TEST_F(ArenaLook, TheCuteEnemyInEachOfItsAnimations) {
    EnemyScript* enemy = Enemy({0.0f, 0.0f, 0.0f});
    ASSERT_NE(enemy, nullptr) << AllLog();
    // A fighter behind the camera, for the jelly to look at.
    KelPlayer* fighter = Fighter();
    ASSERT_NE(fighter, nullptr);
    fighter->transform()->setPosition({2.7f, 0.0f, 7.8f});
    engine->RunFrames(60);  // it turns to look
    Animator* animator = enemy->animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(AllLog(), "");
    const Vector3 middle{0.0f, 0.4f, 0.0f};
    View(middle + Vector3{0.9f, 1.0f, 2.6f}, middle);
    Pose(animator, "Idle", 0.1f, "arena_enemy_idle");
    Pose(animator, "Walk", 0.5f, "arena_enemy_walk_air");
    Pose(animator, "Walk", 0.0f, "arena_enemy_walk_land");
    Pose(animator, "WindUp", 0.5f, "arena_enemy_windup");
    Pose(animator, "Attack", 0.24f, "arena_enemy_attack");
    Pose(animator, "Hit", 0.1f, "arena_enemy_hit");
    Pose(animator, "Dead", 1.0f, "arena_enemy_dead");
    EXPECT_EQ(AllLog(), "");
}

// A player has to see a strike coming: within reach the enemy frowns and puffs up under
// a red marker that pulses until it lunges.
TEST_F(ArenaLook, AnEnemyInReachWindsUpUnderItsAttackMarker) {
    KelPlayer* fighter = Fighter();
    EnemyScript* enemy = Enemy(kFighterAt + Vector3{0.3f, 0.0f, -1.6f});
    ASSERT_TRUE(fighter && enemy);
    enemy->LevelStart();
    View(kFighterAt + Vector3{1.5f, 3.2f, 4.2f}, kFighterAt + Vector3{0.0f, 0.3f, -1.0f}, 45.0f);
    auto* damage = enemy->damage.get();
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(damage->attack, nullptr);
    for (int i = 0; i < 120 && enemy->state != EnemyScript::EnemyState::attack; ++i) engine->Frame();
    ASSERT_EQ(enemy->state, EnemyScript::EnemyState::attack) << "the enemy never came within reach";
    EXPECT_TRUE(damage->attack->gameObject()->activeInHierarchy());
    engine->RunFrames(12);
    EXPECT_TRUE(enemy->animator->GetCurrentAnimatorStateInfo().IsName("WindUp"));
    const Bitmap b = Picture("arena_windup_marker");
    const Vector3 marker = enemy->damage->transform()->position();
    EXPECT_GT(PixelsNear(b, marker, 30, MarkerRed), 80) << "no attack marker over the enemy";
    // The marker breathes between its own size and a fifth bigger.
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine->Frame();
        const float s = damage->attack->localScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_NEAR(smallest, 1.0f, 0.05f);
    EXPECT_NEAR(largest, 1.2f, 0.05f);
}

// A blow that leaves the enemy alive shows its bar draining; a blow that splits one bursts
// its skin, and the copies that take its place have indicators of their own.
TEST_F(ArenaLook, BlowsShowOnTheBarAndASplitBurstsIntoCopiesWithTheirOwnIndicators) {
    KelPlayer* fighter = Fighter();
    EnemyScript* whole = Enemy(kFighterAt + Vector3{0.0f, 0.0f, -1.2f});
    ASSERT_TRUE(fighter && whole);
    engine->RunFrames(3);
    View(kFighterAt + Vector3{1.0f, 3.6f, 3.6f}, kFighterAt + Vector3{0.0f, 0.3f, -1.8f}, 50.0f);
    ParticleSystem* skin = whole->skinParty.get();
    ASSERT_NE(skin, nullptr) << "a jelly that splits bursts its skin";
    RectTransform* parentMarker = whole->damage->attack.get();

    fighter->Attack();
    for (int i = 0; i < 30 && manager->enemies.size() < 2; ++i) engine->Frame();
    ASSERT_EQ(manager->enemies.size(), 2u);
    EXPECT_GT(skin->particleCount(), 50);
    engine->RunFrames(3);
    const Bitmap burst = Picture("arena_split_burst");
    EXPECT_GT(PixelsNear(burst, whole->transform()->position() + Vector3{0.0f, 0.6f, 0.0f}, 60, Lilac), 100);

    for (const auto& listed : manager->enemies) {
        auto* copy = dynamic_cast<EnemyScript*>(listed.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->damage, nullptr);
        EXPECT_NE(copy->damage->attack.get(), parentMarker);
        EXPECT_NE(copy->damage->attack.get(), nullptr);
        EXPECT_EQ(copy->skinParty.get(), nullptr) << "the halves melt";
    }
    // The parent's indicator went with it; its skin goes a little later.
    EXPECT_FALSE(parentMarker && parentMarker->gameObject()->activeInHierarchy());
    engine->RunFrames(150);
    EXPECT_EQ(whole->skinParty.get(), nullptr);

    // The nearer half takes the next blow, at 1 of its own health 1, and dies; it flies off
    // without a bar: an empty one riding away with it would only be a dark pill in the sky.
    auto* first = dynamic_cast<EnemyScript*>(manager->enemies.front().get());
    ASSERT_NE(first, nullptr);
    first->LevelStart();  // it walks back into reach
    for (int i = 0; i < 400 && first->state != EnemyScript::EnemyState::attack; ++i) engine->Frame();
    ASSERT_EQ(first->state, EnemyScript::EnemyState::attack);
    std::vector<Ref<EnemyScript>> halves;
    for (const auto& listed : manager->enemies) halves.push_back(dynamic_cast<EnemyScript*>(listed.get()));
    fighter->Attack();
    EnemyScript* half = nullptr;
    for (int i = 0; i < 30 && !half; ++i) {
        engine->Frame();
        for (const auto& e : halves)
            if (e && e->state == EnemyScript::EnemyState::dead) half = e.get();
    }
    ASSERT_NE(half, nullptr) << "the blow killed no half";
    engine->Frame();
    auto* skinOfHalf = half->GetComponent<EnemySkin>();
    ASSERT_TRUE(skinOfHalf && skinOfHalf->splat);
    EXPECT_GT(skinOfHalf->splat->particleCount(), 10) << "a kill throws a splat";
    ASSERT_NE(half->damage->bg, nullptr);
    for (int i = 0; i < 90; ++i, engine->Frame())
        ASSERT_FALSE(half->damage->bg->gameObject()->activeInHierarchy()) << "the fallen half's bar shows, frame " << i;
    Picture("arena_kill");
}

// A blow the enemy lives through shows its bar over it, draining to what is left.
TEST_F(ArenaLook, ABlowAnEnemyLivesThroughDrainsItsBar) {
    KelPlayer* fighter = Fighter();
    EnemyScript* enemy = Enemy(kFighterAt + Vector3{0.0f, 0.0f, -1.2f}, 3.0f, 0);
    ASSERT_TRUE(fighter && enemy);
    engine->RunFrames(3);
    View(kFighterAt + Vector3{1.0f, 3.6f, 3.6f}, kFighterAt + Vector3{0.0f, 0.3f, -1.8f}, 50.0f);
    StrikeUntilItLands(fighter, enemy);
    ASSERT_EQ(enemy->health, 2.0f) << "the blow missed";
    ASSERT_TRUE(enemy->damage && enemy->damage->bg);
    EXPECT_TRUE(enemy->damage->bg->gameObject()->activeInHierarchy());
    engine->RunFrames(50);
    EXPECT_NEAR(enemy->damage->fillImage->fillAmount, 2.0f / 3.0f, 0.01f);
    Picture("arena_blow_bar");
}

// A blow that lands flashes the enemy gold for a moment, so that a player sees which one
// took it.
TEST_F(ArenaLook, ABlowFlashesItsEnemyGoldForAMoment) {
    KelPlayer* fighter = Fighter();
    EnemyScript* enemy = Enemy(kFighterAt + Vector3{0.0f, 0.0f, -1.2f}, 3.0f, 0);
    ASSERT_TRUE(fighter && enemy);
    engine->RunFrames(3);
    Material* skin = enemy->thisRenderer ? enemy->thisRenderer->material() : nullptr;
    ASSERT_NE(skin, nullptr);
    StrikeUntilItLands(fighter, enemy);
    ASSERT_EQ(enemy->health, 2.0f) << "the blow missed";
    EXPECT_TRUE(skin->emissionEnabled);
    EXPECT_GT(skin->emissionColor.r, 0.4f);
    EXPECT_LT(skin->emissionColor.b, 0.05f);
    EXPECT_EQ(Resources::Load<Material>("Materials/Arena/Jelly")->emissionColor.r, 0.0f) << "every jelly glowed";
    engine->RunFrames(6);
    EXPECT_EQ(skin->emissionColor.r, 0.0f) << "the glow stayed";
}

// The melt, seen up close: five seconds after it died a half sinks into a flat puddle.
TEST_F(ArenaLook, ADeadHalfMeltsFlat) {
    KelPlayer* fighter = Fighter();
    EnemyScript* half = Enemy(kFighterAt + Vector3{0.0f, 0.0f, -1.2f}, 1.0f, 2);
    ASSERT_TRUE(fighter && half);
    const Vector3 puddleAt = kFighterAt + Vector3{-1.6f, 0.0f, -2.0f};
    engine->RunFrames(3);
    half->Hit(half->transform()->position(), 1.0f);
    engine->RunFrames(2);
    ASSERT_EQ(half->state, EnemyScript::EnemyState::dead);
    // Stop the fling so that the melt happens in view.
    half->thisRigidbody->velocity = Vector3::zero();
    half->thisRigidbody->isKinematic = true;
    half->transform()->SetPositionAndRotation(puddleAt, Quaternion::identity());
    View(puddleAt + Vector3{-0.6f, 1.6f, 2.0f}, puddleAt + Vector3{0.0f, 0.2f, 0.0f});
    engine->RunFrames(60);
    Picture("arena_dead_half");
    const float before = half->transform()->localScale().y;
    const float died = Time::time() - 1.0f;
    while (Time::time() < died + 5.25f) engine->Frame();
    Picture("arena_melting");
    while (Time::time() < died + 6.0f) engine->Frame();
    const Bitmap puddle = Picture("arena_melted");
    EXPECT_LT(half->transform()->localScale().y, before * 0.05f);
    EXPECT_GT(PixelsNear(puddle, half->transform()->position(), 40, Lilac), 60) << "no puddle left";
}

}  // namespace
}  // namespace tb::game
