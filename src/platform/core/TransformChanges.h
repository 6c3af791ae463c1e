#pragma once
#include <vector>

namespace tb {

class Transform;

// The transforms one owner watches (the physics world watches those of its colliders),
// and which of them changed since it last looked: a transform that changes, or whose
// parent or any ancestor changes, puts itself on the list once. The owner then visits
// only what moved instead of comparing every transform it follows.
//
// A transform is watched by one list at a time; watching counts, so that two colliders
// on one object can each watch and stop watching it. A transform that goes while it is
// listed takes itself off. Main thread only.
class TransformChanges {
public:
    TransformChanges() = default;
    ~TransformChanges();
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    void Watch(Transform* t);
    void Unwatch(Transform* t);
    bool empty() const { return changed_.empty(); }

    // Calls visit(Transform*) for each transform changed since the last Drain, each once,
    // and empties the list. A transform that changes during the visit is listed again.
    template <class F>
    void Drain(F&& visit) {
        draining_.swap(changed_);
        for (Transform* t : draining_) {
            if (!t) continue;  // went while listed
            Unlist(t);
            visit(t);
        }
        draining_.clear();
    }

private:
    friend class Transform;
    void Changed(Transform* t);
    void Forget(Transform* t);  // the transform is going
    static void Unlist(Transform* t);

    std::vector<Transform*> changed_;
    std::vector<Transform*> draining_;
};

}  // namespace tb
