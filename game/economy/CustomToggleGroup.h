#pragma once
// CustomToggleGroup: the exclusive selection of the inventory's item slots. At most one slot is on;
// unless switching off is allowed, one stays on once any has been. The slots register in the order
// they become active, and the beans slot must be the first one.
//
// currentActiveToggleIndex is the slot last switched on and is never cleared, so the next and
// previous slots are counted from it even after every slot was switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace game {

class CustomToggle;

class CustomToggleGroup : public engine::Behaviour {
public:
    std::optional<int> currentActiveToggleIndex;
    bool m_AllowSwitchOff = false;
    std::vector<engine::Ref<CustomToggle>> m_Toggles; // in registration order

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    void RegisterToggle(CustomToggle& toggle);
    void UnregisterToggle(CustomToggle& toggle);
    // Switches every other slot off (with their callbacks); logs an error for a slot of another group.
    void NotifyToggleOn(CustomToggle& toggle);

    bool AnyTogglesOn() const;
    // The first slot that is on, or null (read every frame: allocates nothing).
    CustomToggle* FirstActiveToggle() const;
    // The slots that are on, in order.
    std::vector<CustomToggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // Nothing on: the first slot. The last slot on: wraps to the first. Otherwise the next one.
    void SetNextToggleActive();
    // Nothing on: the last slot. The first slot on: wraps to the last. Otherwise the previous one.
    void SetPrevToggleActive();
    // The first slot (the beans').
    void SetBeansActive();

    static void Describe(engine::Fields<CustomToggleGroup>& f);

private:
    void SwitchOn(int index);
    int IndexOf(const CustomToggle& toggle) const;
    // The slot counted from: the last switched on while it is still registered.
    int CurrentIndex() const;
};

} // namespace game
