/*
 * Turns the canvas trees into one flat list of graphics, sorted back to front. Collect starts a
 * Walk at each root canvas, and the walk carries opacity, pointer blocking, clipping and a sort
 * path down the hierarchy, storing the result with each graphic. Draw reads the list forwards and
 * Raycast backwards, so what is seen on top is also hit first. The list holds plain pointers to
 * graphics, so it must be collected again before use once any of them is destroyed.
 */
#include "platform/ui/CanvasCollector.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SortingGroup.h"
#include "platform/ui/UIDrawContext.h"

namespace tb {
namespace {

// Takes the smallest upright rectangle around the four corners, so a rotated mask clips to its
// bounding box and not to its tilted outline.
Rect ScreenBounds(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = Mathf::Min(x0, c[i].x);
        y0 = Mathf::Min(y0, c[i].y);
        x1 = Mathf::Max(x1, c[i].x);
        y1 = Mathf::Max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool Usable(const Component* c) { return c->isActiveAndEnabled() && !c->lifecycle().pendingDestroy; }

}  // namespace

// Orders as the signed order first, then as the place in the walk.
uint64_t CanvasCollector::Next(int order) {
    // Flipping the sign bit makes unsigned comparison follow signed order: -1 becomes 0x7FFFFFFF,
    // 0 becomes 0x80000000 and 1 becomes 0x80000001.
    const uint32_t orderBits = static_cast<uint32_t>(order) ^ 0x80000000u;
    return (uint64_t{orderBits} << 32) | ++sequence_;
}

void CanvasCollector::Collect() {
    elements_.clear();
    sequence_ = 0;
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        // Nested canvases are skipped here because the walk from their root reaches them.
        if (!Usable(canvas) || !canvas->rectTransform() || !canvas->isRootCanvas()) continue;
        State s;
        s.pixelScale = canvas->scaleFactor();
        s.path[0] = Next(canvas->sortingOrder);
        Walk(canvas->gameObject(), s, true);
    }
    // Every graphic's key holds a sequence number of its own, so no two keys are equal and the
    // unstable sort cannot shuffle ties.
    std::sort(elements_.begin(), elements_.end(),
              [](const CanvasElement& a, const CanvasElement& b) { return a.key < b.key; });
}

void CanvasCollector::Walk(GameObject* go, const State& inherited, bool isRoot) {
    if (!go->activeInHierarchy() || go->pendingDestroy()) return;
    // Most objects pass on what they got: only one that changes the state copies it.
    std::optional<State> own;
    const State* s = &inherited;
    // Copies the inherited state on the first call and points `s` at the copy; later calls return
    // the same copy, so several components on one object add up.
    auto changed = [&]() -> State& {
        if (!own) s = &own.emplace(inherited);
        return *own;
    };
    const RectTransform* mask = nullptr;
    // This pass settles the object's state before the next one lists its graphics, so a group also
    // affects a graphic that comes before it in the component list.
    for (const auto& c : go->components()) {
        if (!c->isUIBehaviour()) continue;
        auto* ui = static_cast<UIBehaviour*>(c.get());
        if (ui->lifecycle().pendingDestroy) continue;
        switch (ui->uiRole()) {
            case UIBehaviour::Role::Canvas: {
                if (isRoot) break;
                // A switched-off canvas component hides what is under it.
                if (!ui->enabled()) return;
                auto* canvas = static_cast<Canvas*>(ui);
                if (canvas->overrideSorting) {
                    State& t = changed();
                    // Dropping the inherited path puts this canvas at level 0, where the roots are
                    // ordered. Opacity, pointer blocking and clipping still come from above.
                    t.path = {};
                    t.depth = 0;
                    t.path[0] = Next(canvas->sortingOrder);
                }
                break;
            }
            case UIBehaviour::Role::CanvasGroup: {
                if (!Usable(ui)) break;
                auto* g = static_cast<CanvasGroup*>(ui);
                State& t = changed();
                // An alpha of 0.5 under an inherited 0.5 gives 0.25, or 0.5 when the group ignores
                // its parents.
                t.alpha = g->ignoreParentGroups ? g->alpha : t.alpha * g->alpha;
                t.blocksRaycasts = g->ignoreParentGroups ? g->blocksRaycasts : t.blocksRaycasts && g->blocksRaycasts;
                break;
            }
            case UIBehaviour::Role::SortingGroup:
                // Leaves a level free for the graphics: with kDepth 8 a scope gets no deeper than
                // 6, so their own entry fits at index 7. A group beyond that is ignored and its
                // graphics sort in the enclosing scope.
                if (Usable(ui) && s->depth + 1 < CanvasElement::kDepth - 1) {
                    State& t = changed();
                    t.path[static_cast<size_t>(++t.depth)] = Next(static_cast<SortingGroup*>(ui)->sortingOrder);
                }
                break;
            case UIBehaviour::Role::RectMask:
                if (Usable(ui)) mask = ui->rectTransform();
                break;
            default: break;
        }
    }
    for (const auto& c : go->components()) {
        if (!c->isUIBehaviour()) continue;
        auto* ui = static_cast<UIBehaviour*>(c.get());
        if (ui->uiRole() != UIBehaviour::Role::Graphic || !Usable(ui) || !ui->rectTransform()) continue;
        CanvasElement e;
        e.graphic = static_cast<Graphic*>(ui);
        e.alpha = s->alpha;
        e.blocksRaycasts = s->blocksRaycasts;
        e.clipped = s->clipped;
        e.clip = s->clip;
        e.pixelScale = s->pixelScale;
        e.key = s->path;
        // The graphic's own entry sits one level below its scope, beside any sorting groups there:
        // a group of order -1 draws before it, one of order 1 after it.
        e.key[static_cast<size_t>(s->depth + 1)] = Next(0);
        elements_.push_back(e);
    }
    // Applied only after the object's own graphics are listed, so the mask clips its descendants
    // but not the graphics on its own object. Nested masks narrow to their overlap.
    if (mask) {
        const Rect bounds = ScreenBounds(mask);
        State& t = changed();
        t.clip = t.clipped ? Rect::Intersect(t.clip, bounds) : bounds;
        t.clipped = true;
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), *s, false);
}

Graphic* CanvasCollector::Raycast(Vector2 p) const {
    // The list is sorted back to front, so going backwards finds the topmost graphic first.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const CanvasElement& e = *it;
        if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        if (e.clipped && !e.clip.Contains(p)) continue;
        if (e.graphic->Raycast(p)) return e.graphic;
    }
    return nullptr;
}

void CanvasCollector::Draw(UIDrawList& list) const {
    for (const CanvasElement& e : elements_) {
        // Nothing to see: skip the quads (it still catches the pointer).
        if (e.alpha * e.graphic->drawnColor().a <= 0.0f) continue;
        UIDrawContext ctx(list, e.graphic->rectTransform()->localToWorldMatrix(), e.alpha, e.clipped ? &e.clip : nullptr,
                          e.pixelScale);
        e.graphic->Populate(ctx);
    }
}

}  // namespace tb
