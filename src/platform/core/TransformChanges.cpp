/*
 * Lists a changed transform once until drained: MarkDirty calls Changed only while listed_ is
 * false, and Drain or Forget clears that flag.
 */
#include "platform/core/TransformChanges.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Transform.h"

namespace tb {

TransformChanges::~TransformChanges() {
    // Transforms still watched outlive the list only when their owner forgot them; leave
    // none pointing here.
    for (std::vector<Transform*>* list : {&changed_, &draining_})
        for (Transform* t : *list)
            if (t) Unlist(t);
}

void TransformChanges::Watch(Transform* t) {
    assert((!t->changes_ || t->changes_ == this) && "a transform is watched by one list at a time");
    t->changes_ = this;
    ++t->watchers_;
    // A quiet mark left from before would stop MarkDirty before it reaches Changed.
    t->MayBeFollowedHere();
}

void TransformChanges::Unwatch(Transform* t) {
    if (t->changes_ != this || t->watchers_ == 0) return;
    if (--t->watchers_ > 0) return;
    // Must precede clearing changes_, which the destructor of a listed transform dereferences.
    if (t->listed_) Forget(t);
    t->changes_ = nullptr;
}

void TransformChanges::Changed(Transform* t) {
    t->listed_ = true;
    changed_.push_back(t);
}

void TransformChanges::Forget(Transform* t) {
    // Entries become null rather than being erased, since Drain may be iterating draining_.
    for (std::vector<Transform*>* list : {&changed_, &draining_})
        std::replace(list->begin(), list->end(), t, static_cast<Transform*>(nullptr));
    t->listed_ = false;
}

void TransformChanges::Unlist(Transform* t) { t->listed_ = false; }

}  // namespace tb
