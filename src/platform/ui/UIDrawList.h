#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"

namespace tb {

class Texture2D;

struct UIVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;        // texture coordinates, v up
};

// Four corners in the order bottom-left, top-left, top-right, bottom-right of the
// element (after rotation and scale they need not be axis-aligned); drawn as the
// triangles (0, 1, 2) and (0, 2, 3). A radial fill uses quads with two equal corners.
struct UIQuad {
    UIVertex v[4];
    Color color;  // straight (not premultiplied) alpha
};

// A run of quads drawn with one texture and one clip rectangle. A null texture means
// plain white (colour only).
struct UIBatch {
    const Texture2D* texture = nullptr;
    Rect clip;            // screen pixels; only when `clipped`
    bool clipped = false;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// What the canvases want drawn this frame, back to front. The renderer draws the
// batches in order through its 2D quad batch; the list keeps its storage between
// frames.
class UIDrawList {
public:
    void Clear() {
        quads_.clear();
        batches_.clear();
    }
    void Add(const Texture2D* texture, const Rect* clip, const UIQuad& quad);

    const std::vector<UIQuad>& quads() const { return quads_; }
    const std::vector<UIBatch>& batches() const { return batches_; }

private:
    std::vector<UIQuad> quads_;
    std::vector<UIBatch> batches_;
};

}  // namespace tb
