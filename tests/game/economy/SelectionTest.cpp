// Choosing an item: the slots of the inventory screen, the use button with nothing chosen, and the
// developer's number keys.
#include "InventoryFixture.h"
#include "TestWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/CustomToggle.h"
#include "game/economy/CustomToggleGroup.h"

#include <gtest/gtest.h>

using game::InventoryType;
using inventory_test::InventoryLevel;

namespace {

// A group of three slots (Beans, Spinach, Coffee) and a slot of no group.
struct Slots {
    testing_support::TestWorld t;
    game::CustomToggleGroup* group = nullptr;
    // Borrowed pointers into the test world, which owns the toggles; they are valid as long as the
    // world is.
    game::CustomToggle* slot[3] = {};

    Slots() {
        // Each slot points at its group through "@group", which refers to the id given to the
        // Group object below. The type numbers 1, 2 and 3 follow the order Beans, Spinach, Coffee,
        // so slot index 0 is the beans.
        auto slotJson = [](const char* name, int type) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "CustomToggle", "fields": {"myItemType": )" +
                   std::to_string(type) + R"(, "m_Group": "@group", "toggleTransition": 0}}]})";
        };
        t.AddScene(
            R"({"objects": [{"name": "Group", "id": "group", "components": [{"type": "CustomToggleGroup"}], "children": [)" +
            slotJson("A", 1) + "," + slotJson("B", 2) + "," + slotJson("C", 3) +
            R"(]}, {"name": "Stray", "components": [{"type": "CustomToggle"}]}]})");
        group = t.world().Find("Group")->GetComponent<game::CustomToggleGroup>();
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) slot[i] = t.world().Find(names[i])->GetComponent<game::CustomToggle>();
        t.Frames(1);
    }
    // The index of the one slot on, or -1 for none (and -2 for more than one).
    int On() const {
        int on = -1;
        // The first slot found on gives its index and any further one turns the result to -2,
        // where it stays: with slots 0 and 2 on, it goes from 0 to -2.
        for (int i = 0; i < 3; ++i)
            if (slot[i]->isOn()) on = on == -1 ? i : -2;
        return on;
    }
};

} // namespace

TEST(CustomToggleGroup, NextAndPreviousWrapAroundAndStartFromNone) {
    struct Case {
        const char* name;
        int start; // -1: none on
        bool next;
        int expected;
    };
    // With three slots, stepping on from 2 gives 0 and back from 0 gives 2. None is a case of its
    // own: counting back from -1 with plain wrapping would give 1, but the last slot, 2, is
    // wanted.
    const Case cases[] = {
        {"next from none: the first", -1, true, 0},
        {"previous from none: the last", -1, false, 2},
        {"next from the last: wraps to the first", 2, true, 0},
        {"previous from the first: wraps to the last", 0, false, 2},
        {"next from the first", 0, true, 1},
        {"previous from the last", 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slots s;
        if (c.start >= 0) s.slot[c.start]->Set(true, true);
        // Also checks that new slots are all off, which the rows starting from none depend on.
        ASSERT_EQ(s.On(), c.start);
        if (c.next)
            s.group->SetNextToggleActive();
        else
            s.group->SetPrevToggleActive();
        EXPECT_EQ(s.On(), c.expected);
        // The stored index has to move along with the toggles, or the next step would start from
        // the wrong slot.
        EXPECT_EQ(s.group->currentActiveToggleIndex, c.expected);
    }
}

TEST(CustomToggleGroup, OneSlotStaysOnUnlessAllAreSwitchedOff) {
    Slots s;
    s.slot[1]->Set(true, true);
    s.slot[2]->Set(true, true);
    EXPECT_EQ(s.On(), 2) << "switching one on switches the other off";
    s.slot[2]->Set(false, true);
    EXPECT_EQ(s.On(), 2) << "the last one on stays on";
    s.group->SetAllTogglesOff();
    EXPECT_EQ(s.On(), -1);
    // The group still forbids switching off its last slot. SetAllTogglesOff gets past that rule
    // for its own call and does not leave it relaxed.
    EXPECT_FALSE(s.group->allowSwitchOff());
    s.group->SetBeansActive();
    EXPECT_EQ(s.On(), 0);

    auto* stray = s.t.world().Find("Stray")->GetComponent<game::CustomToggle>();
    s.group->NotifyToggleOn(*stray);
    // A toggle outside the group is reported and otherwise ignored, so the beans chosen just
    // before stay on.
    EXPECT_TRUE(s.t.log().Contains("CustomToggle Stray is not part of CustomToggleGroup Group"));
    EXPECT_EQ(s.On(), 0);
}

TEST(InventoryManager, TheUseButtonWithNothingChosenOpensTheScreenOnAPhoneAndChoosesOnAComputer) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "computer");
        // The screen is global, so its size is kept here and put back at the end of each round for
        // the tests that follow.
        engine::ScreenSize before = engine::Screen::size();
        engine::ScreenSize device = before;
        engine::ScreenProfile(phone ? "phone" : "", device);
        if (!phone) device.dpi = 96;
        // Set before the level is built, so that anything reading the screen during the start
        // already sees the right device.
        engine::Screen::Set(device);
        InventoryLevel l;
        l.t.Frames(1);
        ASSERT_FALSE(l.inventory->inventoryShown());
        // Both devices return false because no item was used; the press only leads to a choice. A
        // phone opens the screen and chooses nothing yet, while a computer keeps it closed and
        // picks Beans.
        EXPECT_FALSE(l.inventory->UseItem());
        EXPECT_EQ(l.inventory->inventoryShown(), phone);
        EXPECT_EQ(l.inventory->GetSelectedItem(), phone ? InventoryType::None : InventoryType::Beans);
        engine::Screen::Set(before);
    }
}

