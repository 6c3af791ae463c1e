/*
 * Links a component to its game object and forwards its routine and delayed-call requests to the
 * current RoutineScheduler, naming itself as the owner where a request is not made by handle. The
 * scheduler is looked up on each call; while there is none, requests do nothing and StartCoroutine
 * returns a default handle.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"

namespace tb {

Component::Component() = default;
Component::~Component() = default;

void Component::AttachTo(GameObject* go) {
    gameObject_ = go;
    transform_ = go ? go->transform() : nullptr;
}

void Component::setEnabled(bool e) {
    // Setting the same value again stops here, so it neither notes a shape change nor refreshes
    // the object.
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject::NoteShapeChange();
    // While the object is under construction, or before one is attached, only the flag is stored
    // and no refresh runs from here.
    if (gameObject_ && !gameObject_->underConstruction()) gameObject_->RefreshActiveState();
}

Coroutine Component::StartCoroutine(Routine routine, std::string_view name) {
    RoutineScheduler* s = RoutineScheduler::current();
    if (!s) return {};
    return s->Start(this, std::move(routine), name);
}

void Component::StopCoroutine(Coroutine handle) {
    if (RoutineScheduler* s = RoutineScheduler::current()) s->Stop(handle);
}

void Component::StopCoroutine(std::string_view name) {
    if (RoutineScheduler* s = RoutineScheduler::current()) s->Stop(this, name);
}

void Component::StopAllCoroutines() {
    if (RoutineScheduler* s = RoutineScheduler::current()) s->StopAll(this);
}

void Component::Invoke(std::string_view operation, float delay) {
    // The name is copied into a string of its own, since the caller's view may be gone when the
    // delay ends.
    if (RoutineScheduler* s = RoutineScheduler::current()) s->Invoke(this, std::string(operation), delay);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
    if (RoutineScheduler* s = RoutineScheduler::current()) s->Invoke(this, std::string(operation), delay, repeatRate);
}

void Component::CancelInvoke(std::string_view operation) {
    if (RoutineScheduler* s = RoutineScheduler::current()) s->CancelInvoke(this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
    RoutineScheduler* s = RoutineScheduler::current();
    return s && s->IsInvoking(this, operation);
}

}  // namespace tb
