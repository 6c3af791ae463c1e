/*
 * Carries a graphic's quads from its local space onto the shared draw list, with AddRect spelling
 * out corners for AddQuad, which transforms, culls and fades them.
 */
#include "platform/ui/UIDrawContext.h"

#include <glm/vec4.hpp>

namespace tb {

void UIDrawContext::AddQuad(const Texture2D* texture, const Vector2 local[4], const Vector2 uv[4], Color color) {
    UIQuad q;
    float minX = Mathf::Infinity, minY = Mathf::Infinity, maxX = -Mathf::Infinity, maxY = -Mathf::Infinity;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = toScreen_ * glm::vec4(local[i].x, local[i].y, 0.0f, 1.0f);
        q.v[i] = {{p.x, p.y}, uv[i]};
        minX = Mathf::Min(minX, p.x);
        minY = Mathf::Min(minY, p.y);
        maxX = Mathf::Max(maxX, p.x);
        maxY = Mathf::Max(maxY, p.y);
    }
    // The test takes the box around the four transformed corners, so a rotated quad can pass while
    // lying outside; a partly covered quad goes on whole with its clip.
    if (clip_ && !clip_->Overlaps(Rect::MinMaxRect(minX, minY, maxX, maxY))) return;
    color.a *= alpha_;
    q.color = color;
    list_.Add(texture, clip_, q);
}

void UIDrawContext::AddRect(const Texture2D* texture, const Rect& r, const Rect& uv, Color color) {
    const Vector2 p[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 t[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    AddQuad(texture, p, t, color);
}

}  // namespace tb
