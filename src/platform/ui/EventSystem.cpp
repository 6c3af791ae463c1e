/*
 * Turns a frame's pointer samples into handler calls. Process passes each sample to Press, Move or
 * Release, which share data_: Press finds and stores the press, click and drag targets, Move may
 * turn the press into a drag, and Release finishes both and clears the targets. Targets are looked
 * up again through their handles at each step, as an object may be gone by then. Hit tests within
 * one Process call share one walk of the canvases, and the selected object gets its update last.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace tb {
namespace {

EventSystem* g_current = nullptr;

// Calls `send` on every active and enabled component of the object implementing H;
// true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& send) {
    if (!go) return false;
    // Each matching component on the object receives the event, not just the first.
    bool handled = false;
    // By index: a handler may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled() || c->lifecycle().pendingDestroy) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            send(*h);
            handled = true;
        }
    }
    return handled;
}

// The nearest object, from `go` up through its parents, that would receive H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    // The search starts at the object itself, so a press on a button's label climbs to the button
    // when the label has no such handler.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && !c->lifecycle().pendingDestroy && dynamic_cast<H*>(c.get()))
                return t->gameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    if (g_current) Debug::LogWarning("A second EventSystem was made; the newer one takes the pointer");
    g_current = this;
}

EventSystem::~EventSystem() {
    // A newer system may have taken over already, and destroying the older one must not unset it.
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() { return g_current; }

// Forgets silently: no handler receives OnPointerUp, OnEndDrag or OnDeselect.
void EventSystem::Reset() {
    data_ = {};
    pressed_ = false;
    selected_.reset();
    collected_ = false;
}

GameObject* EventSystem::Hit(Vector2 p) {
    if (!collected_) {
        collector_.Collect();
        collected_ = true;
    }
    Graphic* g = collector_.Raycast(p);
    return g ? g->gameObject() : nullptr;
}

GameObject* EventSystem::RaycastAt(Vector2 p) {
    // Cleared before the test so that the answer reflects the canvases as they are now, and after
    // it so that a later hit test does not reuse this list.
    collected_ = false;
    GameObject* hit = Hit(p);
    collected_ = false;
    return hit;
}

bool EventSystem::IsPointerOverGameObject() { return RaycastAt(Input::mousePosition()) != nullptr; }

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    // The canvases are walked at most once per frame, at the first hit test.
    collected_ = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        const PointerSample& s = samples[i];
        switch (s.phase) {
            case PointerPhase::Down:
                // A second press without a release first ends the old one at its last known
                // position, so the earlier target still gets its OnPointerUp.
                if (pressed_) Release(data_.position);
                Press(s.position);
                break;
            case PointerPhase::Move:
                // Moves in a row make one report, at the last position.
                if (i + 1 < samples.size() && samples[i + 1].phase == PointerPhase::Move) break;
                if (pressed_) Move(s.position);
                break;
            case PointerPhase::Up:
                if (pressed_) Release(s.position);
                break;
        }
    }
    collected_ = false;
    if (GameObject* go = selected_.get(); go && go->activeInHierarchy())
        Execute<IUpdateSelectedHandler>(go, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    // Compares the nearest select handler rather than the hit object, so pressing a child of the
    // selected object keeps the selection. Pressing empty space finds no handler and clears it.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // OnSelect and OnDeselect handlers may call back into this method; refusing the nested call
    // keeps the notifications from recursing or arriving out of order.
    if (changingSelection_) {
        Debug::LogWarning("SetSelectedGameObject called while the selection is changing; ignored");
        return;
    }
    if (go == selected_.get()) return;
    changingSelection_ = true;
    GameObject* old = selected_.get();
    // Stored before the handlers run, so OnDeselect already sees the new selection as current.
    selected_ = go;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    changingSelection_ = false;
}

void EventSystem::Press(Vector2 p) {
    data_ = {};
    data_.position = p;
    data_.pressPosition = p;
    data_.eligibleForClick = true;
    GameObject* hit = Hit(p);
    data_.pointerCurrentRaycast = {hit, p};
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.rawPointerPress = hit;
    pressed_ = true;
    // Comes before OnPointerDown so that a handler which selects its object there is not undone by
    // this step.
    DeselectIfSelectionChanged(hit);

    GameObject* pressTarget = GetEventHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    // Without a pointer-down handler the click target stands in as the pressed object and can
    // still get OnPointerUp. Both fields are filled in after OnPointerDown has run, so that
    // handler does not see them yet.
    data_.pointerPress = pressTarget ? pressTarget : click;
    data_.pointerClick = click;
    data_.clickTime = Time::unscaledTime();
    data_.clickCount = 1;
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    data_.pointerDrag = drag;
    // The handler gets data_ by reference and may turn useDragThreshold off, which lets the first
    // move start the drag.
    Execute<IInitializePotentialDragHandler>(drag, [this](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data_);
    });
}

void EventSystem::Move(Vector2 p) {
    // Measured from the last processed position, so merged moves lose no distance: after (10, 10),
    // moves to (14, 10) and (20, 12) give one delta of (10, 2).
    data_.delta = p - data_.position;
    data_.position = p;
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, an offset of (6, 7) gives
        // 85 and waits, while (6, 8) gives 100 and starts the drag. Position has moved on
        // meanwhile, so the first OnDrag carries only the latest delta; pressPosition still gives
        // the full distance.
        if (data_.useDragThreshold && (p - data_.pressPosition).sqrMagnitude() < threshold * threshold) return;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // Set after OnBeginDrag, which therefore still sees dragging as false. From here on the
        // release can no longer count as a click.
        data_.dragging = true;
        data_.eligibleForClick = false;
        // Another object took the press (a button on a dragged list): the drag takes over.
        if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.pointerPress.reset();
            data_.rawPointerPress.reset();
        }
    }
    Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    GameObject* hit = Hit(p);
    data_.pointerCurrentRaycast = {hit, p};
    Execute<IPointerUpHandler>(data_.pointerPress.get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    // Press and release must lead to the same click handler, not the same hit object: going down
    // on a button's icon and up on its label still clicks.
    if (data_.eligibleForClick && click && click == data_.pointerClick.get())
        Execute<IPointerClickHandler>(click, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging) {
        // The drop target is told before the dragged object, and both still see dragging set
        // because the state is cleared only afterwards.
        Execute<IDropHandler>(GetEventHandler<IDropHandler>(hit), [this](IDropHandler& h) { h.OnDrop(data_); });
        Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerClick.reset();
    data_.pointerDrag.reset();
}

}  // namespace tb
