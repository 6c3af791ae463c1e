#pragma once
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasCollector.h"
#include "platform/ui/PointerEventData.h"

namespace tb {

class GameObject;

// Routes the pointer to the canvases' handlers (see EventHandlers.h), once per frame
// with that frame's pointer samples, in order:
//   press    the topmost raycast target under the pointer (through canvas groups that
//            let the pointer through, never an inactive object) is hit; the nearest
//            pointer-down handler from it upwards gets OnPointerDown, and the nearest
//            click and drag handlers are remembered.
//   move     once the pointer is `pixelDragThreshold` pixels from where it went down,
//            the drag handler gets OnBeginDrag and, from then on, OnDrag with
//            `dragging` set; several moves in one frame make one report. If the press
//            went to another object than the drag, that object gets OnPointerUp now.
//   release  the pressed object gets OnPointerUp; the click handler gets
//            OnPointerClick when the pointer is released over it and no drag began;
//            a drag ends with OnDrop over the hit object and OnEndDrag.
// After the samples, the selected object gets OnUpdateSelected. Pressing anything but
// the selected object deselects it.
//
// Handler objects are held by weak handle across frames; only active and enabled
// components receive events. Owned by the UI module; `current()` while one exists.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    int pixelDragThreshold = 10;

    void Process(const std::vector<PointerSample>& samples);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // Whether a raycast target lies under the pointer now.
    bool IsPointerOverGameObject();
    bool pointerPressed() const { return pressed_; }
    const PointerEventData& pointer() const { return data_; }
    // The object of the topmost raycast target at a screen point.
    GameObject* RaycastAt(Vector2 screenPoint);
    // Forgets the pointer and the selection (a scene is unloading).
    void Reset();

private:
    GameObject* Hit(Vector2 p);
    void Press(Vector2 p);
    void Move(Vector2 p);
    void Release(Vector2 p);
    void DeselectIfSelectionChanged(GameObject* hit);

    CanvasCollector collector_;
    bool collected_ = false;
    PointerEventData data_;
    bool pressed_ = false;
    Ref<GameObject> selected_;
    bool changingSelection_ = false;
};

}  // namespace tb
