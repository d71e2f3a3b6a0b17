#pragma once
// Widgets that answer the pointer: Button, Toggle, Slider. A pointer goes to the topmost graphic
// that blocks raycasts; the nearest of these widgets on it or above it gets the event.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class UiRegistry;

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Object> targetGraphic; // tinted on press; default: this object's Graphic
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    virtual void OnPointerDown(Vec2 screen);
    virtual void OnPointerUp(Vec2 screen);
    virtual void OnDrag(Vec2 /*screen*/) {}
    virtual void OnPointerClick() {}
    void LateUpdate() override; // applies the tint

    static void Describe(Fields<Selectable>& f);

private:
    Graphic* TintedGraphic();

    bool pressed_ = false;
    // The graphic last found on the target, kept while it lives on it: finding it takes a
    // dynamic_cast per component of the target, and the tint is applied every frame.
    Ref<Graphic> tinted_;
    mutable UiRegistry* ui_ = nullptr; // the world's, found once: the tint asks every frame
};

class Button : public Selectable {
public:
    UiEvent onClick;
    void OnPointerClick() override;
    static void Describe(Fields<Button>& f);
};

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Object> graphic;    // shown while on
    UiEvent onValueChanged; // carries the new state
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick() override;
    void Update() override;
    static void Describe(Fields<Toggle>& f);
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Ref<Object> fillRect;   // stretched from the left to the value
    Ref<Object> handleRect; // placed at the value
    UiEvent onValueChanged; // carries the new value
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void OnPointerDown(Vec2 screen) override;
    void OnDrag(Vec2 screen) override;
    void Update() override;
    static void Describe(Fields<Slider>& f);

private:
    void SetFromPointer(Vec2 screen);
    void Change(float v, bool notify);
};

} // namespace engine
