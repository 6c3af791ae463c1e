#pragma once
#include <vector>

namespace tb {

class QuadBatch;

// Something drawn flat on top of the 3D picture in pixels of the screen: the interface
// canvas. Drawers register while they are enabled and are called every drawn frame,
// lowest overlayOrder first, into one quad batch.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer();
    virtual int overlayOrder() const { return 0; }
    virtual void DrawOverlay(QuadBatch& batch) = 0;

    static void Add(OverlayDrawer* drawer);
    static void Remove(OverlayDrawer* drawer);
    // In drawing order.
    static const std::vector<OverlayDrawer*>& all();
};

}  // namespace tb