TEST(InventoryManager, TheScreensSlotsShowTheCountsAndADoubleTapClosesIt) {
    InventoryLevel l;
    l.inventory->SetInventoryCount(InventoryType::Spinach, 0);
    l.inventory->SetInventoryCount(InventoryType::Coffee, 7);
    l.inventory->SetInfiniteBeans();
    l.inventory->ShowInventory();
    l.t.Frames(1);
    auto slot = [&](const char* name) {
        return l.t.world().Find(std::string("InventoryManager/InventoryCanvas/Panel/Slots/") + name);
    };
    auto count = [&](const char* name) {
        return slot(name)->transform().Find("ImageBack/Count")->GetComponent<engine::Text>();
    };
    EXPECT_EQ(count("SlotCoffee")->text, "7");
    EXPECT_EQ(count("SlotSpinach")->text, "0");
    EXPECT_GT(count("SlotSpinach")->color.r, 0.5f) << "red at zero";
    // Unlimited beans have no number to show: the count's text is turned off and the infinity sign
    // beside it is turned on.
    EXPECT_FALSE(count("SlotBeans")->enabled());
    EXPECT_TRUE(slot("SlotBeans")->transform().Find("ImageBack/TextInfinity")->activeSelf());

    auto* coffee = slot("SlotCoffee")->GetComponent<game::CustomToggle>();
    coffee->OnPointerClick();
    EXPECT_EQ(l.inventory->GetSelectedItem(), InventoryType::Coffee);
    EXPECT_TRUE(l.inventory->inventoryShown());
    // No frame runs between the two clicks, so the second counts as a double tap. It must not
    // switch the slot off again: Coffee stays chosen and the screen closes.
    coffee->OnPointerClick();
    EXPECT_EQ(l.inventory->GetSelectedItem(), InventoryType::Coffee);
    EXPECT_FALSE(l.inventory->inventoryShown()) << "a double tap chooses and plays on";
}

TEST(InventoryManager, NumberKeysUseAnyItemOnlyWithTheDebugTools) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug tools on" : "debug tools off");
        // A static switch shared by all tests, set before the level is built and cleared again at
        // the end of the round.
        game::GlobalSettings::debugTools = debug;
        InventoryLevel l;
        l.t.input().SetKey(engine::Key::Digit3, true); // coffee, none in stock
        l.t.input().SetKey(engine::Key::Digit2, true); // spinach: 2 is tested first and wins
        l.t.Frames(1);
        EXPECT_EQ(l.pc->shieldUp, debug);
        EXPECT_EQ(game::GlobalSettings::inst()->inTween, false) << "only the first key down acts";
        // Both keys are released for a frame so that the next press of 3 is a new one, this time
        // without 2 held down to win over it.
        l.t.input().SetKey(engine::Key::Digit2, false);
        l.t.input().SetKey(engine::Key::Digit3, false);
        l.t.Frames(1);
        l.t.input().SetKey(engine::Key::Digit3, true);
        l.t.Frames(1);
        EXPECT_EQ(game::GlobalSettings::inst()->inTween, debug) << "3 slows the world with no coffee";
        // The key works like a forced use: the effect comes with nothing in stock, and the count
        // does not drop below 0.
        EXPECT_EQ(l.Count(InventoryType::Coffee), 0);
        game::GlobalSettings::debugTools = false;
    }
}
