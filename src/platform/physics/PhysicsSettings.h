#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Vector3.h"

namespace tb {

// The project's physics settings (assets/ProjectSettings/Physics.json): the names of
// the 32 layers, which pairs of layers collide (all do unless the file says
// otherwise), gravity, and whether queries hit triggers. Read once when the physics
// module starts.
//
//   { "layers": ["Default", "TransparentFX", ..., "Player", ...],   // up to 32, by number
//     "ignoreCollisions": [["Debris", "Player"], ...],              // pairs that never meet
//     "gravity": [0, -9.81, 0],
//     "queriesHitTriggers": true }
class PhysicsSettings {
public:
    static constexpr const char* kResourcePath = "ProjectSettings/Physics.json";

    PhysicsSettings();

    // Reads the file over the defaults. A missing file keeps the defaults with a
    // warning; a broken field keeps its default and logs an error naming file and field.
    // Answers whether the file was read without errors.
    bool Load(const std::filesystem::path& file);
    // Hands the layer names to LayerMask, so that templates may name layers.
    void PublishLayerNames() const;

    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collide);
    // The layers that `layer` collides with, one bit each.
    uint32_t CollisionMask(int layer) const;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::array<std::string, 32> layerNames;

private:
    std::array<uint32_t, 32> masks_;
};

}  // namespace tb
