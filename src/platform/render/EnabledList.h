#pragma once
#include <algorithm>
#include <iterator>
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
    // Add lists each component once, and what goes is mostly what came last (an aim's
    // dots, the bird's model that just took over): look for it from the back.
    void Remove(T* c) {
        const auto it = std::find(items_.rbegin(), items_.rend(), c);
        if (it != items_.rend()) items_.erase(std::next(it).base());
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace tb
