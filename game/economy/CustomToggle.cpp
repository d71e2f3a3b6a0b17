/*
 * Runs one inventory slot: its on/off state, its mark and its count. Clicks and SetIsOn go through
 * Set, which settles the new state with the group, then updates the mark and fires onValueChanged.
 * Counts take a separate path, from the inventory's signal through RefreshCount to
 * SetImageAndText. The slot must be registered with its group before it reports itself on, which
 * OnEnable sees to.
 */
#include "game/economy/CustomToggle.h"
#include "game/economy/CountColours.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/economy/CustomToggleGroup.h"
#include "game/economy/InventoryManager.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(CustomToggle);

void CustomToggle::Describe(engine::Fields<CustomToggle>& f) {
    f.Base<engine::Selectable>()
        .Public("myItemType", &CustomToggle::myItemType)
        .Public("itemText", &CustomToggle::itemText)
        .Public("toggleTransition", &CustomToggle::toggleTransition)
        .Public("graphic", &CustomToggle::graphic)
        .Public("m_Group", &CustomToggle::m_Group)
        .Public("onValueChanged", &CustomToggle::onValueChanged)
        .Public("m_IsOn", &CustomToggle::m_IsOn)
        .Public("doubleClickTime", &CustomToggle::doubleClickTime)
        .Method("SetIsOn", &CustomToggle::SetIsOn)
        .Method("RefreshCount", &CustomToggle::RefreshCount);
}

void CustomToggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    m_IsOn = value;
    CustomToggleGroup* group = m_Group.get();
    // Switching off the only selected slot is refused here: m_IsOn is already false, so
    // AnyTogglesOn finds none and the slot goes back on. A requested callback still fires,
    // carrying true.
    if (group && isActiveAndEnabled() && (m_IsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff()))) {
        m_IsOn = true;
        group->NotifyToggleOn(*this);
    }
    ShowMark(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(engine::Value(m_IsOn));
}

void CustomToggle::ShowMark(bool instant) {
    engine::Ref<engine::Graphic> mark = graphic;
    if (!mark) return;
    float alpha = m_IsOn ? 1.0f : 0.0f;
    fade_.Kill();
    if (instant) {
        mark->color.a = alpha;
        return;
    }
    // The tween holds its own reference to the mark and checks it at each step, as the mark may go
    // away during the fade.
    fade_ = engine::Tweens::Value([mark] { return mark ? mark->color.a : 0.0f; },
                                  [mark](float a) {
                                      if (engine::Graphic* g = mark.get()) g->color.a = a;
                                  },
                                  alpha, kFadeDuration);
}

void CustomToggle::OnPointerClick() {
    if (!IsInteractable()) return;
    Set(!m_IsOn, true);
    double now = engine::Time::realtimeSinceStartup();
    // With the default 0.35, clicks at 10.0, 10.3 and 10.5 give one double click: the second comes
    // 0.3 after the first and sets lastClick_ to -1, so the third does not count as another.
    bool doubleClick = lastClick_ >= 0 && now - lastClick_ <= doubleClickTime;
    lastClick_ = doubleClick ? -1 : now; // a third click starts a new pair
    if (doubleClick)
        if (InventoryManager* manager = InventoryManager::inst()) manager->HideInventory();
}

void CustomToggle::OnEnable() {
    if (CustomToggleGroup* group = m_Group.get()) {
        group->RegisterToggle(*this);
        // A slot set on while inactive has not told the group yet; doing so now switches the
        // others off.
        if (m_IsOn) group->NotifyToggleOn(*this);
    }
}

void CustomToggle::OnDisable() {
    if (CustomToggleGroup* group = m_Group.get()) group->UnregisterToggle(*this);
}

void CustomToggle::Start() {
    ShowMark(true);
    RefreshCount();
    // Current() does not make an inventory; if there is none at this point, no connection is made.
    if (InventoryManager* manager = InventoryManager::Current())
        countChanged_ =
            manager->InventoryCountChanged.Connect([this](const InventoryCountChangedEventArgs& e) {
                if (e.inventoryType == myItemType) RefreshCount();
            });
}

void CustomToggle::RefreshCount() {
    if (InventoryManager* manager = InventoryManager::Current())
        SetImageAndText(manager->GetInventoryCount(myItemType));
}

void CustomToggle::SetImageAndText(int value) {
    engine::Object* infinity = transform().Find("ImageBack/TextInfinity");
    if (infinity) infinity->SetActive(false);
    engine::Text* text = itemText.get();
    if (!text) return;
    text->text = std::to_string(value);
    // Enabled again on each call because an earlier unlimited count may have hidden the text.
    text->SetEnabled(true);
    if (value == 0) {
        text->color = kEmptyCountColour;
    } else if (value == InventoryManager::INFINITE_BEANS) {
        text->SetEnabled(false);
        if (infinity) infinity->SetActive(true);
    } else {
        text->color = kCountColour;
    }
}

} // namespace game
