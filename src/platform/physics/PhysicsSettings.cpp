/*
 * Reads the physics settings from JSON over built-in defaults and keeps the layer matrix as one
 * 32-bit row per layer. Load takes each setting on its own, so a broken one leaves the others in
 * force, and reads the ignored pairs last because they may use layer names. SetCollides writes
 * both rows of a pair, which keeps the matrix symmetric.
 */
#include "platform/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"

namespace tb {
namespace {

using nlohmann::json;

// Accepts a number from 0 to 31 or a layer's name and answers -1 for anything else. With the
// default names, 4 and "Water" both give 4. Unnamed layers are skipped, so an empty text matches
// none of them.
int LayerByName(const std::array<std::string, 32>& names, const json& j) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return j.get<int>();
    if (!j.is_string()) return -1;
    for (int i = 0; i < 32; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == j.get<std::string>()) return i;
    return -1;
}

void ReadLayers(const json& j, std::array<std::string, 32>& names, LoadContext& ctx) {
    ctx.field = "layers";
    if (!j.is_array() || j.size() > 32) return ctx.Error("expected a list of at most 32 layer names");
    // Filled aside and copied only at the end, so an error halfway leaves all the old names. A
    // good list replaces all 32: a list of three names also clears the default "Water" and "UI".
    std::array<std::string, 32> read{};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) return ctx.Error("entry " + std::to_string(i) + " is not a text");
        read[i] = j[i].get<std::string>();
        // Names must be unique because LayerByName returns the first match; empty entries may
        // repeat, as they mean an unnamed layer.
        for (size_t k = 0; k < i; ++k)
            if (!read[i].empty() && read[k] == read[i])
                return ctx.Error("layers " + std::to_string(k) + " and " + std::to_string(i) + " are both named \"" +
                                 read[i] + "\"");
    }
    names = read;
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    // All bits set: every layer collides with every layer, itself included, until a pair is
    // switched off.
    masks_.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

bool PhysicsSettings::Load(const std::filesystem::path& file) {
    // With an error code the file check reports a failure as "not a file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogWarning(file.string() + " not found: physics uses the default layers, all colliding");
        return false;
    }
    LoadContext ctx(file.string());
    json root;
    if (!Resources::ReadJson(file, root)) {
        Debug::LogWarning(file.string() + ": physics uses its defaults");
        return false;
    }
    if (!root.is_object()) {
        Debug::LogError(file.string() + ": expected an object of settings; physics uses its defaults");
        return false;
    }
    // The JSON library walks an object's keys in alphabetical order, so "ignoreCollisions" comes
    // before "layers". It is therefore only recognised in this loop and read after it. "comment"
    // is accepted and has no effect.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        ctx.field = key;
        if (key == "layers") {
            ReadLayers(v, layerNames, ctx);
        } else if (key == "gravity") {
            // All three numbers are checked before any is taken, so gravity is never half default
            // and half read.
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                ctx.Error("expected [x, y, z]");
            else
                gravity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        } else if (key == "queriesHitTriggers") {
            if (!v.is_boolean()) ctx.Error("expected true or false");
            else queriesHitTriggers = v.get<bool>();
        } else if (key != "ignoreCollisions" && key != "comment") {
            ctx.Error("unknown setting");
        }
    }
    // After the names, which the pairs refer to.
    if (root.contains("ignoreCollisions")) {
        ctx.field = "ignoreCollisions";
        const json& pairs = root["ignoreCollisions"];
        if (!pairs.is_array()) ctx.Error("expected a list of [layer, layer] pairs");
        // Repeating the is_array test skips the loop for a value that is no list, after its error
        // was noted above.
        for (size_t i = 0; pairs.is_array() && i < pairs.size(); ++i) {
            const json& p = pairs[i];
            const int a = p.is_array() && p.size() == 2 ? LayerByName(layerNames, p[0]) : -1;
            const int b = p.is_array() && p.size() == 2 ? LayerByName(layerNames, p[1]) : -1;
            if (a < 0 || b < 0) {
                ctx.Error("entry " + std::to_string(i) + " is not a pair of known layers: " + p.dump());
                // One bad pair does not stop the ones after it.
                continue;
            }
            SetCollides(a, b, false);
        }
    }
    if (ctx.failed()) Debug::LogError(ctx.ErrorText());
    // False means that something was wrong, not that nothing was applied: the valid settings are
    // already in place.
    return !ctx.failed();
}

void PhysicsSettings::PublishLayerNames() const {
    for (int i = 0; i < 32; ++i) LayerMask::SetLayerName(i, layerNames[static_cast<size_t>(i)]);
}

bool PhysicsSettings::Collides(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    // The row belongs to layerA and the bit to layerB; swapping them gives the same answer,
    // because SetCollides writes both.
    return (masks_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void PhysicsSettings::SetCollides(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    // Switching off 3 and 5 clears bit 5 in row 3 (0xFFFFFFDF) and bit 3 in row 5 (0xFFFFFFF7).
    // Both are needed, since the pair filter tests each side's group against the other's mask. For
    // a layer with itself the same bit is written twice.
    auto set = [collide](uint32_t& mask, int bit) { mask = collide ? mask | (1u << bit) : mask & ~(1u << bit); };
    set(masks_[static_cast<size_t>(layerA)], layerB);
    set(masks_[static_cast<size_t>(layerB)], layerA);
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
    // A layer out of range collides with nothing.
    return layer >= 0 && layer < 32 ? masks_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace tb
