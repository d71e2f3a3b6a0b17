/*
 * Holds the item counts and turns the selected slot, a number key or a pick-up into an effect on
 * the object tagged Player. These uses all end in UseSpecificItem, which checks the count, lets
 * ApplyEffect act and takes one away only when the effect reports success. Awake fills the counts
 * from the save store, and later changes pass through Store, which updates the array, then the
 * save, then the listeners. ShowInventory and HideInventory ask the screen switcher, while
 * _ShowInventory and _HideInventory switch the canvas itself.
 */
#include "game/economy/InventoryManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/core/GlobalSettings.h"
#include "game/core/ScreenSwitcher.h"
#include "game/core/Singleton.h"
#include "game/economy/CheckpointLight.h"
#include "game/economy/CustomToggle.h"
#include "game/economy/CustomToggleGroup.h"
#include "game/economy/PowerupScript.h"
#include "game/economy/PurchaseManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCollisions.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerSounds.h"
#include "game/save/Data.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(InventoryManager);

namespace {

// Indexed by the item's numeric value, so the order must follow InventoryType. A list with too few
// names would still compile and leave null pointers at its end, which the log lines would then
// turn into strings.
constexpr std::array<const char*, InventoryManager::kTypeCount> kNames = {
    "None", "Beans", "Spinach", "Coffee", "Matches", "Strawberry", "Fish", "Cake", "Antidote",
};

// The range check that has to come before any use of a type as an array index. With kTypeCount at
// 9 the values 1 to 8 pass; None, 9 and negative values cast to the type do not.
bool IsItem(InventoryType type) {
    return int(type) > int(InventoryType::None) && int(type) < InventoryManager::kTypeCount;
}

// Denser than any desktop monitor; the phone and tablet profiles are 264 dpi and more.
constexpr float kHandheldDpi = 160;

} // namespace

// A value outside the items gives "None" and not a null pointer, so the result can go straight
// into a std::string.
const char* InventoryTypeName(InventoryType type) {
    return IsItem(type) ? kNames[size_t(type)] : kNames[0];
}

void InventoryManager::Describe(engine::Fields<InventoryManager>& f) {
    f.Public("inventoryCanvas", &InventoryManager::inventoryCanvas)
        .Public("toggleGroup", &InventoryManager::toggleGroup)
        .Public("showOnStart", &InventoryManager::showOnStart)
        .Private("inventoryCount", &InventoryManager::inventoryCount)
        .Method("ShowInventory", &InventoryManager::ShowInventory)
        .Method("HideInventory", &InventoryManager::HideInventory)
        .Method("ShowPurchaseScreen", &InventoryManager::ShowPurchaseScreen)
        .Method("_ShowInventory", &InventoryManager::_ShowInventory)
        .Method("_HideInventory", &InventoryManager::_HideInventory)
        .Method("SelectNextItem", &InventoryManager::SelectNextItem)
        .Method("SelectPrevItem", &InventoryManager::SelectPrevItem)
        .Method("SetBeanActive", &InventoryManager::SetBeanActive)
        .Method("SetInfiniteBeans", &InventoryManager::SetInfiniteBeans)
        .Method("UseItem", &InventoryManager::UseItem);
}

InventoryManager* InventoryManager::inst() {
    // Tested before Get, which could otherwise make a new manager while everything is being torn
    // down. Callers therefore have to check the result for null.
    if (GlobalSettings::isShuttingDown) return nullptr;
    return Singleton<InventoryManager>::Get("InventoryManager");
}

InventoryManager* InventoryManager::Current() {
    return Singleton<InventoryManager>::Current();
}

void InventoryManager::Awake() {
    // An instance whose registration is refused stops here: it takes no input calls and loads no
    // counts. Its input_ stays null, which ReadNumberKeys checks for.
    if (!Singleton<InventoryManager>::Register(*this)) return;
    input_ = &world().GetService<engine::InputSystem>();
    InputTargets::Of(world()).Register(*this);
    // Loading through SetInventoryCount tells anyone already listening, and also repairs the save.
    // A saved count of -5 is read as 0, Store sees that 0 differs from the stored -5, and 0 is
    // written back.
    for (int t = 1; t < kTypeCount; ++t)
        SetInventoryCount(InventoryType(t), ReadSavedCount(InventoryType(t)));
}

