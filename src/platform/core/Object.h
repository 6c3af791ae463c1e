#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tb {

class GameObject;
class Component;
class Transform;

namespace detail {
// Shared by an object and every weak handle to it; cleared when the object is freed.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything the scene owns or the resources hold: game objects, components,
// assets. Destroy only marks; the object is freed at the end of the frame.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

    // Destroys a game object (with its children) or a component at the end of this
    // frame, or `delay` seconds of game time from now.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void Destroy(GameObject* obj, float delay = 0.0f);
    static void Destroy(Component* obj, float delay = 0.0f);
    // Frees at once. Only for objects outside a running frame (tests, tools, scene unload).
    static void DestroyImmediate(GameObject* obj);

protected:
    // Kept next to the vtable pointer, in the first cache line of every object: the
    // frame reads it for each ticking component just before the virtual call.
    bool activeAndEnabled_ = false;
    std::string name_;

private:
    uint64_t id_;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace tb
