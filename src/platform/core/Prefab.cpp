/*
 * Builds live game objects from JSON templates and copies live object trees, in both cases with
 * the objects marked as under construction until the whole tree is ready. Build and BuildInstance
 * recurse through the JSON while a LoadContext carries the current path, component and field for
 * error messages, and collects faults rather than stopping at the first. Fixups run once the
 * objects exist; then a failed build is destroyed whole, and a good one has its construction flags
 * cleared before RefreshActiveState. Copying a live tree takes two passes that share the context's
 * remap table: first the objects and components, then their fields.
 */
#include "platform/core/Prefab.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
namespace {

using nlohmann::json;

// The keys Build accepts on a plain object. A key read anywhere below must be listed here too, or
// every template that uses it fails as having an unknown key.
const char* const kObjectKeys[] = {"name", "layer", "tag", "active", "position", "rotation", "scale",
                                   "rectTransform", "components", "children", "template", "overrides", "comment"};

// Objects inside objects (children, and instances of templates inside templates) up
// to this depth; no level comes near it, and a template that holds itself ends here
// instead of on the stack's edge.
constexpr int kMaxObjectDepth = 64;

bool IsObjectKey(const std::string& k) {
    for (const char* key : kObjectKeys)
        if (k == key) return true;
    return false;
}

// A number counts only if JSON holds it as an integer: 5 is taken, while 32 and 5.0 both fall
// through to the last error. A negative result from NameToLayer means that the name is unknown.
void ReadLayer(const json& j, GameObject* go, LoadContext& ctx) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return go->setLayer(j.get<int>());
    if (j.is_string()) {
        int layer = LayerMask::NameToLayer(j.get<std::string>());
        if (layer >= 0) return go->setLayer(layer);
        return ctx.Error("unknown layer \"" + j.get<std::string>() + "\"");
    }
    ctx.Error("a layer is a number from 0 to 31 or a layer name");
}

// Name, layer, tag, active flag and local placement: what an instance may override.
void ApplyHeader(const json& j, GameObject* go, LoadContext& ctx) {
    // The field is set before each read so that an error names it. An absent key leaves the
    // object's present value alone, which lets an instance change only what it lists.
    ctx.field = "name";
    if (j.contains("name")) {
        std::string n;
        if (ReadValue(j["name"], n, ctx)) go->setName(n);
    }
    ctx.field = "layer";
    if (j.contains("layer")) ReadLayer(j["layer"], go, ctx);
    ctx.field = "tag";
    if (j.contains("tag")) {
        std::string t;
        if (ReadValue(j["tag"], t, ctx)) go->setTag(t);
    }
    Transform* t = go->transform();
    ctx.field = "position";
    // Each value is read into a local first, so one that cannot be read leaves the transform as it
    // was.
    if (Vector3 p; j.contains("position") && ReadValue(j["position"], p, ctx)) t->setLocalPosition(p);
    ctx.field = "rotation";
    if (Quaternion q; j.contains("rotation") && ReadValue(j["rotation"], q, ctx)) t->setLocalRotation(q);
    ctx.field = "scale";
    if (Vector3 s; j.contains("scale") && ReadValue(j["scale"], s, ctx)) t->setLocalScale(s);
    ctx.field = "active";
    if (bool a = true; j.contains("active") && ReadValue(j["active"], a, ctx)) go->SetActive(a);
    ctx.field.clear();
}

// Goes by the keys of the entry, not the fields of the type, so a misspelt field is an error and
// an omitted one keeps its default. The json type sorts its keys, so fields are set in
// alphabetical order, not in the order of the file.
void ReadFields(Object* target, const TypeInfo& info, const json& entry, LoadContext& ctx) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type" || it.key() == "comment") continue;
        ctx.field = it.key();
        if (it.key() == "enabled") {
            bool e = true;
            if (auto* c = dynamic_cast<Component*>(target); c && ReadValue(it.value(), e, ctx)) c->setEnabled(e);
            continue;
        }
        if (const FieldInfo* f = info.FindField(it.key())) {
            f->Read(target, it.value(), ctx);
        } else {
            ctx.Error("unknown field (not a field of " + info.name + ")");
        }
    }
    ctx.field.clear();
}

