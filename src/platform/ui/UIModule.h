#pragma once
#include "platform/core/EngineModule.h"
#include "platform/ui/CanvasCollector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawList.h"

namespace tb {

// The canvases' part in the frame. Before the pointer's events, and again after
// LateUpdate: root canvases fit themselves to the screen (anchored children follow)
// and layout groups place their children, so hit tests and the picture see the
// layout of that moment. Then the event system routes this frame's pointer samples.
// At render time it builds the draw list for the renderer's 2D quad batch.
class UIModule : public EngineModule {
public:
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

private:
    EventSystem events_;
    CanvasCollector collector_;
    UIDrawList drawList_;
};

}  // namespace tb
