/*
 * Turns a sprite, or a plain colour when there is none, into quads over the element's rectangle.
 * Populate works out the drawing rectangle, shrunk to the sprite's shape where preserveAspect
 * applies, and passes it to the routine for the image type. The fill routines cut texture
 * coordinates in step with positions, so a part shows the same pixels it would in the whole.
 * UnitsPerPixel is the one conversion from sprite pixels to canvas units, shared by preferred
 * sizes, native size, borders and tiles.
 */
#include "platform/ui/Image.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIDrawContext.h"

namespace tb {
namespace {

// The canvas's reference density: sprite pixels per canvas unit at pixelsPerUnit 100.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Texture coordinates of a local point, by its place in the drawn rectangle.
Vector2 UvAt(Vector2 p, const Rect& r, const Rect& uv) {
    const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Turns a grid direction (one of right, up, left, down) a quarter turn.
Vector2 Quarter(Vector2 d, bool clockwise) { return clockwise ? Vector2{d.y, -d.x} : Vector2{-d.y, d.x}; }

// How far the rectangle reaches from `c` in grid direction `d`.
float Reach(const Rect& r, Vector2 c, Vector2 d) {
    if (d.x > 0.5f) return r.xMax() - c.x;
    if (d.x < -0.5f) return c.x - r.xMin();
    if (d.y > 0.5f) return r.yMax() - c.y;
    return c.y - r.yMin();
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite).Field("imageType", &Image::type).Field("preserveAspect", &Image::preserveAspect);
    t.Field("fillCenter", &Image::fillCenter).Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin).Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

float Image::UnitsPerPixel() const {
    if (!sprite) return 1.0f;
    // A multiplier of zero or less counts as 1. A sprite at 200 pixels per unit with multiplier 1
    // gives 100 / 200 = 0.5 units per pixel.
    const float m = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    return kReferencePixelsPerUnit / (sprite->pixelsPerUnit() * m);
}

// Sliced and tiled images ask for just their borders, as the middle can take any size: borders of
// 12 and 8 pixels at 0.5 units per pixel give 10.
float Image::preferredWidth() const {
    if (!sprite) return 0.0f;
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().left + sprite->border().right) * UnitsPerPixel();
    return sprite->rect().width * UnitsPerPixel();
}

float Image::preferredHeight() const {
    if (!sprite) return 0.0f;
    if (type == Type::Sliced || type == Type::Tiled) return (sprite->border().bottom + sprite->border().top) * UnitsPerPixel();
    return sprite->rect().height * UnitsPerPixel();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    const float u = UnitsPerPixel();
    // The anchors are brought together first, since a size delta is relative to the distance
    // between them; on one point it is the size itself.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({sprite->rect().width * u, sprite->rect().height * u});
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->rect().height <= 0.0f || r.height <= 0.0f) return r;
    if (type != Type::Simple && type != Type::Filled) return r;
    // Fit the sprite's shape inside the rectangle, placed by the rectangle's pivot.
    const float spriteAspect = sprite->rect().width / sprite->rect().height;
    const Vector2 pivot = rectTransform()->pivot();
    // The rectangle is too wide, so its width shrinks: a square sprite in 200 by 100 with pivot x
    // 0.5 draws 100 wide, moved 50 to the right.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::Populate(UIDrawContext& ctx) const {
    if (!rectTransform()) return;
    const Rect r = DrawingRect();
    switch (type) {
        case Type::Sliced: return PopulateSliced(ctx, r);
        case Type::Tiled: return PopulateTiled(ctx, r);
        case Type::Filled: return PopulateFilled(ctx, r);
        case Type::Simple: break;
    }
    ctx.AddRect(sprite ? sprite->texture() : nullptr, r, sprite ? sprite->uvRect() : Rect(0, 0, 1, 1), drawnColor());
}

void Image::PopulateSliced(UIDrawContext& ctx, const Rect& r) const {
    if (!sprite || !sprite->border().any()) {
        ctx.AddRect(sprite ? sprite->texture() : nullptr, r, sprite ? sprite->uvRect() : Rect(0, 0, 1, 1), drawnColor());
        return;
    }
    const SpriteBorder b = sprite->border();
    const float u = UnitsPerPixel();
    float left = b.left * u, right = b.right * u, bottom = b.bottom * u, top = b.top * u;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column closes up.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Rect uv = sprite->uvRect();
    const Rect px = sprite->rect();
    const float du = uv.width / px.width, dv = uv.height / px.height;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the sprite's full borders even when the drawn ones shrank, so a squeezed
    // corner still shows the whole corner.
    const float us[4] = {uv.xMin(), uv.xMin() + b.left * du, uv.xMax() - b.right * du, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.bottom * dv, uv.yMax() - b.top * dv, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            ctx.AddRect(sprite->texture(), Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                        Rect::MinMaxRect(us[col], vs[row], us[col + 1], vs[row + 1]), drawnColor());
        }
    }
}

