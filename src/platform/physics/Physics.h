#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace tb {

class Collider;

// Queries against the running scene's colliders, and the world's settings.
//
// Every query first brings the world up to date (colliders enabled this frame,
// transforms moved since the last step), so it sees the scene as it is now. A layer
// mask selects colliders by their object's layer. Triggers are met unless the query
// or the global setting says otherwise. A ray or sphere cast that starts inside a
// collider (or, for a sphere, overlapping it) does not report that collider. Triangle
// meshes are met from the side they face only.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Casts reach at most this far (Bullet works with the two ends of a ray).
    static constexpr float kMaxCastDistance = 1.0e5f;

    static Vector3 gravity();
    static void setGravity(Vector3 g);
    // Whether queries meet triggers when they do not say (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The nearest collider along the ray; `direction` is normalised by the cast.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider that a sphere of `radius` meets when swept along the ray;
    // `hitInfo.distance` is how far the sphere's centre travelled.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, ordered by instance id (creation
    // order), each once.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a buffer of the caller's; answers how many were written (at most its size).
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix of the project settings, changed at run time.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Brings the world up to date now (queries and steps do it themselves).
    static void SyncTransforms();

    // While one is held, ray and sphere casts go to Bullet without looking up or keeping
    // a remembered answer (the answer is the same either way). For a burst of casts that
    // will not be asked again, such as a ray per step of a foreseen flight: kept, they
    // would only push out the answers of the casts asked every frame. Main thread only.
    class OneOffCasts {
    public:
        OneOffCasts();
        ~OneOffCasts();
        OneOffCasts(const OneOffCasts&) = delete;
        OneOffCasts& operator=(const OneOffCasts&) = delete;
    };
};

}  // namespace tb
