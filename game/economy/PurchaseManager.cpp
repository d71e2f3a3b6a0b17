/*
 * Carries a purchase from request to delivery and keeps the offer rows and the shop screen in step
 * with it. A BuyItem overload checks the request and passes it to _Buy, which sets asking_ and
 * puts the question; the answer arrives later in Complete or Declined, and both clear asking_.
 * Complete takes the gold, hands over the goods and then removes rows with nothing left to sell.
 * Balance and ownership are read from Data when needed, not cached here. Showing and hiding try
 * the screen switcher first, then switch directly.
 */
#include "game/economy/PurchaseManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"
#include "game/core/GlobalSettings.h"
#include "game/core/ScreenSwitcher.h"
#include "game/core/Singleton.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PurchaseEntry.h"
#include "game/economy/ShopQuestion.h"
#include "game/economy/ShopText.h"
#include "game/economy/SkinPanel.h"
#include "game/player/FollowTarget.h"
#include "game/save/Data.h"

#include <algorithm>
#include <cctype>

namespace game {

BRIMBLE_COMPONENT(PurchaseManager);

namespace {

const char* const kAlreadyAsking = "A purchase is already waiting for its answer.";

// Sizes are compared first because std::equal reads b for as many characters as a has. The casts
// matter because std::tolower is undefined for negative char values other than EOF.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Read from the store, as the inventory does: the shop is made before the inventory.
bool BeansUnlimited() {
    return Data::GetItemCount(InventoryType::Beans) == InventoryManager::INFINITE_BEANS;
}

FollowTarget* CameraFollower(engine::World& world) {
    return world.FindObjectOfType<FollowTarget>();
}

} // namespace

void PurchaseManager::Describe(engine::Fields<PurchaseManager>& f) {
    f.Public("itemImages", &PurchaseManager::itemImages)
        .Public("skinImages", &PurchaseManager::skinImages)
        .Public("unlimitedBeansImage", &PurchaseManager::unlimitedBeansImage)
        .Public("PurchaseEntryMaster", &PurchaseManager::PurchaseEntryMaster)
        .Public("content", &PurchaseManager::content)
        .Public("entries", &PurchaseManager::entries)
        .Public("purchaseSuccessfulSound", &PurchaseManager::purchaseSuccessfulSound)
        .Public("purchaseCancelledSound", &PurchaseManager::purchaseCancelledSound)
        .Public("mainCanvas", &PurchaseManager::mainCanvas)
        .Public("keyedTexts", &PurchaseManager::keyedTexts)
        .Public("showOnStart", &PurchaseManager::showOnStart)
        .Public("buyOnStart", &PurchaseManager::buyOnStart)
        .Private("ok", &PurchaseManager::ok)
        .Private("cancel", &PurchaseManager::cancel)
        .Method("ShowPurchaseScreen", &PurchaseManager::ShowPurchaseScreen)
        .Method("HidePurchaseScreen", &PurchaseManager::HidePurchaseScreen)
        .Method("_ShowPurchaseScreen", &PurchaseManager::_ShowPurchaseScreen)
        .Method("_HidePurchaseScreen", &PurchaseManager::_HidePurchaseScreen)
        .Method("DeleteItemNamed", &PurchaseManager::DeleteItemNamed)
        .Method("PopulateList", &PurchaseManager::PopulateList);
}

PurchaseManager* PurchaseManager::inst() {
    // Tested before Get, which could otherwise make a new shop during shutdown.
    if (GlobalSettings::isShuttingDown) return nullptr;
    return Singleton<PurchaseManager>::Get("PurchaseManager");
}

PurchaseManager* PurchaseManager::Current() {
    return Singleton<PurchaseManager>::Current();
}

int PurchaseManager::currentCoinValue() {
    return Data::GetCoinCount();
}

void PurchaseManager::SetCurrentCoinValue(int value) {
    Data::SetCoinCount(value); // saved at once
}

void PurchaseManager::Awake() {
    // An instance that Register refuses stops here, and its labels keep their keys.
    if (!Singleton<PurchaseManager>::Register(*this)) return;
    // Each label's own text is the key and is overwritten by the result, so this may run only once
    // per label: a second pass would look up the finished text as if it were a key.
    for (const engine::Ref<engine::Text>& ref : keyedTexts)
        if (engine::Text* text = ref.get()) text->text = ShopText(text->text, {}, &text->gameObject());
}

void PurchaseManager::Start() {
    // The rows have to exist before the buyOnStart search below, which goes by the names they
    // show.
    PopulateList();
    if (showOnStart)
        ShowPurchaseScreen();
    else if (engine::Canvas* canvas = mainCanvas.get())
        canvas->SetEnabled(false); // the camera's looking down is left as the level set it
    if (!buyOnStart.empty()) {
        std::vector<PurchaseEntry*> rows;
        world().FindObjectsOfType(rows);
        for (PurchaseEntry* row : rows)
            if (SameIgnoringCase(row->shownName(), buyOnStart)) {
                // Going through the row uses the same checks and question as a press of its buy
                // button. The loop ends at the first match, as a second purchase would be refused
                // while the question is open.
                row->BuyItem();
                break;
            }
    }
}

void PurchaseManager::OnDestroy() {
    Singleton<PurchaseManager>::Unregister(*this);
}

// ---- asking ----------------------------------------------------------------------------------

void PurchaseManager::Refuse(const std::string& text) {
    // With no dialogs registered the text is not shown; the BuyItem overloads still return it to
    // their caller.
    if (ShopQuestion* dialogs = ShopDialogs::Of(world()).question()) dialogs->ShowError(text);
}

std::optional<std::string> PurchaseManager::BuyItem(InventoryType type, int quantity, int cost) {
    if (asking_) return kAlreadyAsking;
    // A cost equal to the balance passes: with 100 gold, an offer at 100 goes on to the question
    // and one at 101 is refused.
    if (currentCoinValue() < cost) {
        std::string text = ShopText("ShopNotEnoughGold");
        Refuse(text);
        return text;
    }
    if (type == InventoryType::None) return "Something's wrong, no item of that type!?";
    // Quantity -1 is valid for beans alone. Any other type with -1, and every type with 0, ends in
    // the "Wrong count" answer.
    bool unlimitedBeans = type == InventoryType::Beans && quantity == PurchaseListEntry::kUnlimited;
    if (quantity <= 0 && !unlimitedBeans) return "Wrong count:" + std::to_string(quantity);
    if (type == InventoryType::Beans && BeansUnlimited()) {
        // the inventory refuses more beans then: the gold would buy nothing
        std::string text = ShopText("ShopBeansUnlimited");
        Refuse(text);
        return text;
    }
    _Buy(type, quantity, cost, EnumSkins::WHITE);
    return std::nullopt;
}

std::optional<std::string> PurchaseManager::BuyItem(EnumSkins skinType, int cost) {
    if (asking_) return kAlreadyAsking;
    if (int(skinType) < 0 || int(skinType) >= kSkinCount) // the gold would unlock nothing
        return "Something's wrong, no skin " + std::to_string(int(skinType)) + "!?";
    std::string text;
    // Gold is tested before ownership, so a player who is short of gold gets that message even for
    // a skin already owned.
    if (currentCoinValue() < cost)
        text = ShopText("ShopNotEnoughGold");
    else if (!Data::GetSkinUnlocked(int(skinType))) {
        // Type None marks the purchase as a skin in every later step, and quantity 1 goes with it
        // because Question tests for the pair.
        _Buy(InventoryType::None, 1, cost, skinType);
        return std::nullopt;
    } else
        text = ShopText("ShopSkinOwned");
    Refuse(text);
    return text;
}

// Chooses the text by quantity first, then by type: -1 asks about unlimited beans, 1 with None
// about a skin, 1 with an item about a single item, and 5 names the count as well. The first test
// does not look at the type; it relies on BuyItem letting -1 through for beans only.
std::string PurchaseManager::Question(InventoryType type, int quantity, int cost, EnumSkins skin) {
    std::string price = std::to_string(cost);
    if (quantity == PurchaseListEntry::kUnlimited)
        return ShopText("ShopAskUnlimitedBeans", {{"cost", price}});
    if (quantity == 1 && type == InventoryType::None)
        return ShopText("ShopAskSkin", {{"skin", SkinName(skin)}, {"cost", price}});
    if (quantity == 1) return ShopText("ShopAskItem", {{"item", InventoryTypeName(type)}, {"cost", price}});
    return ShopText(
        "ShopAskItems",
        {{"quantity", std::to_string(quantity)}, {"item", InventoryTypeName(type)}, {"cost", price}});
}

void PurchaseManager::_Buy(InventoryType type, int quantity, int cost, EnumSkins skin) {
    ShopQuestion* dialogs = ShopDialogs::Of(world()).question();
    // Leaves before asking_ is set. Were it set here, no answer would come to clear it and every
    // later purchase would be refused.
    if (!dialogs) {
        engine::Log::Error("PurchaseManager \"" + gameObject().path() +
                               "\": no dialogs to ask with (the template's ShopDialogBridge); nothing bought",
                           &gameObject());
        return;
    }
    // The state is set before Ask because the answer may come inside that call, for instance
    // onCancel when there is nothing to ask with. Setting asking_ afterwards would then leave it
    // true with no question open.
    ok = false;
    cancel = false;
    asking_ = true;
    // The callbacks hold a Ref instead of a bare this, since the shop may be gone by the time the
    // player answers; get() then gives null and the answer does nothing.
    engine::Ref<PurchaseManager> self(*this);
    dialogs->Ask(
        Question(type, quantity, cost, skin),
        [self, type, quantity, cost, skin] {
            if (PurchaseManager* shop = self.get()) shop->Complete(type, quantity, cost, skin);
        },
        [self] {
            if (PurchaseManager* shop = self.get()) shop->Declined();
        });
}

// ---- the purchase ----------------------------------------------------------------------------

void PurchaseManager::Complete(InventoryType type, int quantity, int cost, EnumSkins skin) {
    asking_ = false;
    SetOk(true);
    {
        Data::WritesTogether purchase; // the gold and the goods reach the disk in one save
        // The balance is read again here, so gold gained while the question was open is kept: 250
        // when asked, 270 on OK and a cost of 100 leave 170.
        SetCurrentCoinValue(currentCoinValue() - cost);
        if (betweenGoldAndGoods) betweenGoldAndGoods();
        // Has to stay inside this block: once purchase goes out of scope, the gold would be saved
        // without the goods.
        HandOver(type, quantity, skin);
    }
    // A limited pack of beans keeps its row because it can be bought again; only the unlimited
    // offer makes the bean rows pointless.
    if (type == InventoryType::Beans && quantity == PurchaseListEntry::kUnlimited) {
        DeleteItemNamed("Beans");
        DeleteItemNamed("Beans Overflow");
    } else if (type == InventoryType::None) {
        DeleteItemNamed(SkinName(skin));
        // Lets the chooser drop its lock. If the skin just bought is the one on display,
        // RefreshSkins also selects it and puts it on the player.
        if (SkinPanel* panel = world().FindObjectOfType<SkinPanel>()) panel->RefreshSkins();
    }
    SoundManager::Play(purchaseSuccessfulSound, gameObject(), 1);
    // Looked up again instead of being kept from _Buy, as the bridge may have gone in the
    // meantime.
    if (ShopQuestion* dialogs = ShopDialogs::Of(world()).question())
        dialogs->ShowInfo(ShopText("ShopPurchased"));
}

void PurchaseManager::HandOver(InventoryType type, int quantity, EnumSkins skin) {
    if (type == InventoryType::None) {
        Data::SetSkinUnlocked(int(skin));
        return;
    }
    InventoryManager* inventory = InventoryManager::inst();
    if (!inventory) return; // quitting
    // kUnlimited is a marker, not an amount, so it is caught before the quantity is passed on as a
    // count.
    if (quantity == PurchaseListEntry::kUnlimited)
        inventory->SetInfiniteBeans();
    else
        inventory->ModifyInventoryCount(type, quantity);
}

// Ends the question without touching gold or goods. The notice goes through Refuse and so appears
// in the error dialog.
void PurchaseManager::Declined() {
    asking_ = false;
    SetCancel(true);
    SoundManager::Play(purchaseCancelledSound, gameObject(), 1);
    Refuse(ShopText("ShopNotPurchased"));
}

// ---- the list --------------------------------------------------------------------------------

std::string PurchaseManager::ImageOf(const PurchaseListEntry& offer) const {
    // Tested before the tables because the unlimited offer has the type Beans: the lookup below
    // would give it the ordinary beans' picture, which is the fallback when it has none of its
    // own.
    if (offer.quantity == PurchaseListEntry::kUnlimited && !unlimitedBeansImage.empty())
        return unlimitedBeansImage;
    const std::vector<std::string>& images = offer.isSkin() ? skinImages : itemImages;
    // The tables are indexed by enum value, so their order must follow the enums. A negative value
    // becomes a huge size_t and fails the bounds test instead of reading before the vector.
    size_t index = offer.isSkin() ? size_t(offer.skin) : size_t(offer.itemType);
    if (index < images.size()) return images[index];
    engine::Log::Info("PurchaseManager \"" + gameObject().path() + "\": no picture for the offer \"" +
                      offer.name + "\" (" + (offer.isSkin() ? "skinImages" : "itemImages") + " entry " +
                      std::to_string(index) + "); its row shows none");
    return {};
}

// Adds rows without removing earlier ones, so a second call would list the offers still for sale
// again.
void PurchaseManager::PopulateList() {
    engine::Object* master = PurchaseEntryMaster.get();
    engine::Object* list = content.get();
    if (!master || !list) {
        engine::Log::Error(
            "PurchaseManager \"" + gameObject().path() +
                "\": PurchaseEntryMaster or content is not set on the template; no offers listed",
            &gameObject());
        return;
    }
    bool unlimitedBeans = BeansUnlimited();
    for (const PurchaseListEntry& offer : entries) {
        // Leaves out limited packs and the unlimited offer alike, since both have the type Beans.
        if (offer.itemType == InventoryType::Beans && unlimitedBeans) continue;
        if (offer.isSkin() && Data::GetSkinUnlocked(int(offer.skin))) continue;
        engine::Object& row = engine::Instantiate(*master, {0, 0, 0}, 0, list);
        // Replaces the zero position given to Instantiate with the master's local one, now that
        // the row sits under the list.
        row.transform().SetLocalPosition(master->transform().localPosition());
        row.transform().SetLocalScale({1, 1, 1});
        // The master is kept switched off, so the copy has to be switched on to appear and to
        // count in ListedOffers.
        row.SetActive(true);
        if (auto* entry = row.GetComponent<PurchaseEntry>()) entry->Init(offer, ImageOf(offer));
    }
}

void PurchaseManager::DeleteItemNamed(const std::string& name) {
    std::vector<PurchaseEntry*> rows;
    world().FindObjectsOfType(rows, true);
    for (PurchaseEntry* row : rows) {
        // The template carries a PurchaseEntry too and may match by name; destroying it would
        // leave PopulateList nothing to copy.
        if (&row->gameObject() == PurchaseEntryMaster.get()) continue;
        if (!SameIgnoringCase(row->shownName(), name)) continue;
        row->gameObject().SetActive(false); // out of the layout now, gone at the end of the frame
        world().Destroy(row->gameObject());
        return;
    }
}

// The activeSelf test drops a row that DeleteItemNamed has switched off but that is not yet
// destroyed. The pointers lead into the rows' own myEntry, so they are valid only while those rows
// live.
std::vector<const PurchaseListEntry*> PurchaseManager::ListedOffers() const {
    std::vector<const PurchaseListEntry*> out;
    engine::Object* list = content.get();
    if (!list) return out;
    for (engine::Object* child : list->transform().children())
        if (child->activeSelf())
            if (auto* entry = child->GetComponent<PurchaseEntry>()) out.push_back(&entry->myEntry);
    return out;
}

// ---- the screen ------------------------------------------------------------------------------

bool PurchaseManager::AskScreenSwitcher(const char* method) {
    if (switchingScreens_) return false; // the switcher called back: switch directly
    engine::Component* ui = screen_switcher::Get();
    const engine::TypeInfo* info = ui ? engine::ComponentRegistry::InfoOf(*ui) : nullptr;
    // The method is found by name at run time. With no switcher, or one lacking the method, the
    // caller gets false and switches directly.
    if (!info || !info->FindMethod(method)) return false;
    std::string error;
    switchingScreens_ = true;
    bool called = engine::CallMethod(*ui, method, engine::Value(), error);
    // Reset before the result is looked at, so that a failed call clears it too; left set, it
    // would make every later switch bypass the switcher.
    switchingScreens_ = false;
    if (called) return true;
    engine::Log::Error("PurchaseManager: UIManager." + std::string(method) + ": " + error);
    return false;
}

void PurchaseManager::ShowPurchaseScreen() {
    if (AskScreenSwitcher("ShowPurchaseScreen")) return;
    if (InventoryManager* inventory = InventoryManager::Current()) inventory->_HideInventory();
    _ShowPurchaseScreen();
}

void PurchaseManager::HidePurchaseScreen() {
    // Leaving the shop means going to the inventory, so the switcher is asked for that screen and
    // not for a hiding of this one.
    if (AskScreenSwitcher("ShowInventory")) return;
    _HidePurchaseScreen();
    if (InventoryManager* inventory = InventoryManager::inst()) inventory->_ShowInventory();
}

// Touches only the shop's canvas and the camera; hiding the inventory is left to the caller.
// Either part may be missing without stopping the other.
void PurchaseManager::_ShowPurchaseScreen() {
    if (engine::Canvas* canvas = mainCanvas.get()) canvas->SetEnabled(true);
    if (FollowTarget* follow = CameraFollower(world())) follow->DisableLookingDown();
}

void PurchaseManager::_HidePurchaseScreen() {
    if (engine::Canvas* canvas = mainCanvas.get()) canvas->SetEnabled(false);
    if (FollowTarget* follow = CameraFollower(world())) follow->EnableLookingDown();
}

bool PurchaseManager::purchaseScreenShown() const {
    const engine::Canvas* canvas = mainCanvas.get();
    // A canvas that is not set counts as not shown.
    return canvas && canvas->enabled();
}

} // namespace game
