#pragma once
// PurchaseManager: the gold balance and the gold shop, a run-long singleton made from the
// template "PurchaseManager": a screen with the skin chooser (SkinPanel) and a scrolling list of
// offers (one PurchaseEntry row each, made from PurchaseEntryMaster under content). The offers,
// their prices, pictures and the two sounds are set on the template.
//
// The balance lives in the save store (Data::GetCoinCount): currentCoinValue reads it there and
// every write saves it at once, so the coins and chests of lower folders, which write the store
// directly, and the shop never disagree.
//
// Buying asks first (the confirmation dialog, through ShopQuestion), with the balance checked
// when asked, not again on OK. A confirmed purchase takes the gold and gives the goods in one
// save (Data::WritesTogether): a game killed in between loses neither. Unlimited beans remove
// the rows "Beans" and "Beans Overflow", a skin its own row; rows never come back in a run, and a
// list filled later leaves out the bean offers once beans are unlimited and the skins owned.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/EnumSkins.h"
#include "game/economy/PurchaseListEntry.h"
#include "game/save/InventoryType.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Object;
class Text;
} // namespace engine

namespace game {

class PurchaseManager : public engine::Behaviour {
public:
    std::vector<std::string> itemImages;             // a row's picture by InventoryType value (sprite names)
    std::vector<std::string> skinImages;             // by EnumSkins value
    std::string unlimitedBeansImage;                 // the unlimited beans' own picture; empty: the beans'
    engine::Ref<engine::Object> PurchaseEntryMaster; // the row template (switched off)
    engine::Ref<engine::Object> content;             // the list the rows go under
    std::vector<PurchaseListEntry> entries;          // the offers, in display order
    engine::AudioClipAsset purchaseSuccessfulSound;
    engine::AudioClipAsset purchaseCancelledSound;
    engine::Ref<engine::Canvas> mainCanvas; // the shop screen
    // Labels of the template whose text is a key of "TextDB", looked up when the shop is made.
    std::vector<engine::Ref<engine::Text>> keyedTexts;
    // The answer of the running confirmation: both cleared when it opens, one set when it ends.
    bool ok = false;
    bool cancel = false;
    // The screen is shown when the shop starts instead of hidden (a test room).
    bool showOnStart = false;
    // The offer, by name, whose purchase is asked for when the shop starts (a test room's picture
    // of the question); empty: none.
    std::string buyOnStart;

    // For tests: runs in a confirmed purchase after the gold was taken, before the goods are given
    // (a test kills the game there).
    static inline void (*betweenGoldAndGoods)() = nullptr;

    // The registered instance, made from the template "PurchaseManager" on first use; null while
    // the application is quitting.
    static PurchaseManager* inst();
    static PurchaseManager* Current(); // never makes one

    // The gold balance; setting it saves it at once.
    static int currentCoinValue();
    static void SetCurrentCoinValue(int value);

    // Asks to buy quantity items of type for cost: none when the question was put, else why not
    // (a short balance is also shown as an error dialog; a faulty offer only returned). While a
    // question is open a second purchase is refused: one OK answers every open confirmation, and
    // would pay for both. Beans are refused too once they are unlimited (shown as an error).
    std::optional<std::string> BuyItem(InventoryType type, int quantity, int cost);
    // The same for a skin: refused, with the error dialog, when short of gold or already owned.
    std::optional<std::string> BuyItem(EnumSkins skinType, int cost);
    // The purchase: the question, then on OK the gold and the goods, the sound and the answer.
    void _Buy(InventoryType type, int quantity, int cost, EnumSkins skin = EnumSkins::WHITE);
    // The question a purchase asks.
    static std::string Question(InventoryType type, int quantity, int cost, EnumSkins skin);

    void SetOk(bool value) { ok = value; }
    void SetCancel(bool value) { cancel = value; }

    // Makes a row for every offer still for sale (see above).
    void PopulateList();
    // Removes the first row, among every row in the loaded scenes, whose shown name equals name
    // ignoring case; nothing when there is none.
    void DeleteItemNamed(const std::string& name);
    // The offers of the rows now listed, top to bottom.
    std::vector<const PurchaseListEntry*> ListedOffers() const;

    // The shop on screen in place of the HUD and the inventory, and back to the inventory: through
    // the screen switcher when it switches the shop, else directly.
    void ShowPurchaseScreen();
    void HidePurchaseScreen();
    // The screen itself on or off; the camera does not look down while it is on.
    void _ShowPurchaseScreen();
    void _HidePurchaseScreen();
    bool purchaseScreenShown() const;
    // Whether a purchase's question is open.
    bool asking() const { return asking_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<PurchaseManager>& f);

private:
    void Complete(InventoryType type, int quantity, int cost, EnumSkins skin);
    void Declined();
    void Refuse(const std::string& text);
    void HandOver(InventoryType type, int quantity, EnumSkins skin);
    // Asks the screen switcher to run method, when it offers it; false when it does not.
    bool AskScreenSwitcher(const char* method);
    std::string ImageOf(const PurchaseListEntry& offer) const;

    bool asking_ = false;
    bool switchingScreens_ = false; // inside a call to the screen switcher, which may call back
};

} // namespace game
