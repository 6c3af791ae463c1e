/*
 * Keeps one sorted list of raw pointers that it does not own; a drawer leaves it on destruction at
 * the latest.
 */
#include "platform/render/OverlayDrawer.h"

#include <algorithm>

namespace tb {
namespace {

std::vector<OverlayDrawer*>& Drawers() {
    static std::vector<OverlayDrawer*> drawers;
    return drawers;
}

}  // namespace

OverlayDrawer::~OverlayDrawer() { Remove(this); }

void OverlayDrawer::Add(OverlayDrawer* drawer) {
    auto& d = Drawers();
    if (std::find(d.begin(), d.end(), drawer) != d.end()) return;
    d.push_back(drawer);
    // The order is read only here, so a later change needs Remove and Add. Equal orders keep their
    // order of adding.
    std::stable_sort(d.begin(), d.end(),
                     [](const OverlayDrawer* a, const OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
}

void OverlayDrawer::Remove(OverlayDrawer* drawer) { std::erase(Drawers(), drawer); }

const std::vector<OverlayDrawer*>& OverlayDrawer::all() { return Drawers(); }

}  // namespace tb
