/*
 * Holds the registered slots in the order they joined and switches the others off when one goes
 * on. A slot switched on calls NotifyToggleOn, which remembers its index; the next and previous
 * steps move from that index and wrap at the ends. Changes to a slot go through CustomToggle::Set,
 * so its callbacks fire as they do for a click.
 */
#include "game/economy/CustomToggleGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/economy/CustomToggle.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(CustomToggleGroup);

void CustomToggleGroup::Describe(engine::Fields<CustomToggleGroup>& f) {
    f.Public("m_AllowSwitchOff", &CustomToggleGroup::m_AllowSwitchOff)
        .Method("SetNextToggleActive", &CustomToggleGroup::SetNextToggleActive)
        .Method("SetPrevToggleActive", &CustomToggleGroup::SetPrevToggleActive)
        .Method("SetBeansActive", &CustomToggleGroup::SetBeansActive)
        .Method("SetAllTogglesOff", &CustomToggleGroup::SetAllTogglesOff);
}

void CustomToggleGroup::RegisterToggle(CustomToggle& toggle) {
    if (IndexOf(toggle) < 0) m_Toggles.emplace_back(&toggle);
}

void CustomToggleGroup::UnregisterToggle(CustomToggle& toggle) {
    // Also drops references whose slot no longer exists.
    std::erase_if(m_Toggles, [&](const engine::Ref<CustomToggle>& t) { return !t || t.get() == &toggle; });
}

int CustomToggleGroup::IndexOf(const CustomToggle& toggle) const {
    for (size_t i = 0; i < m_Toggles.size(); ++i)
        if (m_Toggles[i].get() == &toggle) return int(i);
    return -1;
}

// The caller must already have its m_IsOn true: a slot being switched off asks AnyTogglesOn, and
// could put itself back on if it found none.
void CustomToggleGroup::NotifyToggleOn(CustomToggle& toggle) {
    int index = IndexOf(toggle);
    if (index < 0) {
        engine::Log::Error("CustomToggle " + toggle.gameObject().name + " is not part of CustomToggleGroup " +
                               gameObject().name,
                           &toggle.gameObject());
        return;
    }
    for (size_t i = 0; i < m_Toggles.size(); ++i)
        if (CustomToggle* other = m_Toggles[i].get(); other && int(i) != index) other->Set(false, true);
    currentActiveToggleIndex = index;
}

bool CustomToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

CustomToggle* CustomToggleGroup::FirstActiveToggle() const {
    for (const auto& t : m_Toggles)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

std::vector<CustomToggle*> CustomToggleGroup::ActiveToggles() const {
    std::vector<CustomToggle*> out;
    for (const auto& t : m_Toggles)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void CustomToggleGroup::SetAllTogglesOff() {
    // Set would turn the last slot back on while switching off is forbidden, so the flag is lifted
    // for the loop and then restored.
    bool allowed = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (const auto& t : m_Toggles)
        if (t) t->Set(false, true);
    m_AllowSwitchOff = allowed;
}

int CustomToggleGroup::CurrentIndex() const {
    if (currentActiveToggleIndex && *currentActiveToggleIndex < int(m_Toggles.size()))
        return *currentActiveToggleIndex;
    // switched on before it could tell the group (it joined while already on): the first that is on
    if (CustomToggle* on = FirstActiveToggle()) return IndexOf(*on);
    return 0;
}

void CustomToggleGroup::SetNextToggleActive() {
    int count = int(m_Toggles.size());
    if (count == 0) return;
    // The remembered index is not cleared when every slot goes off, so this test comes first and a
    // group with nothing on starts at its first slot.
    if (!AnyTogglesOn()) return SwitchOn(0);
    int current = CurrentIndex();
    // With 4 slots, index 1 goes to 2 and index 3 wraps to 0; a single slot that is on stays as it
    // is.
    SwitchOn(current >= count - 1 ? 0 : current + 1);
}

void CustomToggleGroup::SetPrevToggleActive() {
    int count = int(m_Toggles.size());
    if (count == 0) return;
    if (!AnyTogglesOn()) return SwitchOn(count - 1);
    int current = CurrentIndex();
    // With 4 slots, index 2 goes to 1 and index 0 wraps to 3.
    SwitchOn(current <= 0 ? count - 1 : current - 1);
}

void CustomToggleGroup::SetBeansActive() {
    // Chosen by position: slot 0 is the earliest to join of those registered, and its item type is
    // not looked at.
    if (!m_Toggles.empty()) SwitchOn(0);
}

// The index must lie inside m_Toggles; callers return or skip the call when the list is empty.
void CustomToggleGroup::SwitchOn(int index) {
    if (CustomToggle* t = m_Toggles[size_t(index)].get()) t->Set(true, true);
}

} // namespace game
