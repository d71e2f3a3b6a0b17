// The gold shop: what a purchase asks and refuses, what a confirmed one takes and gives, the rows
// that leave the list, the skin chooser, and the screen inside a level.
#include "ShopFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/economy/InventoryManager.h"
#include "game/player/FollowTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using game::EnumSkins;
using game::InventoryType;
using game::PurchaseManager;
using shop_test::ShopLevel;

namespace {

// The shop's own marker for an unlimited offer. It is -1, as the refusal text below shows, and
// differs from the inventory's marker, since the inventory refuses to set a count of -1. Don't mix
// the two.
constexpr int kUnlimited = game::PurchaseListEntry::kUnlimited;

// Exact comparison, letter case included, unlike the shop's own removal by name.
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST(Shop, ThePriceIsCheckedWhenAskedAndOnlyOkTakesIt) {
    struct Case {
        const char* name;
        int gold, cost;
        bool answerOk;
        const char* shown; // the dialog after the question (or instead of it)
        int goldAfter, spinachAfter;
        const char* sound;
    };
    // The limit lies between the first and the last row: a price equal to the balance is accepted
    // and leaves 0, one coin more is refused. Cancel leaves the gold and the goods alone.
    const Case cases[] = {
        {"all the gold, OK", 100, 100, true, "Purchase successful", 0, 5, "sfx/purchase"},
        {"all the gold, Cancel", 100, 100, false, "Did not purchase", 100, 0, "sfx/purchaseCancelled"},
        {"one coin short", 100, 101, true, "Not enough gold!", 100, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopLevel l(c.gold);
        // Returns the reason for a refusal, or nothing once the question is open. Nothing is taken
        // at this point; the gold moves only after the answer.
        std::optional<std::string> refused = l.shop->BuyItem(InventoryType::Spinach, 5, c.cost);
        l.t.Frames(1);
        bool short_ = c.cost > c.gold;
        EXPECT_EQ(refused.has_value(), short_);
        if (!short_) {
            EXPECT_EQ(l.Showing(),
                      "Do you want to purchase 5xSpinach for " + std::to_string(c.cost) + " coins?");
            // Answer also runs two frames, since the purchase finishes after the button press and
            // not within it. A refused purchase skips this step, because its error dialog is
            // already up.
            l.Answer(c.answerOk);
            EXPECT_EQ(l.shop->ok, c.answerOk);
            EXPECT_EQ(l.shop->cancel, !c.answerOk);
        }
        EXPECT_EQ(l.Showing(), c.shown);
        EXPECT_EQ(l.Gold(), c.goldAfter);
        EXPECT_EQ(l.Count(InventoryType::Spinach), c.spinachAfter);
        // The saved count is compared as well as the live one, so goods that were given but not
        // stored would show up here.
        EXPECT_EQ(game::Data::GetItemCount(InventoryType::Spinach), c.spinachAfter);
        // The row that is refused for lack of gold names no sound, and then none is checked.
        if (c.sound) {
            EXPECT_EQ(std::count(l.t.sounds().begin(), l.t.sounds().end(), c.sound), 1);
        }
    }
}

// One OK answers every open confirmation: a second purchase asked meanwhile would be paid too.
TEST(Shop, ASecondPurchaseAskedWhileTheQuestionIsOpenIsRefused) {
    // The gold would cover all three requests, 80 + 80 + 100 = 260, so the refusals can only come
    // from the question that is still open.
    ShopLevel l(1000);
    EXPECT_EQ(l.shop->BuyItem(InventoryType::Cake, 2, 80), std::nullopt);
    l.t.Frames(1);
    EXPECT_TRUE(l.shop->BuyItem(InventoryType::Cake, 2, 80).has_value());
    EXPECT_TRUE(l.shop->BuyItem(EnumSkins::BLACK, 100).has_value());
    l.Answer(true);
    // 1000 - 80: one OK has paid for one purchase, and the refused ones were not put in a queue.
    EXPECT_EQ(l.Gold(), 920);
    EXPECT_EQ(l.Count(InventoryType::Cake), 2);
    EXPECT_FALSE(game::Data::GetSkinUnlocked(int(EnumSkins::BLACK)));
    EXPECT_FALSE(l.shop->asking());
}

TEST(Shop, AFaultyOfferIsRefusedWithItsReasonAndNothingShown) {
    struct Case {
        InventoryType type;
        int quantity;
        const char* reason;
    };
    const Case cases[] = {
        {InventoryType::None, 3, "Something's wrong, no item of that type!?"},
        {InventoryType::Coffee, 0, "Wrong count:0"},
        {InventoryType::Coffee, kUnlimited, "Wrong count:-1"}, // only beans come unlimited
    };
    // One level serves all the rows because a refused offer changes nothing. The balance is far
    // above the price of 10, so a lack of gold cannot be what refuses them.
    ShopLevel l(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(l.shop->BuyItem(c.type, c.quantity, 10), c.reason);
        l.t.Frames(1);
        // The reason is only returned to the caller; unlike a lack of gold, it opens no dialog.
        EXPECT_EQ(l.Showing(), "");
    }
    // The cast builds a skin number for which the shop has no skin.
    EXPECT_EQ(l.shop->BuyItem(EnumSkins(3), 10), "Something's wrong, no skin 3!?");
    EXPECT_EQ(l.Gold(), 1000);
}

TEST(Shop, TheQuestionNamesTheQuantityOnlyWhenThereAreSeveral) {
    struct Case {
        InventoryType type;
        int quantity;
        EnumSkins skin;
        const char* question;
    };
    // The skin counts only when the type is None, so WHITE merely fills the field in the item
    // rows. A quantity of 1 drops the number from the text, and the unlimited marker has a
    // sentence of its own.
    const Case cases[] = {
        {InventoryType::Spinach, 5, EnumSkins::WHITE, "Do you want to purchase 5xSpinach for 30 coins?"},
        {InventoryType::Spinach, 1, EnumSkins::WHITE, "Do you want to purchase Spinach for 30 coins?"},
        {InventoryType::Beans, kUnlimited, EnumSkins::WHITE,
         "Do you want to purchase unlimited number of beans for 30 coins?"},
        {InventoryType::None, 1, EnumSkins::RED, "Do you want to purchase skin-RED for 30 coins?"},
    };
    testing_support::TestWorld t; // the texts come from the shipped text database
    for (const Case& c : cases)
        EXPECT_EQ(PurchaseManager::Question(c.type, c.quantity, 30, c.skin), c.question);
}

TEST(Shop, UnlimitedBeansTakeOneAnswerAndTheBeanRowsGoForGood) {
    ShopLevel l(800);
    // the rows to remove are found by name ignoring case
    l.shop->DeleteItemNamed("nothing by that name");
    // Removing a name that matches no row leaves the list alone; without this check, the missing
    // rows further down would prove nothing.
    ASSERT_TRUE(Has(l.Listed(), "Beans") && Has(l.Listed(), "Beans Overflow"));
    EXPECT_EQ(l.shop->BuyItem(InventoryType::Beans, kUnlimited, 500), std::nullopt);
    l.t.Frames(1);
    EXPECT_EQ(l.Showing(), "Do you want to purchase unlimited number of beans for 500 coins?");
    l.Answer(true);
    // 800 - 500, taken once for the one answer.
    EXPECT_EQ(l.Gold(), 300);
    EXPECT_TRUE(l.inventory->GetInfiniteBeans());
    EXPECT_FALSE(Has(l.Listed(), "Beans"));
    EXPECT_FALSE(Has(l.Listed(), "Beans Overflow"));
    // The purchase removes the bean rows and leaves the rest of the shop alone.
    EXPECT_TRUE(Has(l.Listed(), "Spinach"));

    // beans cannot be added to unlimited ones: asking for more takes no gold
    l.Dismiss();
    for (int quantity : {10, kUnlimited}) {
        // Asking for 10 more and asking for unlimited again are both refused before any question,
        // and here the reason is also shown in a dialog, which has to be closed before the next
        // request.
        EXPECT_EQ(l.shop->BuyItem(InventoryType::Beans, quantity, 100), "Your beans are already unlimited!");
        l.t.Frames(1);
        EXPECT_EQ(l.Showing(), "Your beans are already unlimited!");
        l.Dismiss();
    }
    EXPECT_EQ(l.Gold(), 300);

    // a list filled now offers no beans at all
    for (engine::Object* row : l.shop->content->transform().children())
        if (row != l.shop->PurchaseEntryMaster.get()) l.t.world().Destroy(*row);
    // Lets the destroyed rows leave the list before it is filled again, so that what is listed
    // afterwards comes from the new filling. The master row was spared above.
    l.t.Frames(1);
    l.shop->PopulateList();
    l.t.Frames(1);
    std::vector<std::string> listed = l.Listed();
    EXPECT_FALSE(Has(listed, "Beans"));
    EXPECT_FALSE(Has(listed, "Beans Overflow"));
    // Shows that the list really was filled again; an empty one would pass the two checks for
    // beans as well.
    EXPECT_TRUE(Has(listed, "Red"));
}

TEST(Shop, ARowIsRemovedByItsNameIgnoringCase) {
    ShopLevel l;
    l.shop->DeleteItemNamed("bEaNs oVeRfLoW");
    l.t.Frames(1);
    EXPECT_FALSE(Has(l.Listed(), "Beans Overflow"));
    // The whole name has to match: removing Beans Overflow must not take the row that merely
    // shares its first word.
    EXPECT_TRUE(Has(l.Listed(), "Beans"));
}

TEST(Shop, BuyingRedWithTheChooserOnItPutsItOnAtOnce) {
    ShopLevel l(5000);
    l.shop->ShowPurchaseScreen();
    l.panel->ShowNextSkin();
    // The rest of the test depends on the chooser standing on the skin that is bought, so it stops
    // here if browsing led elsewhere.
    ASSERT_EQ(l.panel->showingSkin, EnumSkins::RED);
    EXPECT_TRUE(l.panel->lockShown());
    // Showing a locked skin in the chooser does not dress the character in it.
    EXPECT_EQ(l.pc->skin(), "CharacterOverrideAnimatorWhite");

    EXPECT_EQ(l.shop->BuyItem(EnumSkins::RED, 1000), std::nullopt);
    l.t.Frames(1);
    EXPECT_EQ(l.Showing(), "Do you want to purchase skin-RED for 1000 coins?");
    l.Answer(true);
    EXPECT_EQ(l.Gold(), 4000);
    EXPECT_TRUE(game::Data::GetSkinUnlocked(int(EnumSkins::RED)));
    EXPECT_FALSE(Has(l.Listed(), "Red"));
    EXPECT_FALSE(l.panel->lockShown());
    // Nobody browses after the purchase. Because the chooser was already on red, buying it removes
    // the lock, saves red as the selected skin and changes the character in one go.
    EXPECT_EQ(game::Data::GetSelectedSkin(), int(EnumSkins::RED));
    EXPECT_EQ(l.pc->skin(), "CharacterOverrideAnimatorRed");

    // a second purchase of it is refused
    l.Dismiss();
    // The remaining 4000 would pay for it again, so it is the unlocked skin and not the price that
    // refuses it.
    EXPECT_EQ(l.shop->BuyItem(EnumSkins::RED, 1000), "Skin already unlocked.");
    l.t.Frames(1);
    EXPECT_EQ(l.Showing(), "Skin already unlocked.");
    EXPECT_EQ(l.Gold(), 4000);
}

TEST(Shop, BrowsingWrapsRoundAndALockedSkinKeepsTheChosenOne) {
    ShopLevel l;
    game::Data::SetSkinUnlocked(int(EnumSkins::RED));
    struct Step {
        void (game::SkinPanel::*browse)();
        EnumSkins showing;
        bool locked;
        EnumSkins chosen;
    };
    // The steps share one level, and each starts where the one before ended: WHITE, back to BLACK,
    // on to WHITE, RED and BLACK again. Only RED was unlocked above, so the last step shows BLACK
    // with its lock while RED stays chosen and worn.
    const Step steps[] = {
        {&game::SkinPanel::ShowPrevSkin, EnumSkins::BLACK, true, EnumSkins::WHITE},  // from WHITE back
        {&game::SkinPanel::ShowNextSkin, EnumSkins::WHITE, false, EnumSkins::WHITE}, // from BLACK on
        {&game::SkinPanel::ShowNextSkin, EnumSkins::RED, false, EnumSkins::RED},
        {&game::SkinPanel::ShowNextSkin, EnumSkins::BLACK, true, EnumSkins::RED},
    };
    // Indexed by the skin's number, so the order has to follow the enumeration.
    const char* looks[] = {"CharacterOverrideAnimatorWhite", "CharacterOverrideAnimatorRed",
                           "CharacterOverrideAnimatorBlack"};
    for (const Step& s : steps) {
        SCOPED_TRACE(game::SkinName(s.showing));
        (l.panel->*s.browse)();
        EXPECT_EQ(l.panel->showingSkin, s.showing);
        EXPECT_EQ(l.panel->lockShown(), s.locked);
        EXPECT_EQ(game::Data::GetSelectedSkin(), int(s.chosen));
        EXPECT_EQ(l.pc->skin(), looks[int(s.chosen)]);
        EXPECT_EQ(l.panel->skinImage->sprite, l.panel->skinSprites[size_t(s.showing)]);
    }
}

TEST(Shop, TheChosenSkinIsWornInTheNextLevel) {
    ShopLevel l;
    // Unlocked before browsing, because a locked skin would only be shown and not chosen.
    game::Data::SetSkinUnlocked(int(EnumSkins::BLACK));
    l.panel->ShowPrevSkin();
    ASSERT_EQ(l.pc->skin(), "CharacterOverrideAnimatorBlack");
    // a new character, as a level start makes one
    l.t.world().Destroy(l.pc->gameObject());
    // The old character is gone before the new one loads, and the new one has a name of its own,
    // so the lookup below cannot return the old one.
    l.t.Frames(1);
    l.t.AddScene(R"({"objects": [{"template": "Player", "name": "Player2", "position": [0, 0]}]})");
    l.t.Frames(1);
    auto* next = l.t.world().Find("Player2")->GetComponent<game::PlayerCharacter>();
    EXPECT_EQ(next->skin(), "CharacterOverrideAnimatorBlack");
}

TEST(Shop, ClosingInsideALevelBringsBackTheInventoryAndTheLookDown) {
    ShopLevel l(
        0,
        R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "FollowTarget"}]},)");
    auto* follow = l.t.world().Find("Main Camera")->GetComponent<game::FollowTarget>();
    l.inventory->ShowInventory();
    l.inventory->ShowPurchaseScreen(); // the inventory screen's shop button
    EXPECT_TRUE(l.shop->purchaseScreenShown());
    EXPECT_FALSE(l.inventory->inventoryShown());
    // The open shop keeps the camera from looking down; closing it has to lift that again as well
    // as bring the inventory back.
    EXPECT_TRUE(follow->disableLookingDown);

    l.shop->HidePurchaseScreen(); // the shop's close button
    EXPECT_FALSE(l.shop->purchaseScreenShown());
    EXPECT_TRUE(l.inventory->inventoryShown());
    EXPECT_FALSE(follow->disableLookingDown);
}

