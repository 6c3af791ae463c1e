/*
 * Checks how an EffectManager matches kinds of burst to the particle systems among its children,
 * and how it emits them. The fixture's Manager helper assembles one on an inactive object, wakes
 * it and runs a frame, so a test receives a manager that has either settled or removed itself. The
 * tests then look up systems by kind, or play bursts and read the system's position, rotation and
 * particle count.
 */
#include "game/camera/PokeCam.h"
#include "game/effects/EffectManager.h"
#include "platform/render/ParticleSystem.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

using Party = EffectManager::PartyEffect;

class Effects : public test::GameFixture {
protected:
    // A manager whose children are named after what they carry: "PS" a particle system.
    // Read as null when the manager removed itself.
    Ref<EffectManager> Manager(std::initializer_list<const char*> children) {
        GameObject* go = GameObject::Create("Effects");
        // Kept inactive so that the component does not wake before its children and their particle
        // systems exist.
        go->SetActive(false);
        Ref<EffectManager> manager = go->AddComponent<EffectManager>();
        for (const char* name : children) {
            GameObject* child = GameObject::Create(name, go->transform());
            if (std::string(name).starts_with("PS")) child->AddComponent<ParticleSystem>();
        }
        go->SetActive(true);
        engine->Frame();
        return manager;
    }
    static GameObject* Child(EffectManager* m, int i) { return m->transform()->GetChild(i)->gameObject(); }
};

TEST_F(Effects, ChildrenWithAParticleSystemPlayTheBurstsInOrder) {
    EffectManager* m = Manager({"PS apple", "empty", "PS pick", "PS poof", "PS sparkle", "PS hit", "PS spare"});
    // Child 1 carries no system and takes no kind, so the second kind lands on child 2 and the
    // later ones shift with it.
    const std::pair<Party, int> expected[] = {
        {Party::AppleSplash, 0}, {Party::PokeyPick, 2}, {Party::BirdPoof, 3}, {Party::MetalSparkle, 4}, {Party::WallHitParty, 5}};
    for (auto [effect, child] : expected)
        EXPECT_EQ(m->SystemFor(effect), Child(m, child)->GetComponent<ParticleSystem>()) << static_cast<int>(effect);
}

TEST_F(Effects, ABurstEmitsWhereItIsAskedFacingTheCameraWhateverTheRotation) {
    GameObject* rig = GameObject::Create("CameraRig");
    // Turned 90 degrees about y, the camera looks along +x, so a burst facing it points along -x;
    // the 20 degrees of tilt must not show.
    rig->transform()->setRotation(Quaternion::Euler(20, 90, 0));
    rig->AddComponent<PokeCam>();
    EffectManager* m = Manager({"PS apple", "PS pick", "PS poof"});
    ParticleSystem* poof = m->SystemFor(Party::BirdPoof);
    m->PlayPartyAtPos(Party::BirdPoof, {1, 2, 3}, 15, Quaternion::identity());
    EXPECT_EQ(poof->particleCount(), 15);
    EXPECT_EQ(poof->transform()->position(), Vector3(1, 2, 3));
    const Quaternion facing = poof->transform()->rotation();
    EXPECT_NEAR(Vector3::Dot(poof->transform()->forward(), Vector3(-1, 0, 0)), 1.0f, 1e-5f) << "towards the camera, upright";
    m->PlayPartyAtPos(Party::BirdPoof, {1, 2, 3}, 5, Quaternion::Euler(0, 0, 70));
    EXPECT_NEAR(Quaternion::Angle(poof->transform()->rotation(), facing), 0.0f, 1e-3f);
    // No frame runs between the two bursts, so the first 15 particles still count and 5 more make
    // 20.
    EXPECT_EQ(poof->particleCount(), 20);
}

TEST_F(Effects, AKindWithoutASystemIsSkippedAndASecondManagerRemovesItself) {
    Ref<EffectManager> first = Manager({"PS apple"});
    // Drops whatever the set-up logged, so that the check below sees only the skipped burst.
    log.Clear();
    first->PlayPartyAtPos(Party::WallHitParty, {0, 0, 0}, 4, Quaternion::identity());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(Manager({"PS other"}));
    EXPECT_EQ(EffectManager::instance, first.get());
}

}  // namespace
}  // namespace tb::game
