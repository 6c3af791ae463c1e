#include "platform/ui/UIModule.h"

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/render/QuadBatch.h"
#include "platform/ui/LayoutGroup.h"

namespace tb {

UIModule::UIModule() { OverlayDrawer::Add(this); }

void UIModule::UpdateLayout() {
    Canvas::RefreshAll();
    LayoutGroup::LayoutAll();
}

void UIModule::DispatchInput() {
    // The layout of the last frame's end still stands unless a window event or a
    // scene change came since; hit tests need it current only when the pointer moved.
    if (!Input::pointerSamples().empty()) UpdateLayout();
    events_.Process(Input::pointerSamples());
}

void UIModule::AfterLateUpdate() { UpdateLayout(); }

void UIModule::SceneUnloading(Scene&) { events_.Reset(); }

const UIDrawList& UIModule::BuildDrawList() {
    collector_.Collect();
    drawList_.Clear();
    collector_.Draw(drawList_);
    return drawList_;
}

void UIModule::DrawOverlay(QuadBatch& batch) {
    BuildDrawList();
    const std::vector<UIQuad>& quads = drawList_.quads();
    for (const UIBatch& b : drawList_.batches()) {
        const Rect* clip = b.clipped ? &b.clip : nullptr;
        for (uint32_t i = b.firstQuad; i < b.firstQuad + b.quadCount; ++i) {
            const UIQuad& q = quads[i];
            batch.DrawQuad({q.v[0].position, q.v[1].position, q.v[2].position, q.v[3].position},
                           {q.v[0].uv, q.v[1].uv, q.v[2].uv, q.v[3].uv}, b.texture, q.color, clip);
        }
    }
}

}  // namespace tb
