#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tb {

class GameObject;
class Transform;

// A template of game objects, read from JSON: a tree of objects, each with name, layer,
// tag, active flag, local position / rotation (Euler degrees) / scale, components with
// their fields by name, children; a child may be an instance of another template
// ("template": path) with its own overrides: "components" for the instance's root, and
// "overrides", a list of {"path": below the root, "active", "components": [...]}, for objects
// inside it. Scenes use the same format.
class Prefab : public Object {
public:
    Prefab(nlohmann::json root, std::string file);
    ~Prefab() override;
    const nlohmann::json& root() const { return *root_; }
    const std::string& file() const { return file_; }

private:
    std::unique_ptr<const nlohmann::json> root_;
    std::string file_;
};

// Builds a template in the running scene: every object exists and every field is set
// before any Awake runs. A broken template builds nothing and logs one error listing
// each fault with file, object path, component and field; the result is then null.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Copies a live object tree; references inside the tree point to the copies.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Builds the root objects of a scene file ({ "objects": [ ... ] }); references may
// cross roots ("Canvas/MainScreen"). Every Awake runs after the whole scene exists.
bool InstantiateScene(const Prefab* sceneFile);

// Checks a template without building it into the scene: the errors, or empty.
std::string ValidatePrefab(const Prefab* prefab);

}  // namespace tb
