#pragma once
#include "platform/core/EngineModule.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/ui/CanvasCollector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawList.h"

namespace tb {

// The canvases' part in the frame. Before the pointer's events, and again after
// LateUpdate: root canvases fit themselves to the screen (anchored children follow)
// and layout groups place their children, so hit tests and the picture see the
// layout of that moment. Then the event system routes this frame's pointer samples.
// When the render module draws a frame, the canvases draw over the 3D picture through
// its quad batch, from the draw list.
class UIModule : public EngineModule, public OverlayDrawer {
public:
    UIModule();
    const char* name() const override { return "ui"; }
    void DispatchInput() override;
    void AfterLateUpdate() override;
    void SceneUnloading(Scene& scene) override;

    EventSystem& eventSystem() { return events_; }
    // Fits the canvases and runs the layout groups.
    void UpdateLayout();
    // The quads of every screen canvas, back to front.
    const UIDrawList& BuildDrawList();
    const UIDrawList& drawList() const { return drawList_; }
    void DrawOverlay(QuadBatch& batch) override;

private:
    EventSystem events_;
    CanvasCollector collector_;
    UIDrawList drawList_;
};

}  // namespace tb
