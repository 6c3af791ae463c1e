#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"

namespace tb {

class GameObject;
class Graphic;
class UIDrawList;

// One visible graphic with what its ancestors leave it.
struct CanvasElement {
    static constexpr int kDepth = 8;
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // product of the canvas groups above
    bool blocksRaycasts = true;  // no group above lets the pointer through
    bool clipped = false;
    Rect clip;                   // screen pixels, when clipped
    float pixelScale = 1.0f;     // pixels per canvas unit
    // Drawing order: per level of sorting scope, (sorting order, place in the walk).
    std::array<uint64_t, kDepth> key{};
};

// Walks every enabled screen canvas and lists its visible graphics back to front.
//
// Order: graphics draw in hierarchy order (depth first, parents before children)
// within their sorting scope. A root canvas is a scope ordered by its sortingOrder; a
// nested canvas that overrides sorting is a scope of its own among the root canvases;
// a sorting group is a scope among the items of the scope it sits in, where the plain
// graphics count as order 0. Ties keep hierarchy order. The event system hits the
// same list from the front.
class CanvasCollector {
public:
    void Collect();
    const std::vector<CanvasElement>& elements() const { return elements_; }

    // The topmost raycast target under a screen point; null when none.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Every element's quads, back to front.
    void Draw(UIDrawList& list) const;

private:
    struct State {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        float pixelScale = 1.0f;
        std::array<uint64_t, CanvasElement::kDepth> path{};
        int depth = 0;  // the scope's level in `path`
    };
    void Walk(GameObject* go, const State& inherited, bool isRoot);
    uint64_t Next(int order);

    std::vector<CanvasElement> elements_;
    uint32_t sequence_ = 0;
};

}  // namespace tb
