#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/ui/UIDrawList.h"

namespace tb {

class Texture2D;

// What a graphic needs to write its quads: where its local space lands on the screen,
// the opacity its canvas groups leave it, the clip of the masks above it, and how many
// pixels a canvas unit covers (text bakes its glyphs at that density).
class UIDrawContext {
public:
    UIDrawContext(UIDrawList& list, const glm::mat4& localToScreen, float alpha, const Rect* clip, float pixelScale)
        : list_(list), toScreen_(localToScreen), alpha_(alpha), clip_(clip), pixelScale_(pixelScale) {}

    float alpha() const { return alpha_; }
    float pixelScale() const { return pixelScale_; }

    // A quad given in the graphic's local space; corners bottom-left, top-left,
    // top-right, bottom-right. Quads wholly outside the clip are dropped.
    void AddQuad(const Texture2D* texture, const Vector2 local[4], const Vector2 uv[4], Color color);
    // An axis-aligned local rectangle with an axis-aligned texture area.
    void AddRect(const Texture2D* texture, const Rect& local, const Rect& uv, Color color);

private:
    UIDrawList& list_;
    const glm::mat4& toScreen_;
    float alpha_;
    const Rect* clip_;
    float pixelScale_;
};

}  // namespace tb