// Adds (or, for an instance or the object's own transform, finds) each listed component
// and reads its fields.
void ApplyComponents(const json& list, GameObject* go, LoadContext& ctx, bool overridesOnly) {
    if (!list.is_array()) return ctx.Error("\"components\" must be a list");
    for (const json& entry : list) {
        // Cleared first, so that an entry without a usable type is not reported under the
        // component before it.
        ctx.component.clear();
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx.Error("each component needs a \"type\"");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        ctx.component = type;
        const TypeInfo* info = ComponentRegistry::Find(type);
        if (!info || !info->isComponent) {
            ctx.Error("unknown component type");
            continue;
        }
        Component* target = nullptr;
        const TypeInfo* transformInfo = ComponentRegistry::FindFor(go->transform());
        // The object got its transform when it was created, so an entry of exactly that type sets
        // fields on it instead of adding a second one.
        if (transformInfo && transformInfo->name == type) {
            target = go->transform();
        } else if (overridesOnly) {
            // The search runs to the end: of two components of the same type, the last gets the
            // fields. If there is none, the component is added, so an instance can also extend its
            // template.
            for (const auto& c : go->components())
                if (ComponentRegistry::TypeNameOf(c.get()) == type) target = c.get();
            if (!target) target = go->AddComponent(type);
        } else {
            target = go->AddComponent(type);
        }
        if (target) {
            ReadFields(target, *info, entry, ctx);
            // Runs after each entry, before this context's fixups. A component that an instance
            // overrides gets the call twice, once from the template's entry and once from the
            // override, so the hook must bear being repeated.
            target->OnAfterDeserialize();
        }
    }
    ctx.component.clear();
}

GameObject* Build(const json& j, Transform* parent, const std::string& parentPath, LoadContext& ctx, int depth);

// A child that fails returns null, which is ignored here: its error is already in the context, and
// going on to its siblings lets one load report the faults of all of them.
void BuildChildren(const json& j, GameObject* go, const std::string& path, LoadContext& ctx, int depth) {
    if (!j.contains("children")) return;
    if (!j["children"].is_array()) return ctx.Error("\"children\" must be a list");
    for (const json& child : j["children"]) Build(child, go->transform(), path, ctx, depth + 1);
}

// The path shown in errors: "Panel" under "Canvas" gives "Canvas/Panel", and a root, whose parent
// path is empty, is just its name. A name that is not a string gives the fallback; ApplyHeader is
// what reports it.
std::string PathOf(const json& j, const std::string& parentPath, const std::string& fallback) {
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : fallback;
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// An instance's changes to objects deep inside its template: each entry names an object by
// its path below the instance's root, may switch it on or off ("active") and lists
// component fields to set on it, as the instance's own "components" do for the root.
void ApplyOverrides(const json& list, GameObject* root, const std::string& rootPath, LoadContext& ctx) {
    if (!list.is_array()) return ctx.Error("\"overrides\" must be a list");
    for (const json& entry : list) {
        // Back to the instance's own path, since the entry before left a deeper one and a
        // malformed entry has no path of its own.
        ctx.objectPath = rootPath;
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
            ctx.Error("each override needs a \"path\" below the instance");
            continue;
        }
        const std::string path = entry["path"].get<std::string>();
        // An empty path counts as not found: the root is changed through the instance's own keys,
        // not through an override.
        Transform* target = path.empty() ? nullptr : root->transform()->Find(path);
        ctx.objectPath = rootPath + "/" + path;
        if (!target) {
            ctx.Error("no object at this path in the template");
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "path" && it.key() != "active" && it.key() != "components" && it.key() != "comment")
                ctx.Error("unknown key \"" + it.key() + "\" on an override");
        ctx.field = "active";
        if (bool a = true; entry.contains("active") && ReadValue(entry["active"], a, ctx)) target->gameObject()->SetActive(a);
        ctx.field.clear();
        if (entry.contains("components")) ApplyComponents(entry["components"], target->gameObject(), ctx, true);
    }
    ctx.objectPath = rootPath;
}

GameObject* BuildInstance(const json& j, Transform* parent, const std::string& parentPath, LoadContext& ctx, int depth) {
    const std::string ref = j["template"].is_string() ? j["template"].get<std::string>() : "";
    const Prefab* nested = Resources::Load<Prefab>(ref);
    // Until the template is built its root's name is unknown, so an unnamed instance goes by its
    // reference here; the path is worked out again below from the name the built object has.
    ctx.objectPath = PathOf(j, parentPath, ref);
    if (!nested) {
        ctx.Error("no template at \"" + ref + "\"");
        return nullptr;
    }
    // The template gets a context of its own, so its error paths start at its own root and its
    // fixups are resolved against that root. They run before the instance's name, overrides and
    // extra children are applied. The depth is carried on, which is what stops a template that
    // holds itself.
    LoadContext inner(nested->file());
    GameObject* go = Build(nested->root(), parent, "", inner, depth + 1);
    if (go) {
        inner.root = go;
        inner.RunFixups();
    }
    // Copied outward even when an object was built, so a fault inside a nested template fails the
    // outer build as well.
    for (const std::string& e : inner.errors()) ctx.Error("in template \"" + ref + "\": " + e);
    if (!go) return nullptr;
    const std::string path = PathOf(j, parentPath, go->name());
    ctx.objectPath = path;
    ApplyHeader(j, go, ctx);
    if (j.contains("components")) ApplyComponents(j["components"], go, ctx, true);
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], go, path, ctx);
    BuildChildren(j, go, path, ctx, depth);
    return go;
}