void InventoryManager::Start() {
    if (showOnStart)
        ShowInventory();
    else
        HideInventory();
}

void InventoryManager::OnDestroy() {
    Singleton<InventoryManager>::Unregister(*this);
}

void InventoryManager::Update() {
    if (GlobalSettings::debugTools) ReadNumberKeys();
}

// The developer's item keys: 1 to 8, first one down wins; the item acts without a count.
void InventoryManager::ReadNumberKeys() {
    if (!input_) return;
    for (int t = 1; t < kTypeCount; ++t) {
        // Relies on the digit keys having consecutive values: t = 1 gives Digit1 and t = 8 gives
        // Digit8. Item numbers and keys therefore match one to one.
        if (input_->GetKeyDown(engine::Key(int(engine::Key::Digit1) + t - 1))) {
            UseSpecificItem(InventoryType(t), true);
            return;
        }
    }
}

// ---- counts ----------------------------------------------------------------------------------

int InventoryManager::ReadSavedCount(InventoryType type) {
    int saved = Data::GetItemCount(type);
    if (saved >= 0 || saved == INFINITE_BEANS) return saved; // what SetInventoryCount accepts
    engine::Log::Info(std::string("InventoryManager: the saved count of ") + InventoryTypeName(type) +
                      " is " + std::to_string(saved) + ", which no count can be; reading 0");
    return 0;
}

// None and values out of range count as 0, so the selected item's count is 0 when no slot is on.
// For unlimited beans the result is -666, which callers must not treat as an amount.
int InventoryManager::GetInventoryCount(InventoryType type) const {
    return IsItem(type) ? inventoryCount[size_t(type)] : 0;
}

int InventoryManager::GetInventoryCountOfSelectedItem() const {
    return GetInventoryCount(GetSelectedItem());
}

void InventoryManager::SetInventoryCount(InventoryType type, int count) {
    if (!IsItem(type)) {
        engine::Log::Info("InventoryManager.SetInventoryCount: no item type " + std::to_string(int(type)) +
                          "; nothing changed");
        return;
    }
    if (count < 0 && count != INFINITE_BEANS) {
        engine::Log::Info(std::string("InventoryManager.SetInventoryCount: refused ") +
                          std::to_string(count) + " " + InventoryTypeName(type) +
                          "; a count is never negative");
        return;
    }
    Store(type, count);
}

void InventoryManager::ModifyInventoryCount(InventoryType type, int delta) {
    if (!IsItem(type)) return;
    // With 0 held, a delta of -1 gives -1 and is refused. Unlimited beans at -666 with 3 added
    // give -663 and are refused by the same test, so the marker survives a pick-up of beans.
    int count = inventoryCount[size_t(type)] + delta;
    if (count < 0) return; // too few to take, or unlimited beans
    Store(type, count);
}

// The type is used as an index unchecked, so callers must have passed it through IsItem or name a
// real item. The array is written first, so a listener that asks for the count during the event
// already gets the new one.
void InventoryManager::Store(InventoryType type, int count) {
    inventoryCount[size_t(type)] = count;
    // the counts read at start-up are already stored: no save for each of them
    if (Data::GetItemCount(type) != count) Data::SetItemCount(type, count);
    // Raised even when the count is the same as before, although the save is then skipped.
    // Unlimited beans reach the listeners as the value -666.
    if (InventoryCountChanged.size() > 0 && !GlobalSettings::isShuttingDown)
        InventoryCountChanged.Emit({type, float(count)});
}

// Overwrites the bean count without keeping the old number. From then on only SetInventoryCount
// can bring a normal count back, since one bean more or less is refused.
void InventoryManager::SetInfiniteBeans() {
    Store(InventoryType::Beans, INFINITE_BEANS);
}

bool InventoryManager::GetInfiniteBeans() const {
    // Asks the save store and not the array, so the answer does not depend on Awake having copied
    // the counts.
    return Data::GetItemCount(InventoryType::Beans) == INFINITE_BEANS;
}

