#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace tb {

// What the pointer hit: the object of the topmost raycast target, and where.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
};

// The one pointer (the mouse, or the first finger) as the event system reports it to
// the handlers. Positions are screen pixels with the origin at the bottom left. One
// record lives from the press to the release; handlers may read and keep copies of
// it, but the event system owns it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since the previous report.
    Vector2 delta;
    Vector2 pressPosition;
    // True from the moment the press became a drag (the pointer moved the drag
    // threshold away from where it went down, over a drag handler).
    bool dragging = false;
    // A press handler may turn the threshold off (a slider that follows at once).
    bool useDragThreshold = true;
    // Released over the pressed target without having dragged: a click.
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;

    Ref<GameObject> pointerPress;     // took the press (or the click handler, if none did)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerClick;     // the click handler found at the press
    Ref<GameObject> pointerDrag;      // the drag handler found at the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // Set by a handler that consumed the event.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace tb
