#include "platform/ui/UIModule.h"

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutGroup.h"

namespace tb {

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
    // Baking a glyph may grow a font's atlas and move the texture coordinates of
    // glyphs already listed: build once more with the atlas as it now stands.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t layout = Font::atlasLayoutChanges();
        drawList_.Clear();
        collector_.Draw(drawList_);
        if (Font::atlasLayoutChanges() == layout) break;
    }
    return drawList_;
}

}  // namespace tb
