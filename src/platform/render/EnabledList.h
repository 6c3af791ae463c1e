#pragma once
#include <algorithm>
#include <vector>

namespace tb {

// The enabled components of one kind, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so the render module visits only what
// is live, and nothing inert costs a frame anything.
template <class T>
class EnabledList {
public:
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) { std::erase(items_, c); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace tb
