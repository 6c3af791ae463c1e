/*
 * Holds a scene's objects and takes their components through start, ticking and destruction. A
 * component with a Start or a tick flag waits in pendingStart_ until RunStarts calls its Start and
 * files it in the tick lists its flags name. Destroy requests are queued, and FlushDestroyed runs
 * the closing hooks before it frees the memory. The lists hold raw pointers, so a component that
 * goes has its slots set to null at once, and CompactLists closes the gaps later.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace tb {
namespace {
Scene* g_active = nullptr;

void NullOut(std::vector<Component*>& list, Component* c) {
    for (Component*& p : list)
        if (p == c) p = nullptr;
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    updates_.reserve(256);
    lateUpdates_.reserve(64);
    fixedUpdates_.reserve(64);
}

// The closing hooks run while this scene can still be the active one. The pointer is cleared only
// if it names this scene, since another may have been made active by then.
Scene::~Scene() {
    DestroyAll();
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::active() { return g_active; }
void Scene::SetActive(Scene* s) { g_active = s; }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool rectTransform) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this, rectTransform)));
    GameObject* go = objects_.back().get();
    if (parent) {
        go->transform()->SetParent(parent, false);
        if (parent->gameObject()->underConstruction()) go->setUnderConstruction(true);
    }
    return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

// For "A/B/C" the slash is at 1, so the head is "A" and "B/C" goes to Transform::Find. When a root
// of that name lacks the path, or the object found is inactive, the search goes on with the next
// root of the same name.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && o->name() == nameOrPath && !o->pendingDestroy()) return o.get();
        return nullptr;
    }
    std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform()->parent() || o->name() != head) continue;
        Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// A component that ticks but has no Start of its own must queue here too, because only RunStarts
// puts components into the tick lists.
void Scene::OnComponentAdded(Component* c) {
    const uint8_t f = c->lifecycle().tick;
    if (!(f & (kHasStart | kTickUpdate | kTickLateUpdate | kTickFixedUpdate))) return;
    pendingStart_.push_back(c);
    startsMayBeDue_ = true;
}

void Scene::OnComponentRemoved(Component* c) {
    NullOut(pendingStart_, c);
    NullOut(updates_, c);
    NullOut(lateUpdates_, c);
    NullOut(fixedUpdates_, c);
    listsDirty_ = true;
}

void Scene::ScheduleDestroy(GameObject* go, float delay) {
    if (delay > 0.0f) {
        // Nothing is marked until the delay is over, so the object lives on as usual. Its life
        // record is kept beside the raw pointer to tell later whether something else destroyed it
        // first.
        delayed_.push_back({nullptr, go, go->life(), Time::time() + delay});
        return;
    }
    if (go->pendingDestroy()) return;
    go->MarkPendingDestroy();
    destroyObjects_.push_back(go);
}

void Scene::ScheduleDestroy(Component* c, float delay) {
    if (delay > 0.0f) {
        delayed_.push_back({c, nullptr, c->life(), Time::time() + delay});
        return;
    }
    if (c->lifecycle().pendingDestroy) return;
    c->lifecycle().pendingDestroy = true;
    GameObject::NoteShapeChange();
    destroyComponents_.push_back(c);
}

void Scene::RunStarts() {
    if (!startsMayBeDue_) return;
    // Cleared before the pass, not after: if a Start enables a component the index has already
    // gone by, the flag is set again and the next RunStarts finds it.
    startsMayBeDue_ = false;
    // Components added by a Start (a level built by the state machine's first start)
    // get their own Start in the same pass, before the first Update.
    size_t i = 0;
    // The size is read anew on each turn and the slots are reached by index, as a Start may append
    // to the list and move its storage.
    while (i < pendingStart_.size()) {
        Component* c = pendingStart_[i];
        if (!c || c->lifecycle().pendingDestroy) {
            pendingStart_[i] = nullptr;
            ++i;
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            ++i;  // stays pending until it is enabled
            continue;
        }
        pendingStart_[i] = nullptr;
        Component::Lifecycle& l = c->lifecycle();
        l.started = true;
        c->Start();
        if (l.tick & kTickUpdate) updates_.push_back(c);
        if (l.tick & kTickLateUpdate) lateUpdates_.push_back(c);
        if (l.tick & kTickFixedUpdate) fixedUpdates_.push_back(c);
        ++i;
    }
    std::erase(pendingStart_, nullptr);
}

void Scene::Tick(std::vector<Component*>& list, void (Component::*hook)()) {
    // The count is taken once, so whatever is appended during the pass waits for the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Scene::RunFixedUpdate() { Tick(fixedUpdates_, &Component::FixedUpdate); }

void Scene::RunUpdate() {
    // Written out rather than through Tick: this is the loop the frame spends most in.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        if (c && c->isActiveAndEnabled()) c->Update();
    }
}

void Scene::RunLateUpdate() { Tick(lateUpdates_, &Component::LateUpdate); }

void Scene::CompactLists() {
    if (!listsDirty_) return;
    for (std::vector<Component*>* list : {&updates_, &lateUpdates_, &fixedUpdates_, &pendingStart_}) std::erase(*list, nullptr);
    listsDirty_ = false;
}

void Scene::PromoteDueDelays() {
    const float now = Time::time();
    for (size_t i = 0; i < delayed_.size();) {
        DelayedDestroy& d = delayed_[i];
        // A delay of 2 asked for at time 10 is due at 12 and is taken as soon as the clock reads
        // 12 or more.
        if (now < d.due) {
            ++i;
            continue;
        }
        if (d.life && d.life->alive) {
            if (d.object) ScheduleDestroy(d.object, 0.0f);
            if (d.component) ScheduleDestroy(d.component, 0.0f);
        }
        // The last entry fills the gap and the index stays put, so that the moved entry is checked
        // as well. The order of the entries is not kept.
        delayed_[i] = std::move(delayed_.back());
        delayed_.pop_back();
    }
}

void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectSubtree(t->GetChild(i)->gameObject(), out);
}

// Runs the closing hooks of one component without freeing it. OnDisable comes only if it was
// enabled, OnDestroy only if it was awoken. Routines and delayed calls are dropped between the
// two, so one begun in OnDisable goes as well. Once `destroyed` is set, a further call does
// nothing.
void Scene::TearDown(Component* c) {
    Component::Lifecycle& l = c->lifecycle();
    if (l.destroyed) return;
    l.pendingDestroy = true;
    GameObject::NoteShapeChange();
    if (l.enabledCalled) {
        l.enabledCalled = false;
        c->SetActiveAndEnabledCache(false);
        c->OnDisable();
    }
    if (RoutineScheduler* s = RoutineScheduler::current()) {
        s->StopAll(c);
        s->CancelInvoke(c);
    }
    if (l.awoken) c->OnDestroy();
    l.destroyed = true;
    OnComponentRemoved(c);
}

void Scene::TearDown(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* o : subtree) {
        o->MarkPendingDestroy();
        const size_t count = o->components().size();
        for (size_t i = 0; i < count; ++i) TearDown(o->components()[i].get());
    }
}

void Scene::FreeObject(GameObject* go) {
    std::vector<GameObject*> subtree;
    // Collected before the memory goes, as the walk needs the live transforms; detaching then
    // takes the tree away from a parent that stays.
    CollectSubtree(go, subtree);
    go->transform()->SetParent(nullptr, false);
    const auto inSubtree = [&](const std::unique_ptr<GameObject>& o) {
        return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
    };
    // What goes is mostly what came last (effects, a picked acorn's splash): look for the
    // first of it from the back, and leave the objects before it untouched, as a search
    // from the front would.
    auto first = objects_.end();
    // With 100 objects of which the last two go, two steps bring this to 0 and leave `first` at
    // index 98, so remove_if looks at two slots only.
    size_t unseen = subtree.size();
    for (auto it = objects_.end(); unseen > 0 && it != objects_.begin();)
        if (inSubtree(*--it)) first = it, --unseen;
    objects_.erase(std::remove_if(first, objects_.end(), inSubtree), objects_.end());
}

void Scene::FlushDestroyed() {
    PromoteDueDelays();
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out first, so that requests made by its hooks land in the empty
        // queues and form the next round.
        std::vector<Component*> components = std::move(destroyComponents_);
        destroyComponents_.clear();
        std::vector<GameObject*> objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (Component* c : components) {
            if (c->gameObject()->pendingDestroy()) continue;  // goes with its object
            TearDown(c);
            c->gameObject()->RemoveComponentInstance(c);
        }
        // The whole batch is torn down before any object of it is freed, so an OnDestroy can still
        // reach the others.
        for (GameObject* go : objects) TearDown(go);
        // A child whose parent is also going is freed with the parent.
        for (GameObject* go : objects) {
            Transform* p = go->transform()->parent();
            bool parentGoing = false;
            for (; p; p = p->parent())
                if (p->gameObject()->pendingDestroy() &&
                    std::find(objects.begin(), objects.end(), p->gameObject()) != objects.end())
                    parentGoing = true;
            if (!parentGoing) FreeObject(go);
        }
    }
    CompactLists();
}

void Scene::DestroyImmediate(GameObject* go) {
    TearDown(go);
    FreeObject(go);
    CompactLists();
}

void Scene::DestroyAll() {
    // Roots are enough, as TearDown covers the tree below each. The hooks all run before objects_
    // is cleared.
    for (GameObject* root : GetRootGameObjects()) TearDown(root);
    objects_.clear();
    pendingStart_.clear();
    updates_.clear();
    lateUpdates_.clear();
    fixedUpdates_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    delayed_.clear();
}

// Counts started components only, leaving out emptied slots. A flag other than the two tested
// reads the fixed-update list.
int Scene::tickCount(uint8_t flag) const {
    const std::vector<Component*>* l = flag == kTickUpdate ? &updates_ : flag == kTickLateUpdate ? &lateUpdates_ : &fixedUpdates_;
    return static_cast<int>(std::count_if(l->begin(), l->end(), [](Component* c) { return c != nullptr; }));
}

}  // namespace tb
