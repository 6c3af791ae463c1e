/*
 * Builds scene nodes, owns their components and turns changes of active state into component
 * hooks. SetActive and RefreshActiveState work out the effective state from the parent, then
 * SetActiveInHierarchy carries it down the subtree, parents before children. Each component passes
 * through ApplyComponentState, whose lifecycle flags keep Awake to one call and OnEnable and
 * OnDisable in pairs. A component added later takes the same path through AddComponentInstance,
 * unless the object is under construction, when its hooks are held back.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace tb {
namespace {

std::unique_ptr<Transform> MakeTransform(bool rect) {
    if (rect) {
        if (std::unique_ptr<Component> c = ComponentRegistry::Create("RectTransform")) {
            return std::unique_ptr<Transform>(static_cast<Transform*>(c.release()));
        }
        Debug::LogWarning("RectTransform is not registered (the UI module is not linked); using a Transform");
    }
    return std::make_unique<Transform>();
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene, bool rectTransform) : scene_(scene) {
    name_ = std::move(name);
    std::unique_ptr<Transform> t = MakeTransform(rectTransform);
    transform_ = t.get();
    t->AttachTo(this);
    // The transform enters the list without AddComponentInstance, so its state is set by hand;
    // marked awoken, it never gets an Awake call.
    t->lifecycle().awoken = true;
    t->SetActiveAndEnabledCache(true);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Transform last: other components may still look at it while they go.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool rectTransform) {
    Scene* s = Scene::active();
    if (!s) {
        Debug::LogError("GameObject::Create('" + name + "') outside a running scene");
        return nullptr;
    }
    return s->CreateGameObject(std::move(name), parent, rectTransform);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveState();
}

void GameObject::RefreshActiveState() {
    Transform* p = transform_->parent();
    // An object switched on under an inactive parent stays inactive in the hierarchy: true &&
    // false gives false.
    SetActiveInHierarchy(activeSelf_ && (!p || p->gameObject()->activeInHierarchy_));
}

namespace {

// Runs the hooks that follow from a component's new state.
void ApplyComponentState(Component* c, bool objectActive, bool wasActive) {
    Component::Lifecycle& l = c->lifecycle();
    if (l.pendingDestroy && l.destroyed) return;
    // Awake waits for the object to be active but not for the component to be enabled. The flag is
    // set before the call, so a nested pass started by Awake cannot run it twice.
    if (objectActive && !l.awoken) {
        l.awoken = true;
        c->Awake();
    }
    // Worked out after Awake, so a component that disables itself there gets no OnEnable.
    const bool shouldBeEnabled = objectActive && c->enabled() && !l.destroyed;
    c->SetActiveAndEnabledCache(shouldBeEnabled);
    if (shouldBeEnabled && !l.started)
        if (Scene* s = c->gameObject()->scene()) s->NoteMayStart();
    if (shouldBeEnabled && !l.enabledCalled) {
        l.enabledCalled = true;
        c->OnEnable();
    } else if (!shouldBeEnabled && l.enabledCalled) {
        l.enabledCalled = false;
        c->OnDisable();
    }
    // Routines stop only when the object goes from active to inactive; disabling just the
    // component leaves them running.
    if (!objectActive && wasActive) {
        if (RoutineScheduler* s = RoutineScheduler::current()) s->StopAll(c);
    }
}

}  // namespace

void GameObject::SetActiveInHierarchy(bool active) {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = active;
    if (!underConstruction_) {
        const size_t count = components_.size();
        // Components added by a hook lie past count and had their state applied on being added;
        // the second bound covers a list that shrinks meanwhile.
        for (size_t i = 0; i < count && i < components_.size(); ++i)
            ApplyComponentState(components_[i].get(), active, was);
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        GameObject* child = transform_->GetChild(i)->gameObject();
        child->SetActiveInHierarchy(active && child->activeSelf_);
    }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c, uint8_t tickFlags) {
    Component* raw = c.get();
    raw->AttachTo(this);
    raw->lifecycle().tick = tickFlags;
    components_.push_back(std::move(c));
    NoteShapeChange();
    if (scene_) scene_->OnComponentAdded(raw);
    // Awake and OnEnable may run before the caller gets the pointer. Passing the same state twice
    // means no routines are stopped.
    if (!underConstruction_) ApplyComponentState(raw, activeInHierarchy_, activeInHierarchy_);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (!c) {
        Debug::LogError("AddComponent: no component type named '" + std::string(typeName) + "' is registered");
        return nullptr;
    }
    uint8_t flags = ComponentRegistry::TickFlagsOf(typeName);
    return AddComponentInstance(std::move(c), flags);
}

void GameObject::RemoveComponentInstance(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing destroys the component, so c dangles afterwards.
    if (it != components_.end()) components_.erase(it);
    NoteShapeChange();
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene* s = Scene::active();
    return s ? s->Find(nameOrPath) : nullptr;
}

}  // namespace tb
