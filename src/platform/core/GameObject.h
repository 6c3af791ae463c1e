#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tb {

class Component;
class Scene;
class Transform;

// A node of the scene: a name, a layer, an active flag, a transform and components.
// Game objects are owned by their scene; hold them by pointer within a frame and by
// Ref<GameObject> across frames.
class GameObject : public Object {
public:
    // Creates an object in the running scene. `rectTransform` gives it a RectTransform
    // (user-interface objects) instead of a plain Transform.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr, bool rectTransform = false);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer_ != layer) ++s_layerChanges;
        layer_ = layer;
    }
    // Counts layer changes of every object, so that physics can tell when its layer
    // filters need a look without reading every object's layer every step.
    static uint32_t layerChanges() { return s_layerChanges; }
    // Counts changes to what GetComponent and a walk up the parents would find anywhere:
    // components added, removed, switched on or off or going; objects reparented or
    // going. What caches such a lookup (a canvas its scaler) looks again when it moved.
    static uint32_t shapeChanges() { return s_shapeChanges; }
    static void NoteShapeChange() { ++s_shapeChanges; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent();
    // By registered type name (templates); null with an error logged if unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only; "A/B/C" walks from a root object named A.
    static GameObject* Find(std::string_view nameOrPath);

    // Engine side.
    Component* AddComponentInstance(std::unique_ptr<Component> c, uint8_t tickFlags);
    void RemoveComponentInstance(Component* c);
    bool pendingDestroy() const { return pendingDestroy_; }
    void MarkPendingDestroy() {
        pendingDestroy_ = true;
        NoteShapeChange();
    }
    // Objects built by Instantiate hold back their hooks until the whole tree exists.
    bool underConstruction() const { return underConstruction_; }
    void setUnderConstruction(bool v) { underConstruction_ = v; }
    // Recomputes active-in-hierarchy for this subtree and runs the hooks that follow.
    void RefreshActiveState();

private:
    friend class Scene;
    GameObject(std::string name, Scene* scene, bool rectTransform);
    void SetActiveInHierarchy(bool active);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint32_t s_layerChanges = 0;
    static inline uint32_t s_shapeChanges = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool underConstruction_ = false;
};


template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>(), Component::TickFlagsOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->lifecycle().pendingDestroy) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->lifecycle().pendingDestroy) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}


template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace tb
