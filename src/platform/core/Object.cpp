/*
 * Gives each object its id and life record, and passes destruction on to the scene that holds it.
 * The general Destroy finds the real kind by cast and picks the matching overload, which checks
 * the request before the scene schedules it.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace tb {
namespace {
// Starts at 1, and is atomic so that constructors on different threads draw different ids.
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {}

// Handles that share the record keep it allocated, so they can still read false after the object
// is gone.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return Destroy(go, delay);
    if (auto* c = dynamic_cast<Component*>(obj)) return Destroy(c, delay);
    // Null fails both casts and ends here without a warning.
    if (obj) Debug::LogWarning("Destroy: '" + obj->name() + "' is an asset; assets are not destroyed by the game");
}

void Object::Destroy(GameObject* obj, float delay) {
    if (obj && obj->scene()) obj->scene()->ScheduleDestroy(obj, delay);
}

void Object::Destroy(Component* obj, float delay) {
    if (!obj || !obj->gameObject()) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroy: a Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    obj->gameObject()->scene()->ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(GameObject* obj) {
    if (obj && obj->scene()) obj->scene()->DestroyImmediate(obj);
}

}  // namespace tb
