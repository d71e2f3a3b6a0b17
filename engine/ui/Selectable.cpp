/*
 * Turns pointer events into widget state, and widget state into what is seen. A press sets a flag
 * and a click or drag changes a value; both go through one setter per widget, which raises the
 * event only on a real change. Visuals are not touched at that moment: Update copies the state to
 * the toggle's graphic or the slider's anchors, and LateUpdate picks the tint. State written
 * directly or without notification therefore still shows up.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

#include <cmath>

namespace engine {

BRIMBLE_COMPONENT(Button);
BRIMBLE_COMPONENT(Toggle);
BRIMBLE_COMPONENT(Slider);

void Selectable::Describe(Fields<Selectable>& f) {
    f.Public("interactable", &Selectable::interactable)
        .Public("targetGraphic", &Selectable::targetGraphic)
        .Public("normalColor", &Selectable::normalColor)
        .Public("pressedColor", &Selectable::pressedColor)
        .Public("disabledColor", &Selectable::disabledColor);
}

// The widget's own switches are tested first, so the registry is looked up only for an enabled
// widget. One canvas group above with interactable off is enough to refuse.
bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (!ui_) ui_ = &world().GetService<UiRegistry>();
    return ui_->GroupsInteractable(gameObject());
}

void Selectable::OnPointerDown(Vec2) {
    pressed_ = true;
}
void Selectable::OnPointerUp(Vec2) {
    pressed_ = false;
}

// The cached graphic is reused only while it sits on the current target, so changing targetGraphic
// or losing the graphic leads to a new search. Null when the target has no Graphic.
Graphic* Selectable::TintedGraphic() {
    Object* target = targetGraphic.get();
    if (!target) target = &gameObject();
    if (Graphic* g = tinted_.get(); g && &g->gameObject() == target) return g;
    Graphic* g = target->GetComponent<Graphic>();
    tinted_.Reset(g);
    return g;
}

// Disabled wins over pressed: a widget switched off while held shows disabledColor.
void Selectable::LateUpdate() {
    if (Graphic* g = TintedGraphic())
        g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::Describe(Fields<Button>& f) {
    f.Base<Selectable>().Public("onClick", &Button::onClick);
}

void Button::OnPointerClick() {
    onClick.Invoke();
}

// SetIsOn is listed so that event bindings can call it by name.
void Toggle::Describe(Fields<Toggle>& f) {
    f.Base<Selectable>()
        .Public("isOn", &Toggle::isOn)
        .Public("graphic", &Toggle::graphic)
        .Public("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    // Stored before the event, so a listener that sets the same state again returns early instead
    // of looping.
    isOn = on;
    onValueChanged.Invoke(Value(on));
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
}

void Toggle::OnPointerClick() {
    SetIsOn(!isOn);
}

void Toggle::Update() {
    if (Object* g = graphic.get(); g && g->activeSelf() != isOn) g->SetActive(isOn);
}

void Slider::Describe(Fields<Slider>& f) {
    f.Base<Selectable>()
        .Public("minValue", &Slider::minValue)
        .Public("maxValue", &Slider::maxValue)
        .Public("value", &Slider::value)
        .Public("wholeNumbers", &Slider::wholeNumbers)
        .Public("fillRect", &Slider::fillRect)
        .Public("handleRect", &Slider::handleRect)
        .Public("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float v) {
    Change(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Change(v, false);
}

// The limits may be given in either order: 10 and 0 clamp to 0..10. An unchanged value raises
// nothing, which keeps a drag within one whole step silent.
void Slider::Change(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    if (notify) onValueChanged.Invoke(Value(double(v)));
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: 7.5 between 10 and 0 gives -2.5 /
    // -10 = 0.25.
    return maxValue == minValue ? 0.0f : Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetFromPointer(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    if (r.width <= 0) return;
    // With limits 0 and 10, a pointer 50 pixels into a 200 pixel wide rectangle gives 2.5; beyond
    // the edges it gives the nearer limit.
    SetValue(Lerp(minValue, maxValue, Clamp01((screen.x - r.x) / r.width)));
}

void Slider::OnPointerDown(Vec2 screen) {
    Selectable::OnPointerDown(screen);
    SetFromPointer(screen);
}

void Slider::OnDrag(Vec2 screen) {
    SetFromPointer(screen);
}

void Slider::Update() {
    float n = normalizedValue();
    if (Object* fill = fillRect.get())
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            // Only the x anchors move, so the vertical layout stays as authored. Value 3 of 0..4
            // fills from 0 to 0.75.
            rt->anchorMin = {0, rt->anchorMin.y};
            rt->anchorMax = {n, rt->anchorMax.y};
        }
    if (Object* handle = handleRect.get())
        if (auto* rt = handle->GetComponent<RectTransform>()) {
            rt->anchorMin = {n, rt->anchorMin.y};
            rt->anchorMax = {n, rt->anchorMax.y};
        }
}

} // namespace engine
