#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tb {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Which per-frame hooks a component type overrides; only those are ticked.
enum TickFlags : uint8_t {
    kTickNone = 0,
    kTickUpdate = 1,
    kTickLateUpdate = 2,
    kTickFixedUpdate = 4,
    kHasStart = 8,
};

// A behaviour on a game object. Include GameObject.h for the GetComponent templates. The engine calls the hooks below; game code never
// calls them itself. Contracts:
//   Awake      once, when the component is created in an active object (or when its
//              object first becomes active). Touch only your own data.
//   OnEnable   each time the component becomes enabled and active; subscribe here.
//   Start      once, before the first Update, after every Awake of the same scene or
//              template has run. Look other objects up here.
//   FixedUpdate every physics step; Update every frame; LateUpdate after every Update.
//   OnTriggerEnter/Exit, OnCollisionEnter after the physics step, once per pair.
//   OnDisable  when disabled, deactivated or destroyed; unsubscribe here.
//   OnDestroy  once, at the end of the frame in which it was destroyed.
//   OnAfterDeserialize  right after a template or a live copy has written this
//              component's fields, before Awake; references to other objects may not
//              be resolved yet. Rebuild state derived from the fields here.
// Routines started by a component stop when its object is deactivated or it is
// destroyed; its delayed calls are dropped when it is destroyed.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // Kept beside the object's pointer: most hooks reach for it first, and going through
    // the game object would touch one more block of memory each time.
    Transform* transform() const { return transform_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Cached: enabled and the object active in the hierarchy (read on every tick; the
    // flag lives in Object, beside the vtable pointer).
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    // True for the interface's behaviours (UIBehaviour and what derives from it): the
    // walks over a canvas, at every press and release, tell them without a dynamic_cast.
    bool isUIBehaviour() const { return isUIBehaviour_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines; a name lets StopCoroutine(name) find it, as a restart by name does.
    Coroutine StartCoroutine(Routine routine, std::string_view name = {});
    void StopCoroutine(Coroutine handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Delayed calls of an operation registered by name for this component's type.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float repeatRate);
    void CancelInvoke(std::string_view operation = {});
    bool IsInvoking(std::string_view operation = {}) const;

    // Hooks (engine only).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAfterDeserialize() {}

    // Engine bookkeeping.
    struct Lifecycle {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable ran and OnDisable has not
        bool destroyed = false;       // OnDestroy ran
        bool pendingDestroy = false;
        uint8_t tick = kTickNone;
    };
    Lifecycle& lifecycle() { return life_; }
    const Lifecycle& lifecycle() const { return life_; }
    void AttachTo(GameObject* go);
    void SetActiveAndEnabledCache(bool v) { activeAndEnabled_ = v; }

    // Which hooks T overrides, worked out when the type is added.
    template <class T>
    static constexpr uint8_t TickFlagsOf() {
        uint8_t f = kTickNone;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kTickUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kTickLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kTickFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) f |= kHasStart;
        return f;
    }

protected:
    void MarkAsUIBehaviour() { isUIBehaviour_ = true; }

private:
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which it keeps for life
    bool enabled_ = true;
    bool isUIBehaviour_ = false;
    Lifecycle life_;
};

}  // namespace tb