// A purchase is saved in one commit: a game killed after the gold was taken and before the goods
// were given finds both as they were when it starts again; one that lives finds both changed.
TEST(Shop, AGameKilledBetweenTheGoldAndTheGoodsLosesNeither) {
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "not killed");
        ShopLevel l(300);
        l.shop->BuyItem(InventoryType::Coffee, 3, 120);
        l.t.Frames(1);
        // The purchase finishes in a child process, so the kill ends the child and not the test
        // run. The question was opened before the fork, so both processes hold the same open
        // dialog, and only the child answers it.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set in the child alone; the parent's copy of the hook stays as it was, so the second
            // round is not affected. The hook runs after the gold is taken and before the goods
            // are given.
            if (killed) PurchaseManager::betweenGoldAndGoods = [] { raise(SIGKILL); };
            l.dialogs->OKPressed();
            l.t.Frames(2);
            // Leaves at once, without returning into the test framework, so the child neither runs
            // the remaining tests nor reports results of its own.
            _exit(0);
        }
        int status = 0;
        // The parent waits for the child to end before it reads the store, so the child can no
        // longer be writing to it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that should be killed must have died of SIGKILL, which shows that the hook was
        // really reached; the other must not have.
        EXPECT_EQ(killed, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        game::Data::Reopen(); // what a new run reads from the disk
        // The parent never answered, so its own memory says nothing about the purchase, and the
        // store is read afresh above. Killed, it holds 300 and no coffee; otherwise 300 - 120 =
        // 180 and 3 coffees. A mix such as 180 and 0 is what the single commit rules out.
        EXPECT_EQ(game::Data::GetCoinCount(), killed ? 300 : 180);
        EXPECT_EQ(game::Data::GetItemCount(InventoryType::Coffee), killed ? 0 : 3);
    }
}