void Image::PopulateTiled(UIDrawContext& ctx, const Rect& r) const {
    const float u = UnitsPerPixel();
    const float tw = sprite ? sprite->rect().width * u : 0.0f, th = sprite ? sprite->rect().height * u : 0.0f;
    // Tiles below a hundredth of the rectangle would flood the draw list; draw one.
    if (!sprite || tw < r.width / 100.0f || th < r.height / 100.0f) {
        ctx.AddRect(sprite ? sprite->texture() : nullptr, r, sprite ? sprite->uvRect() : Rect(0, 0, 1, 1), drawnColor());
        return;
    }
    const Rect uv = sprite->uvRect();
    // The test above also keeps both steps above zero whenever these loops run, so they end, after
    // about a hundred rounds per axis at most.
    for (float y = r.yMin(); y < r.yMax(); y += th) {
        const float y1 = Mathf::Min(y + th, r.yMax());
        for (float x = r.xMin(); x < r.xMax(); x += tw) {
            const float x1 = Mathf::Min(x + tw, r.xMax());
            // The last tile is cut, not squeezed: 40-unit tiles over 100 units start at 0, 40 and
            // 80, and the third shows half the sprite.
            const Rect tileUv(uv.x, uv.y, uv.width * (x1 - x) / tw, uv.height * (y1 - y) / th);
            ctx.AddRect(sprite->texture(), Rect::MinMaxRect(x, y, x1, y1), tileUv, drawnColor());
        }
    }
}

void Image::PopulateFilled(UIDrawContext& ctx, const Rect& r) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    const Texture2D* tex = sprite ? sprite->texture() : nullptr;
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            // From the right, a width of 200 at 0.25 keeps the last 50 units, and UvAt gives them
            // the last quarter of the texture.
            if (fillOrigin == 1) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (fillOrigin == 1) part.y = r.yMax() - part.height;
        }
        const Vector2 lo = UvAt(part.min(), r, uv), hi = UvAt(part.max(), r, uv);
        ctx.AddRect(tex, part, Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), drawnColor());
        return;
    }
    PopulateRadial(ctx, r, amount);
}

// A radial fill sweeps from a start direction around a centre: the rectangle's centre
// (360), the middle of an edge (180) or a corner (90). The swept area is cut quarter by
// quarter; in each quarter, measured in its own unit square, the cut is a triangle up
// to the quarter's diagonal and a four-cornered piece beyond it.
void Image::PopulateRadial(UIDrawContext& ctx, const Rect& r, float amount) const {
    const Vector2 right{1, 0}, up{0, 1}, left{-1, 0}, down{0, -1};
    // Wraps the origin into 0..3, negatives included: 5 becomes 1 and -1 becomes 3.
    const int origin = ((fillOrigin % 4) + 4) % 4;
    Vector2 centre = r.center();
    Vector2 start = down;
    int quarters = 4;
    if (fillMethod == FillMethod::Radial360) {
        const Vector2 starts[4] = {down, right, up, left};
        start = starts[origin];
    } else if (fillMethod == FillMethod::Radial180) {
        const Vector2 edges[4] = {down, left, up, right};
        const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        centre = mids[origin];
        // Half turns start along the edge: from the bottom middle a clockwise fill starts left,
        // passes up and ends right.
        start = Quarter(edges[origin], fillClockwise);
        quarters = 2;
    } else {
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const Vector2 clockwiseStarts[4] = {up, right, down, left};
        centre = corners[origin];
        // The reverse sweep covers the same quarter starting from its other side: at the bottom
        // left, right to up in place of up to right.
        start = fillClockwise ? clockwiseStarts[origin] : Quarter(clockwiseStarts[origin], true);
        quarters = 1;
    }
    const Texture2D* tex = sprite ? sprite->texture() : nullptr;
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    Vector2 from = start;
    for (int k = 0; k < quarters; ++k) {
        const Vector2 to = Quarter(from, fillClockwise);
        // How much of quarter k is swept: 0.6 of a full circle is 2.4 quarters, so f runs 1, 1,
        // 0.4 and the loop stops at the fourth.
        const float f = Mathf::Clamp01(amount * static_cast<float>(quarters) - static_cast<float>(k));
        if (f <= 0.0f) break;
        // The quarter's sides reach the rectangle's edge, so the unit square below stretches to
        // the rectangle's proportions.
        const Vector2 e1 = from * Reach(r, centre, from), e2 = to * Reach(r, centre, to);
        // Corners of the cut in the quarter's unit square (s along e1, t along e2).
        const float angle = f * 90.0f * Mathf::Deg2Rad;
        Vector2 st[4] = {{0, 0}, {1, 0}, {1, 0}, {1, 0}};
        // Whole quarters are handled apart because the tangent has no value at 90 degrees.
        if (f >= 1.0f) {
            st[2] = {1, 1};
            st[3] = {0, 1};
        } else if (angle <= 45.0f * Mathf::Deg2Rad) {
            // At f = 0.4 the angle is 36 degrees and the cut meets the far side at 0.73; the
            // repeated corner makes the quad a triangle.
            st[2] = st[3] = {1, Mathf::Tan(angle)};
        } else {
            st[2] = {1, 1};
            // At f = 0.75 the angle is 67.5 degrees, so the cut meets the side t = 1 at 1 / 2.41 =
            // 0.41.
            st[3] = {1.0f / Mathf::Tan(angle), 1};
        }
        Vector2 pos[4], tc[4];
        for (int i = 0; i < 4; ++i) {
            pos[i] = centre + e1 * st[i].x + e2 * st[i].y;
            tc[i] = UvAt(pos[i], r, uv);
        }
        ctx.AddQuad(tex, pos, tc, drawnColor());
        from = to;
    }
}

TB_REGISTER_COMPONENT(Image);

}  // namespace tb
