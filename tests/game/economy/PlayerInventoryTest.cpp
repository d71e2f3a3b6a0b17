// The character's carried pick-ups and keys, and the HUD pieces that show and use them.
#include "InventoryFixture.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/InventoryTrace.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/UseItem.h"

#include <gtest/gtest.h>

using inventory_test::InventoryLevel;

TEST(PlayerInventory, PickupsAreCountedByTag) {
    InventoryLevel l(
        R"({"name": "S", "tag": "Soup"}, {"name": "M", "tag": "Muffin"}, {"name": "H", "tag": "Health"},
                        {"name": "X", "tag": "Coin"},)");
    // Adding goes by the object's tag and does not remember the object: M added twice counts as
    // two muffins, and H added three times as three apples. The tag Coin matches no counter and
    // changes nothing.
    for (const char* name : {"S", "M", "M", "H", "H", "H", "X"}) l.carried->AddItem(*l.t.world().Find(name));
    EXPECT_EQ(l.carried->numSoups, 1);
    EXPECT_EQ(l.carried->numMuffins, 2);
    EXPECT_EQ(l.carried->numApples, 3);
    l.carried->ResetInventory();
    EXPECT_EQ(l.carried->numSoups + l.carried->numMuffins + l.carried->numApples, 0);
}

TEST(PlayerInventory, UsingAPickupNeedsOneAndACharacterItCanChange) {
    struct Case {
        const char* tag;
        int held;
        bool fat;
        int lives;
        bool used;
    };
    // Soup needs a fat character, a muffin a thin one, and a Health pick-up fewer than three
    // lives. Each tag also has a row where the character or the count stands in the way, and Coin
    // is refused even though everything else would allow a use.
    const Case cases[] = {
        {"Soup", 1, true, 3, true},     {"Soup", 1, false, 3, false},   {"Soup", 0, true, 3, false},
        {"Muffin", 1, false, 3, true},  {"Muffin", 1, true, 3, false},  {"Health", 1, false, 2, true},
        {"Health", 1, false, 3, false}, {"Health", 0, false, 2, false}, {"Coin", 1, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " held " + std::to_string(c.held) + (c.fat ? " fat" : " thin") +
                     " lives " + std::to_string(c.lives));
        InventoryLevel l;
        // All three counters get the same number, so an item taken from the wrong counter leaves
        // its own one unchanged and the comparison below fails.
        l.carried->numSoups = l.carried->numMuffins = l.carried->numApples = c.held;
        l.pc->SetFat(c.fat);
        l.pc->SetLives(c.lives);
        EXPECT_EQ(l.carried->UseItem(c.tag), c.used);
        int left = std::string(c.tag) == "Soup"     ? l.carried->numSoups
                   : std::string(c.tag) == "Muffin" ? l.carried->numMuffins
                                                    : l.carried->numApples;
        // Coin has no counter of its own and falls through to the apples above, so the number
        // means nothing for it.
        if (std::string(c.tag) != "Coin") {
            EXPECT_EQ(left, c.used ? c.held - 1 : c.held);
        }
        std::string line = std::string("ANALITIKA: Saljem ") + c.tag + ":LevelNumber:";
        // The log line and the recorded event go together: one of each for a use, none for a
        // refusal. The prefix is matched as written, so rewording the message in the game breaks
        // this check.
        EXPECT_EQ(l.t.log().Contains(line), c.used);
        EXPECT_EQ(l.t.analytics().size(), c.used ? 1u : 0u);
        if (c.used) {
            EXPECT_EQ(l.t.analytics()[0].Find("event")->AsString(), c.tag);
            // Soup ends thin and a muffin ends fat; a Health pick-up must leave the body as it was
            // and add one life, 2 to 3.
            EXPECT_EQ(l.pc->GetFat(), std::string(c.tag) == "Soup"     ? false
                                      : std::string(c.tag) == "Muffin" ? true
                                                                       : c.fat);
            if (std::string(c.tag) == "Health") {
                EXPECT_EQ(l.pc->lives(), c.lives + 1);
            }
        }
    }
}

TEST(PlayerInventory, NoAnalyticsInsideTheEditor) {
    InventoryLevel l;
    l.carried->numMuffins = 1;
    // The editor flag is global and not part of the level, so it has to be put back before other
    // tests run. The check in between is an EXPECT, which goes on after a failure and so still
    // reaches the reset.
    engine::Application::SetEditor(true);
    EXPECT_TRUE(l.carried->UseItem("Muffin"));
    engine::Application::SetEditor(false);
    EXPECT_TRUE(l.t.analytics().empty());
    EXPECT_FALSE(l.t.log().Contains("ANALITIKA"));
}

