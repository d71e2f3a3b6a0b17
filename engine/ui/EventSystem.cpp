/*
 * Turns the frame's touches and wheel steps into calls on widgets. A hook in the input phase
 * applies the layout groups first, so hit tests use up-to-date rectangles, and then reads the
 * devices. A press is raycast to the topmost graphic, and the nearest Selectable and ScrollRect at
 * or above it are remembered for that pointer. Moves go to those remembered widgets wherever the
 * pointer is now, and a release clicks only if it ends over the pressed widget.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRegistry.h"

#include <algorithm>

namespace engine {

EventSystem::EventSystem(World& world) : world_(world), registry_(world.GetService<UiRegistry>()) {
    // The hook captures this, so the destructor has to remove it before the object goes away.
    hook_ = world_.AddHook(Phase::Input, [this] {
        ApplyLayout();
        ReadDevices();
    });
    hits_.reserve(64);
    drawn_.reserve(256);
}

EventSystem::~EventSystem() {
    world_.RemoveHook(hook_);
}

EventSystem& EventSystem::Get() {
    return World::Current()->GetService<EventSystem>();
}

// Touches (the mouse is finger 0) and the wheel from the input module's snapshot of this frame.
void EventSystem::ReadDevices() {
    InputSystem* input = world_.FindService<InputSystem>();
    if (!input) return;
    for (int i = 0; i < input->touchCount(); ++i) {
        Touch t = input->GetTouch(i);
        switch (t.phase) {
        case TouchPhase::Began:
            PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            PointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            PointerCancel(t.fingerId);
            break;
        default:
            break;
        }
    }
    if (float steps = input->mouseScrollDelta(); steps != 0) Wheel(input->mousePosition(), steps);
}

void EventSystem::PointerCancel(int pointer) {
    Pointer& p = PointerFor(pointer);
    // The point passed here is a zero placeholder, not where the touch was.
    if (Selectable* s = p.pressed.get()) s->OnPointerUp({});
    p.pressed.Reset();
    p.dragging.Reset();
}

void EventSystem::ApplyLayout() {
    const std::vector<LayoutGroup*>& groups = registry_.LayoutGroupsInHierarchyOrder();
    // children's groups first, so that a parent sees its children's final sizes
    for (size_t i = groups.size(); i-- > 0;) groups[i]->Apply();
}

// Fills out from front to back by walking the draw order in reverse. The shared drawn_ buffer is
// overwritten by each call, so it must not be passed as out.
void EventSystem::Raycast(Vec2 screen, std::vector<Graphic*>& out) {
    out.clear();
    // draw order: canvases by sorting order, then depth-first; the last drawn is on top
    std::vector<Graphic*>& drawn = drawn_;
    drawn.clear();
    for (Canvas* c : registry_.CanvasesInDrawOrder()) c->gameObject().GetComponentsInChildren(drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* g = *it;
        if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt || !rt->ScreenRect().Contains(screen)) continue;
        // A graphic whose groups let raycasts through is skipped, and the search goes on to what
        // lies beneath it.
        if (!registry_.GroupsBlockRaycasts(g->gameObject())) continue;
        out.push_back(g);
    }
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
    Raycast(screen, hits_);
    return !hits_.empty();
}

// Finds the pointer's record or adds one; records stay for later presses with the same id. The
// reference points into a vector, so a call with a new id can invalidate references obtained
// earlier.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({id, {}, {}});
    return pointers_.back();
}

namespace {
// Searches from the graphic's own object up to the root, so a press on a label inside a button
// finds the button. A disabled component is passed over and the search continues above it.
template <class T> T* HandlerAbove(Graphic& g) {
    for (Object* o = &g.gameObject(); o; o = o->transform().parent())
        if (T* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}
} // namespace

void EventSystem::PointerDown(int pointer, Vec2 screen) {
    Raycast(screen, hits_);
    Pointer& p = PointerFor(pointer);
    p.pressed.Reset();
    p.dragging.Reset();
    if (hits_.empty()) return;
    // only the topmost graphic counts: whatever lies below it is blocked
    Graphic& top = *hits_.front();
    // A Selectable that is not interactable gets no press, and no Selectable further up is tried
    // in its place.
    if (Selectable* s = HandlerAbove<Selectable>(top); s && s->IsInteractable()) {
        p.pressed.Reset(s);
        s->OnPointerDown(screen);
    }
    // Independent of the press above: a button inside a list is pressed and also starts dragging
    // the list.
    if (ScrollRect* sr = HandlerAbove<ScrollRect>(top)) {
        p.dragging.Reset(sr);
        sr->OnBeginDrag(screen);
    }
}

void EventSystem::PointerMove(int pointer, Vec2 screen) {
    Pointer& p = PointerFor(pointer);
    if (Selectable* s = p.pressed.get()) s->OnDrag(screen);
    if (ScrollRect* sr = p.dragging.get()) sr->OnDrag(screen);
}

void EventSystem::PointerUp(int pointer, Vec2 screen) {
    Pointer& p = PointerFor(pointer);
    Selectable* pressed = p.pressed.get();
    // The record is cleared before any widget callback runs, and p is not used after that.
    p.pressed.Reset();
    p.dragging.Reset();
    if (!pressed) return;
    pressed->OnPointerUp(screen);
    // a click needs the release over the same widget
    Raycast(screen, hits_);
    if (hits_.empty() || HandlerAbove<Selectable>(*hits_.front()) != pressed) return;
    // Asked again because the widget's state may have changed since the press.
    if (pressed->IsInteractable()) pressed->OnPointerClick();
}

void EventSystem::Wheel(Vec2 screen, float steps) {
    Raycast(screen, hits_);
    if (hits_.empty()) return;
    // Only the nearest ScrollRect above the topmost graphic receives the steps; outer ones do not.
    if (ScrollRect* sr = HandlerAbove<ScrollRect>(*hits_.front())) sr->Scroll(steps);
}

} // namespace engine
