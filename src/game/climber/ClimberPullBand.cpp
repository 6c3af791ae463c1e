#include "game/climber/ClimberPullBand.h"

#include "game/climber/Player.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"

namespace tb::game {
namespace {

// Shorter than this the band would be a dot under the bird: nothing is shown.
constexpr float kShortest = 0.05f;

}  // namespace

void ClimberPullBand::Reflect(TypeBuilder<ClimberPullBand>& t) {
    t.Field("band", &ClimberPullBand::band)
        .Field("grip", &ClimberPullBand::grip)
        .Field("reach", &ClimberPullBand::reach)
        .Field("slackThickness", &ClimberPullBand::slackThickness)
        .Field("stretchedThickness", &ClimberPullBand::stretchedThickness)
        .Field("depth", &ClimberPullBand::depth);
}

void ClimberPullBand::OnEnable() {
    Player::OnUpdateAiming.Subscribe(this, &ClimberPullBand::Aiming);
    Player::OnUpdateShoot.Subscribe(this, &ClimberPullBand::Shot);
    Show(false);
}

void ClimberPullBand::OnDisable() {
    Player::OnUpdateAiming.Unsubscribe(this, &ClimberPullBand::Aiming);
    Player::OnUpdateShoot.Unsubscribe(this, &ClimberPullBand::Shot);
    Show(false);
}

void ClimberPullBand::Show(bool on) {
    for (GameObject* part : {band.get(), grip.get()})
        if (part && part->activeSelf() != on) part->SetActive(on);
}

// `aim` is where the fling would go; the finger pulled the other way, and so does the band.
void ClimberPullBand::Aiming(Vector3 aim, float) {
    Player* bird = Player::instance.peek();
    const float pull = Mathf::Min(aim.magnitude(), 1.0f);
    const float length = pull * reach;
    if (!band || !bird || length < kShortest) return Show(false);
    const Vector3 towardsFinger = -aim.normalized();
    const Vector3 from = bird->transform()->position() + Vector3{0.0f, 0.0f, depth};
    const float thickness = Mathf::Lerp(slackThickness, stretchedThickness, pull);
    Transform* t = band->transform();
    t->setPosition(from + towardsFinger * (0.5f * length));
    t->setRotation(Quaternion::FromToRotation(Vector3::up(), towardsFinger));
    // The capsule is 2 long along its y and 1 across.
    t->setLocalScale({thickness, 0.5f * length, thickness});
    if (grip) grip->transform()->setPosition(from + towardsFinger * length);
    Show(true);
}

void ClimberPullBand::Shot(Vector3, float) { Show(false); }

TB_REGISTER_COMPONENT(ClimberPullBand);

}  // namespace tb::game