// ---- using items -----------------------------------------------------------------------------

InventoryType InventoryManager::GetSelectedItem() const {
    const CustomToggleGroup* group = toggleGroup.get();
    const CustomToggle* on = group ? group->FirstActiveToggle() : nullptr;
    return on ? on->myItemType : InventoryType::None;
}

bool InventoryManager::IsHandheld() {
    return engine::Screen::dpi() >= kHandheldDpi;
}

// The result says whether an item was selected, not whether it did anything: a selected item with
// a count of 0 still returns true. With nothing selected, this call only opens the screen or moves
// the selection, and a further call is needed to use something.
bool InventoryManager::UseItem() {
    InventoryType selected = GetSelectedItem();
    if (selected == InventoryType::None) {
        if (IsHandheld())
            ShowInventory();
        else
            SelectNextItem();
        return false;
    }
    UseSpecificItem(selected, false);
    return true;
}

void InventoryManager::UseSpecificItem(InventoryType selected, bool forced) {
    if (!IsItem(selected)) return;
    engine::Object* player = world().FindWithTag("Player");
    if (!player) return; // no character to act on: nothing is used
    int count = inventoryCount[size_t(selected)];
    // Unlimited beans must be left out of counting here, because their -666 would fail the "at
    // least 1" test below. Forced uses skip both that test and the charge.
    bool counted = !forced && !(selected == InventoryType::Beans && count == INFINITE_BEANS);
    if (counted && count < 1) return;
    // The effect runs whether or not the use is counted; counted only decides about the charge.
    // Acting before charging means an item whose effect returns false is kept.
    if (ApplyEffect(selected, *player) && counted) ModifyInventoryCount(selected, -1);
}

// The result decides whether a counted use costs an item. Beans, Spinach, Coffee and Antidote
// report true even if the component they act on is absent, while the other items can report false
// and so be kept.
bool InventoryManager::ApplyEffect(InventoryType item, engine::Object& player) {
    PlayerCharacter* character = player.GetComponent<PlayerCharacter>();
    switch (item) {
    case InventoryType::Beans:
        // the character refuses while its cloud is out or cooling down; the bean is eaten anyway
        if (character) character->Fart();
        return true;
    case InventoryType::Spinach:
        if (character) character->ShieldsUp();
        return true;
    case InventoryType::Coffee:
        if (GlobalSettings* settings = GlobalSettings::inst()) settings->SlowDown(kCoffeeSlowDown);
        return true;
    case InventoryType::Matches:
        return LightCheckpoint(player);
    case InventoryType::Strawberry: {
        // The sound plays whether or not a life was added, but only an added life uses up the
        // strawberry.
        bool added = character && character->AddHealth();
        if (PlayerSounds* sounds = player.GetComponent<PlayerSounds>())
            SoundManager::Play(sounds->strawberrySound, player);
        return added;
    }
    case InventoryType::Fish:
        // Fish and cake are opposites: fish needs a fat character and makes it thin, cake needs a
        // thin one and makes it fat. A second fish in a row therefore returns false and stays in
        // the inventory.
        if (!character || !character->GetFat()) return false;
        character->SetFat(false);
        return true;
    case InventoryType::Cake:
        if (!character || character->GetFat()) return false;
        character->SetFat(true);
        return true;
    case InventoryType::Antidote:
        if (PlayerInput* input = player.GetComponent<PlayerInput>()) input->Antidote();
        return true;
    case InventoryType::None:
        break;
    }
    return false;
}

// Away from a checkpoint a match is struck for nothing, and used up.
bool InventoryManager::LightCheckpoint(engine::Object& player) {
    // There are three outcomes. Outside a checkpoint the match is spent, inside one without a
    // CheckpointLight it is kept, and otherwise LightWithMatches decides through its result.
    PlayerCollisions* contacts = player.GetComponent<PlayerCollisions>();
    if (!contacts || !contacts->inCheckpoint) return true;
    engine::Object* checkpoint = contacts->checkpointTriggering.get();
    CheckpointLight* light = checkpoint ? checkpoint->GetComponent<CheckpointLight>() : nullptr;
    if (!light) {
        engine::Log::Info("InventoryManager: the matches found no checkpoint to light in \"" +
                          (checkpoint ? checkpoint->path() : std::string("?")) + "\"; the match is kept");
        return false;
    }
    return light->LightWithMatches();
}

