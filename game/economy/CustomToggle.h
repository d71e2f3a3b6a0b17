#pragma once
// CustomToggle: one slot of the inventory screen, showing an item's count and, while selected, its
// mark. It joins its group when it becomes active and leaves it when it becomes inactive. A click
// flips it; a double click (two clicks within doubleClickTime seconds of real time) also closes the
// inventory screen, so a double-tapped item is selected and play resumes.
//
// It follows its item's count through the inventory's InventoryCountChanged: a count of 0 shows in
// red, unlimited beans hide the count and show the child "ImageBack/TextInfinity".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "game/save/InventoryType.h"

namespace engine {
class Graphic;
class Text;
} // namespace engine

namespace game {

class CustomToggleGroup;

class CustomToggle : public engine::Selectable {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    static constexpr float kFadeDuration = 0.1f;

    InventoryType myItemType = InventoryType::None;
    engine::Ref<engine::Text> itemText; // the count
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    engine::Ref<engine::Graphic> graphic; // the mark shown while selected
    engine::Ref<CustomToggleGroup> m_Group;
    engine::UiEvent onValueChanged; // carries the new on/off value
    bool m_IsOn = false;
    float doubleClickTime = 0.35f;

    bool isOn() const { return m_IsOn; }
    // Nothing when unchanged. In an active group a slot switched on switches the others off, and
    // the last one on stays on unless the group allows switching off.
    void Set(bool value, bool sendCallback);
    void SetIsOn(bool value) { Set(value, true); }
    void RefreshCount();
    void SetImageAndText(int value);

    void OnPointerClick() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static void Describe(engine::Fields<CustomToggle>& f);

private:
    void ShowMark(bool instant);

    engine::TweenHandle fade_;
    engine::Connection countChanged_; // to the inventory's InventoryCountChanged
    double lastClick_ = -1;
};

} // namespace game