TEST(PlayerInventory, KeysAreSavedAndRestoredByType) {
    InventoryLevel l;
    l.carried->AddKey(3);
    l.carried->AddKey(1);
    l.carried->AddKey(3);
    l.carried->AddKey(9); // above the highest key type: held, but not saved
    EXPECT_TRUE(l.carried->HasKey(3));
    // Held were 3, 1, 3 and 9. The list names each type once, in rising order, and leaves 9 out,
    // so it is not a full copy of what is carried.
    EXPECT_EQ(l.carried->GetAllKeys(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(l.t.log().Contains("saving key:1"));
    EXPECT_TRUE(l.t.log().Contains("saving key:3"));
    l.carried->RemoveKey(3);
    EXPECT_FALSE(l.carried->HasKey(3)) << "every key of the type goes";
    // Clears the 1 and the 9 that are still held, so the keys checked next can only come from
    // SetAllKeys.
    l.carried->RemoveAllKeys();
    l.carried->SetAllKeys({2, 5});
    EXPECT_TRUE(l.t.log().Contains("adding key:5"));
    EXPECT_TRUE(l.carried->HasKey(2) && l.carried->HasKey(5));
    // With a character in the level, Instance gives the component on that character and makes no
    // new one.
    EXPECT_EQ(game::PlayerInventory::Instance(), l.carried);
}

TEST(PlayerInventory, InstanceWithNoCharacterMakesABicycle) {
    testing_support::TestWorld t;
    game::PlayerInventory* made = game::PlayerInventory::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "Bicycle");
    // The second call must find the object the first one made; otherwise each call would leave
    // another Bicycle with counts of its own.
    EXPECT_EQ(game::PlayerInventory::Instance(), made);
}

// The HUD parts are looked up by their full path, so renaming or moving an object in the HUD's
// template breaks these tests.
constexpr const char* kHud = "++++GameUI/Canvas/MobileStuff/";

TEST(ItemHud, CountersFollowTheCarriedPickupsAndTheirKeysUseThem) {
    InventoryLevel l;
    l.t.Frames(2); // the counters find the character, then show
    auto text = [&](const char* counter) {
        return l.t.world().Find(std::string(kHud) + counter + "/Count")->GetComponent<engine::Text>();
    };
    EXPECT_EQ(text("SoupCounter")->text, "0");
    EXPECT_GT(text("SoupCounter")->color.r, 0.5f) << "red at zero";
    // Written straight to the field with nothing raised, so the counter has to read the number
    // again by itself to show 2 a frame later.
    l.carried->numSoups = 2;
    // Soup is refused to a thin character, so without this the key below would use nothing and the
    // counter would stay at 2.
    l.pc->SetFat(true);
    l.t.Frames(1);
    EXPECT_EQ(text("SoupCounter")->text, "2");
    l.t.input().SetKey(engine::Key::A, true);
    l.t.Frames(1);
    EXPECT_EQ(text("SoupCounter")->text, "1");
    EXPECT_FALSE(l.pc->GetFat());
}

TEST(ItemHud, TheItemButtonShowsTheChosenItemAndItsCountdown) {
    InventoryLevel l;
    l.t.Seconds(1); // past the fart's cooldown from the start
    auto* button = l.t.world().Find(std::string(kHud) + "UseItemButton")->GetComponent<game::UseItem>();
    auto* item = l.t.world().Find(std::string(kHud) + "UseItemButton/Item")->GetComponent<engine::Image>();
    engine::Object* infinity = button->transform().Find("Infinity");
    ASSERT_NE(infinity, nullptr);
    l.t.Frames(1);
    EXPECT_FALSE(item->enabled()) << "nothing chosen: the empty slot";
    // Unlimited beans come first and are then chosen; the choice fills the empty slot with the
    // beans' picture, and the unlimited count turns on the infinity sign.
    l.inventory->SetInfiniteBeans();
    l.inventory->SetBeanActive();
    l.t.Frames(1);
    EXPECT_TRUE(item->enabled());
    EXPECT_EQ(item->sprite, "items/beans");
    EXPECT_TRUE(infinity->activeSelf());
    button->UseTheItem();
    // Using beans clears fartReady, which makes it the trace of the button's use. It proves
    // something only because the wait at the top let the cooldown run out.
    EXPECT_FALSE(l.pc->fartReady) << "the button uses the chosen item";

    auto* ring = l.t.world().Find(std::string(kHud) + "UseItemButton/Timer")->GetComponent<engine::Image>();
    EXPECT_FALSE(ring->enabled());
    button->DoTimer(1, true);
    l.t.Seconds(0.5f);
    EXPECT_TRUE(ring->enabled());
    // Half of a one-second timer has passed, so the ring is half full; the tolerance leaves room
    // for the length of a frame.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.1f);
    // Together with the half second before, 1.1 seconds have passed, just beyond the timer's end.
    l.t.Seconds(0.6f);
    EXPECT_FALSE(ring->enabled());
    EXPECT_FALSE(button->timerRunning());

    // started while the HUD is hidden (the inventory screen is up): it runs on from there once shown
    engine::Object& hud = *l.t.world().Find("++++GameUI");
    hud.SetActive(false);
    button->DoTimer(2, true);
    l.t.Seconds(1);
    hud.SetActive(true);
    l.t.Frames(1);
    EXPECT_TRUE(ring->enabled());
    // The two-second timer spent one second hidden, and the ring is already at half. Time passed
    // while hidden therefore counts; a timer that began only when shown would be near one of its
    // ends here.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.1f);
    EXPECT_FALSE(l.t.log().Contains("the object is inactive"));
}

// The inventory block names its fields as PlayerInventory's field list does: a field renamed in
// Describe and not in the block writes an error line here.
TEST(InventoryTrace, TheBlockNamesOnlyDeclaredFields) {
    // The capture has to exist before the blocks are registered, since it is the registration that
    // writes the lines. Any captured line fails the test and its text becomes the failure message.
    engine::LogCapture log;
    game::inventory::RegisterTraceBlocks();
    for (auto& line : log.lines()) ADD_FAILURE() << line.text;
}
