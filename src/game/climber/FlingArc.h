#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Material;
}

namespace tb::game {

class NewPlayer;

// While the finger pulls, a row of dots from the bird along the first part of the flight
// that releasing now would give: longer and wider apart the harder the pull, gone with a
// short fade on release. The flight is worked out from the same launch values the fling
// uses (the aim, its strength curve, the bird's mass, gravity, drag, the steering round
// the tower and its pull), so the arc never promises another throw. It lives beside the
// bird, not under it, and touches nothing the simulation reads.
class FlingArc : public Component {
public:
    int dotCount = 12;
    // Seconds of flight between two dots at a full pull.
    float dotSpacing = 0.05f;
    float dotSize = 0.34f;
    float fadeTime = 0.2f;
    Material* dotMaterial = nullptr;

    // Where the bird would be after each of `points.size()` stretches of `stepsPerPoint`
    // physics steps, flung now with `aim` (the stored aim the release uses). Ignores what
    // the flight would meet; the bird's own steering near a face is left out too.
    static void Predict(const NewPlayer& bird, Vector3 aim, int stepsPerPoint, std::span<Vector3> points);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<FlingArc>& t);

private:
    void Aiming(Vector3 aim, float tension);
    void Shot(Vector3 aim, float tension);
    void SetAlpha(float alpha);

    std::vector<Ref<GameObject>> dots_;
    std::unique_ptr<Material> material_;
    std::vector<Vector3> points_;
    float alpha_ = 0.0f;
    bool fading_ = false;
};

}  // namespace tb::game
