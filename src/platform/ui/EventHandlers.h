#pragma once

namespace tb {

struct PointerEventData;

// The event system's notifications. A component takes part by deriving from the ones
// it wants; the event system sends each to the nearest object, from the hit object
// up through its parents, with an active and enabled component that implements it.
// They are kept together here because each is a single operation.

// The pointer went down on the object (or a child without its own handler).
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// The pointer that went down here was released, wherever it is now.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// Released over the object it went down on, without a drag in between.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// At the press, on the object that would receive a drag.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

// Every report of movement while dragging (at most one per frame).
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

// A drag ended over this object.
class IDropHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;

protected:
    ~IDropHandler() = default;
};

// The object became, or stopped being, the event system's selected object.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~ISelectHandler() = default;
};

class IDeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~IDeselectHandler() = default;
};

// Once per frame on the selected object, after the pointer's events: an input field
// reads the typed text and keys here.
class IUpdateSelectedHandler {
public:
    virtual void OnUpdateSelected() = 0;

protected:
    ~IUpdateSelectedHandler() = default;
};

}  // namespace tb
