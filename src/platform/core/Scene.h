#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace tb {

class Component;
class GameObject;
class Transform;

// The objects of one loaded scene and the engine's per-scene lists: components waiting
// for Start, the components that tick, and what is to be destroyed at the end of the frame.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene objects are created in (the Engine sets it).
    static Scene* active();
    static void SetActive(Scene* s);

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool rectTransform = false);
    std::vector<GameObject*> GetRootGameObjects() const;
    // Active objects only; "A/B" walks from a root named A.
    GameObject* Find(std::string_view nameOrPath) const;
    size_t objectCount() const { return objects_.size(); }

    // Called by GameObject and Component.
    void OnComponentAdded(Component* c);
    void OnComponentRemoved(Component* c);
    // A component not yet started became active and enabled: the next RunStarts looks.
    void NoteMayStart() { startsMayBeDue_ = true; }
    void ScheduleDestroy(GameObject* go, float delay);
    void ScheduleDestroy(Component* c, float delay);

    // Frame steps, in the order the Engine calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Frees every object now, with OnDisable and OnDestroy (unload).
    void DestroyAll();
    // Frees one object tree now.
    void DestroyImmediate(GameObject* go);

    int tickCount(uint8_t flag) const;

private:

    void TearDown(GameObject* go);
    void TearDown(Component* c);
    void FreeObject(GameObject* go);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;
    void Tick(std::vector<Component*>& list, void (Component::*hook)());
    // Drops the slots of removed components from the per-frame lists.
    void CompactLists();
    void PromoteDueDelays();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStart_;
    // Whether anything was added or enabled since RunStarts last looked: what it left
    // pending was switched off then, and stays so until a component is enabled.
    bool startsMayBeDue_ = false;
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
    bool listsDirty_ = false;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    struct DelayedDestroy {
        Component* component;  // or null when `object` is set
        GameObject* object;
        std::shared_ptr<struct detail::Life> life;
        float due;
    };
    std::vector<DelayedDestroy> delayed_;
};

}  // namespace tb
