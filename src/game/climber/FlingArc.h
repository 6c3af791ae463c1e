#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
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

    // Everything a predicted flight starts from: the bird's launch and the world around it.
    struct Launch {
        Vector3 position, velocity, center, cameraRight, cameraForward, gravity, wall;
        // The face the bird leaves (a point on it and its outward normal) and the ball's
        // radius: a throw along the face slides on it rather than passing into the tower.
        Vector3 facePoint, faceNormal;
        float radius = 0.0f;
        float mass = 0.0f, drag = 0.0f, axisPull = 0.0f, dt = 0.0f;
        LayerMask wallLayers;

        // The same values bit for bit, so the same flight (a zero's sign included).
        bool SameAs(const Launch& o) const;
    };

    // The launch of the bird flung now with `aim` (the stored aim the release uses);
    // nothing when the bird has no body to fling.
    static std::optional<Launch> LaunchOf(const NewPlayer& bird, Vector3 aim);
    // Where the bird would be after each of `points.size()` stretches of `stepsPerPoint`
    // physics steps of that launch. Ignores what the flight would meet; the bird's own
    // steering near a face is left out too.
    static void Predict(const Launch& launch, int stepsPerPoint, std::span<Vector3> points);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<FlingArc>& t);

private:
    void Aiming(Vector3 aim, float tension);
    void Shot(Vector3 aim, float tension);
    void PredictUnlessKnown(const NewPlayer& bird, Vector3 aim, int steps);
    void SetAlpha(float alpha);

    std::vector<Ref<GameObject>> dots_;
    std::unique_ptr<Material> material_;
    std::vector<Vector3> points_;
    // What points_ were worked out from: a drag that leaves the launch as it was (a pull
    // held at full stretch, which moves the finger but not the aim) asks no new flight,
    // whose 36 rays were a tenth of a frame's Bullet queries. The arc follows the aim, as
    // it does while the finger rests: a wall that moves meanwhile shows at the next change.
    std::optional<Launch> predicted_;
    int predictedSteps_ = 0;
    float alpha_ = 0.0f;
    bool fading_ = false;
};

}  // namespace tb::game