void InventoryManager::PickedUpPowerup(const PowerupScript& pu) {
    InventoryType type = pu.myType;
    int count = pu.count;
    if (count < 1) {
        engine::Log::Info("PowerupScript on \"" + pu.gameObject().path() + "\": count " +
                          std::to_string(count) + " is below 1; nothing picked up");
        return;
    }
    engine::Object* player = world().FindWithTag("Player");
    PlayerCharacter* character = player ? player->GetComponent<PlayerCharacter>() : nullptr;
    PlayerInput* input = player ? player->GetComponent<PlayerInput>() : nullptr;
    // Stays false when the pick-up should go into the inventory whole. Without a character a
    // strawberry is stored, and without a PlayerInput so is an antidote, since neither can be
    // shown to be needed now.
    bool useOne = false;
    switch (type) {
    case InventoryType::Beans:
    case InventoryType::Matches:
        break;
    case InventoryType::Spinach:
    case InventoryType::Coffee:
        useOne = true;
        break;
    case InventoryType::Strawberry:
        useOne = character && !character->HasFullLives();
        break;
    case InventoryType::Antidote:
        useOne = input && input->IsControlsChanged();
        break;
    // These leave before anything is used or stored, so picking them up changes no count.
    case InventoryType::Fish:
    case InventoryType::Cake:
    case InventoryType::None:
        return;
    }
    // Of a pick-up of 3 coffees one acts at once and 2 are stored; of a single one nothing remains
    // to store. The use is forced because the item comes from the pick-up and not from the stored
    // count.
    if (useOne) {
        UseSpecificItem(type, true);
        --count;
    }
    // Skipping 0 avoids an event for a count that did not change.
    if (count > 0) ModifyInventoryCount(type, count);
}

// ---- selection and the screen ----------------------------------------------------------------

void InventoryManager::SelectNextItem() {
    if (CustomToggleGroup* group = toggleGroup.get()) group->SetNextToggleActive();
}

void InventoryManager::SelectPrevItem() {
    if (CustomToggleGroup* group = toggleGroup.get()) group->SetPrevToggleActive();
}

void InventoryManager::SetBeanActive() {
    if (CustomToggleGroup* group = toggleGroup.get()) group->SetBeansActive();
}

namespace {
// The screen switcher sits in the ui folder above this one: asked by its method's name.
void AskScreenSwitcher(const char* method) {
    // The method is found by name at run time, so a misspelt one shows up only as the error logged
    // below. Without a switcher the request is dropped silently.
    engine::Component* switcher = screen_switcher::Get();
    std::string error;
    if (switcher && !engine::CallMethod(*switcher, method, engine::Value(), error))
        engine::Log::Error("InventoryManager: " + error);
}
} // namespace

// The inventory screen takes the HUD's place; closing it brings the HUD back.
void InventoryManager::ShowInventory() {
    AskScreenSwitcher("ShowInventory");
}

void InventoryManager::HideInventory() {
    AskScreenSwitcher("ShowGameUI");
}

// Changes only the canvas and tells the screen switcher nothing, so a direct call does not swap
// the HUD as ShowInventory asks for.
void InventoryManager::_ShowInventory() {
    if (engine::Canvas* canvas = inventoryCanvas.get()) canvas->SetEnabled(true);
}

void InventoryManager::_HideInventory() {
    if (engine::Canvas* canvas = inventoryCanvas.get()) canvas->SetEnabled(false);
}

void InventoryManager::ShowPurchaseScreen() {
    if (PurchaseManager* shop = PurchaseManager::inst()) shop->ShowPurchaseScreen();
}

// Reads the canvas itself and keeps no flag of its own, so the answer holds whoever switched it. A
// missing canvas counts as not shown.
bool InventoryManager::inventoryShown() const {
    const engine::Canvas* canvas = inventoryCanvas.get();
    return canvas && canvas->enabled();
}

} // namespace game