// The outermost object has depth 1, and an instance uses two levels: one for itself and one for
// its template's root. A template with itself as a direct child thus has its roots at depths 1, 3,
// 5 and so on to 63; the next would be at 65, which is refused.
GameObject* Build(const json& j, Transform* parent, const std::string& parentPath, LoadContext& ctx, int depth) {
    if (depth > kMaxObjectDepth) {
        ctx.Error("objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                  " levels (children and templates inside each other; a template that holds itself?)");
        return nullptr;
    }
    if (!j.is_object()) {
        ctx.Error("an object must be a JSON object");
        return nullptr;
    }
    // Must come before the object is created below: an instance's object is made from the
    // template's root, not from this entry.
    if (j.contains("template")) return BuildInstance(j, parent, parentPath, ctx, depth);
    const std::string path = PathOf(j, parentPath, "GameObject");
    ctx.objectPath = path;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsObjectKey(it.key())) ctx.Error("unknown key \"" + it.key() + "\" on an object");
    if (j.contains("overrides")) ctx.Error("\"overrides\" belongs on an instance of a template");
    bool rect = j.contains("rectTransform") && j["rectTransform"].is_boolean() && j["rectTransform"].get<bool>();
    // The kind of transform is chosen at creation, so this flag is read ahead of the rest. The
    // placeholder name is the same as the fallback in PathOf, so an unnamed object and its error
    // path agree.
    GameObject* go = Scene::active()->CreateGameObject("GameObject", parent, rect);
    // Set before any component is added; otherwise hooks could run on an object whose fields and
    // children are not there yet.
    go->setUnderConstruction(true);
    ApplyHeader(j, go, ctx);
    if (j.contains("components")) ApplyComponents(j["components"], go, ctx, false);
    BuildChildren(j, go, path, ctx, depth);
    return go;
}

// Only clears the flags, down the whole tree. Waking the objects is a separate step, so that no
// hook meets a part of the tree still marked as under construction.
void FinishConstruction(GameObject* go) {
    go->setUnderConstruction(false);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) FinishConstruction(t->GetChild(i)->gameObject());
}

// Builds the tree with every hook held back; null (and nothing left behind) on errors.
GameObject* BuildHeld(const Prefab* prefab, Transform* parent, LoadContext& ctx) {
    if (!prefab) return nullptr;
    if (!Scene::active()) {
        Debug::LogError("Instantiate(" + prefab->file() + ") outside a running scene");
        return nullptr;
    }
    GameObject* root = Build(prefab->root(), parent, "", ctx, 1);
    if (root) {
        ctx.root = root;
        ctx.RunFixups();
    }
    // Checked after the fixups, since these can add errors too. A partly built tree is destroyed
    // while still held, without ever having been released.
    if (ctx.failed()) {
        if (root) Scene::active()->DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

// The order matters: the flags must be off throughout the tree before the refresh lets the hooks
// run. Callers place the root before this call, so that Awake sees the final position.
GameObject* Release(GameObject* root) {
    FinishConstruction(root);
    root->RefreshActiveState();
    return root;
}

// Live copies.
GameObject* CloneHeld(const GameObject* original, Transform* parent, LoadContext& ctx) {
    // First pass of a copy: makes the objects and components and notes each original with its copy
    // in the remap table. Fields wait for CopyFields, because a parent's component may refer to a
    // child that has no copy yet.
    const bool rect = ComponentRegistry::TypeNameOf(original->transform()) == "RectTransform";
    GameObject* go = Scene::active()->CreateGameObject(original->name(), parent, rect);
    go->setUnderConstruction(true);
    go->setLayer(original->layer());
    go->setTag(original->tag());
    Transform* t = go->transform();
    const Transform* o = original->transform();
    t->setLocalPosition(o->localPosition());
    t->setLocalRotation(o->localRotation());
    t->setLocalScale(o->localScale());
    go->SetActive(original->activeSelf());
    ctx.remap[original] = go;
    ctx.remap[o] = t;
    for (const auto& c : original->components()) {
        // The transform is already paired above, and a component waiting to be destroyed gets no
        // copy.
        if (c.get() == o || c->lifecycle().pendingDestroy) continue;
        std::string_view type = ComponentRegistry::TypeNameOf(c.get());
        Component* copy = go->AddComponent(type);
        if (!copy) {
            ctx.objectPath = original->name();
            ctx.Error("cannot copy a component of an unregistered type");
            continue;
        }
        copy->setEnabled(c->enabled());
        ctx.remap[c.get()] = copy;
    }
    for (int i = 0; i < o->childCount(); ++i) CloneHeld(o->GetChild(i)->gameObject(), t, ctx);
    return go;
}

// Second pass, run when the table is complete, so that each field copy can look up the counterpart
// of an object it refers to. Game objects are skipped, as CloneHeld has already set their name,
// layer, tag and active flag. OnAfterDeserialize may run on one copy while another still lacks its
// fields.
void CopyFields(LoadContext& ctx) {
    for (auto& [from, to] : ctx.remap) {
        if (dynamic_cast<const GameObject*>(from)) continue;
        const TypeInfo* info = ComponentRegistry::FindFor(from);
        if (!info) continue;
        for (const FieldInfo& f : info->fields) f.Copy(to, from, ctx);
        if (auto* c = dynamic_cast<Component*>(to)) c->OnAfterDeserialize();
    }
}

// Builds held, places the root (world placement) when asked, then lets the hooks run.
GameObject* InstantiatePlaced(const Prefab* prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (!prefab) {
        Debug::LogError("Instantiate: the template is null");
        return nullptr;
    }
    LoadContext ctx(prefab->file());
    GameObject* root = BuildHeld(prefab, parent, ctx);
    if (!root) {
        Debug::LogError(ctx.ErrorText());
        return nullptr;
    }
    // The two pointers go together: a position without a rotation would dereference null. With
    // neither, the root keeps the local placement from the template.
    if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    return Release(root);
}

}  // namespace

Prefab::Prefab(nlohmann::json root, std::string file)
    : root_(std::make_unique<const nlohmann::json>(std::move(root))), file_(std::move(file)) {}

// Defined here because the header only forward-declares the json type, and destroying the
// unique_ptr needs the complete one.
Prefab::~Prefab() = default;

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    return InstantiatePlaced(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab* prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiatePlaced(prefab, parent, &position, &rotation);
}

// Passes on the original's world placement, so the copy appears in the same spot even under a
// different parent.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return Instantiate(original, original->transform()->position(), original->transform()->rotation(), parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original || !Scene::active()) return nullptr;
    LoadContext ctx("(copy of " + original->name() + ")");
    GameObject* root = CloneHeld(original, parent, ctx);
    CopyFields(ctx);
    if (ctx.failed()) {
        Debug::LogError(ctx.ErrorText());
        Scene::active()->DestroyImmediate(root);
        return nullptr;
    }
    // Replaces the local position and rotation that CloneHeld gave the root; its scale stays the
    // copied local one, so it can look different under a scaled parent.
    root->transform()->SetPositionAndRotation(position, rotation);
    return Release(root);
}

bool InstantiateScene(const Prefab* sceneFile) {
    if (!sceneFile || !Scene::active()) return false;
    LoadContext ctx(sceneFile->file());
    // Read in place: a copy of the list would copy every object tree of the scene.
    static const json kNoObjects = json::array();
    // A file without "objects" is a valid, empty scene and gives true; only an "objects" that is
    // not a list is refused.
    const auto found = sceneFile->root().find("objects");
    const json& objects = found != sceneFile->root().end() ? *found : kNoObjects;
    if (!objects.is_array()) {
        Debug::LogError(sceneFile->file() + ": \"objects\" must be a list");
        return false;
    }
    for (const json& obj : objects)
        if (GameObject* go = Build(obj, nullptr, "", ctx, 1)) ctx.sceneRoots.push_back(go);
    // One context serves all the roots and its fixups run after the last is built, so a reference
    // in the first root can reach an object in a later one.
    ctx.RunFixups();
    if (ctx.failed()) {
        Debug::LogError(ctx.ErrorText());
        for (GameObject* go : ctx.sceneRoots) Scene::active()->DestroyImmediate(go);
        return false;
    }
    // Two loops on purpose: every root is finished before the first is refreshed, so an Awake in
    // one root never finds another still under construction.
    for (GameObject* go : ctx.sceneRoots) FinishConstruction(go);
    for (GameObject* go : ctx.sceneRoots) go->RefreshActiveState();
    return true;
}

// Does a real build, fixups included, and destroys the result without releasing it. With no scene
// active, a temporary one is made active for the purpose.
std::string ValidatePrefab(const Prefab* prefab) {
    if (!prefab) return "no template";
    std::unique_ptr<Scene> scratch;
    Scene* previous = Scene::active();
    if (!previous) {
        scratch = std::make_unique<Scene>("validation", -1);
        Scene::SetActive(scratch.get());
    }
    LoadContext ctx(prefab->file());
    GameObject* root = BuildHeld(prefab, nullptr, ctx);
    if (root) Scene::active()->DestroyImmediate(root);
    // Must come before the return destroys the temporary scene, or the active scene would be left
    // pointing at a dead object.
    if (scratch) Scene::SetActive(previous);
    return ctx.ErrorText();
}

}  // namespace tb
