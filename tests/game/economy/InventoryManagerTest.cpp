// The inventory's counts, what each item does when used, and what a power-up does when picked up.
#include "InventoryFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/CheckpointLight.h"
#include "game/economy/PowerupScript.h"
#include "game/player/PlayerCollisions.h"
#include "game/save/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using game::InventoryType;
using inventory_test::InventoryLevel;

namespace {

// A marker stored in place of a count: the cases below add 1 to it and take 1 from it, and it
// stays as it is.
constexpr int kUnlimited = game::InventoryManager::INFINITE_BEANS;

// A checkpoint as the matches see it: answers with `saves` and counts the asks.
struct CheckpointProbe : engine::Behaviour, game::CheckpointLight {
    bool saves = true;
    int asked = 0;
    bool LightWithMatches() override {
        // Counting the asks tells a checkpoint that was asked and said no from one that was not
        // asked, since a match is kept in both cases.
        ++asked;
        return saves;
    }
    // Makes the field settable from scene JSON, which is how a case below turns its answer to
    // false.
    static void Describe(engine::Fields<CheckpointProbe>& f) { f.Public("saves", &CheckpointProbe::saves); }
};
// This string is the component type that the JSON of the checkpoint cases names, so the two must
// change together.
BRIMBLE_COMPONENT_NAMED(CheckpointProbe, "InventoryTestCheckpointProbe");

// The counts raised by InventoryCountChanged, in order.
struct EventLog {
    std::vector<std::pair<InventoryType, float>> events;
    engine::Connection connection;
    explicit EventLog(game::InventoryManager& m) {
        // The handler keeps a pointer to this log, so the log must stay at the same address while
        // it is connected; don't copy it or keep it in a container that moves its elements.
        connection = m.InventoryCountChanged.Connect([this](const game::InventoryCountChangedEventArgs& e) {
            events.emplace_back(e.inventoryType, e.value);
        });
    }
};

// Counts exact matches of the clip name among the sounds the level's test world has recorded so
// far, so a case that expects 1 also fails when a sound is played twice.
size_t Played(const InventoryLevel& l, const std::string& clip) {
    return size_t(std::count(l.t.sounds().begin(), l.t.sounds().end(), clip));
}

} // namespace

// Each case gets a level of its own, so neither a saved count nor an event carries over. A change
// that would go below zero is refused whole and not cut off at zero: 1 with -2 stays 1.
TEST(InventoryManager, CountChangesAreSavedAndRaisedAndNeverGoBelowZero) {
    struct Case {
        const char* name;
        int start;
        bool set; // SetInventoryCount(value) rather than ModifyInventoryCount(value)
        int value;
        int expected;
    };
    const Case cases[] = {
        {"set a count", 2, true, 5, 5},
        {"set a negative count", 2, true, -1, 2},
        {"set unlimited", 2, true, kUnlimited, kUnlimited},
        {"add", 2, false, 3, 5},
        {"take the last one", 1, false, -1, 0},
        {"take more than there are", 1, false, -2, 1},
        {"add to unlimited", kUnlimited, false, 1, kUnlimited},
        {"take from unlimited", kUnlimited, false, -1, kUnlimited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryLevel l;
        l.inventory->SetInventoryCount(InventoryType::Beans, c.start);
        // Connected after the starting count is set, so the event of that first set is not in the
        // log and the change under test accounts for every entry.
        EventLog log(*l.inventory);
        if (c.set)
            l.inventory->SetInventoryCount(InventoryType::Beans, c.value);
        else
            l.inventory->ModifyInventoryCount(InventoryType::Beans, c.value);
        EXPECT_EQ(l.Count(InventoryType::Beans), c.expected);
        EXPECT_EQ(game::Data::GetItemCount(InventoryType::Beans), c.expected);
        // For the refused rows the expected count equals the start and no event is due: taking 2
        // from 1 leaves 1, and adding 1 to unlimited leaves unlimited. A set to 5 from 2 differs,
        // so one event is due.
        bool changed = c.expected != c.start || (c.set && c.value == c.start);
        ASSERT_EQ(log.events.size(), changed ? 1u : 0u) << "a refused change raises nothing";
        if (changed) {
            // The event carries the new total and not the difference: adding 3 to 2 raises 5.
            EXPECT_EQ(log.events[0], std::make_pair(InventoryType::Beans, float(c.expected)));
        }
        EXPECT_EQ(l.inventory->GetInfiniteBeans(), c.expected == kUnlimited);
    }
}

TEST(InventoryManager, StartsFromTheSavedCountsAndReadsADamagedCountAsZero) {
    testing_support::TestWorld t;
    // The counts go into the save store before inst() is asked for the manager, because the test
    // is about what the manager reads when it starts; written later, they would not test that.
    game::Data::SetItemCount(InventoryType::Coffee, 4);
    game::Data::SetItemCount(InventoryType::Beans, kUnlimited);
    game::Data::SetItemCount(InventoryType::Cake, -5); // no count can be this
    game::InventoryManager* m = game::InventoryManager::inst();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetInventoryCount(InventoryType::Coffee), 4);
    EXPECT_EQ(m->GetInventoryCount(InventoryType::Beans), kUnlimited);
    EXPECT_EQ(m->GetInventoryCount(InventoryType::Cake), 0);
    // The bad value is reported exactly once and the message names both the item and the number,
    // while the reader gets 0 in its place.
    EXPECT_EQ(t.log().Count("saved count of Cake is -5"), 1);
    // None is not an item, yet asking for its count is allowed and gives 0.
    EXPECT_EQ(m->GetInventoryCount(InventoryType::None), 0);
}

// Uses each item unforced from a known count, then checks both what is left and whether the effect
// happened. The two are separate: beans with the cloud out and a match away from a checkpoint are
// used up without any effect, while a strawberry at full lives, fish while thin and cake while fat
// keep their count.
TEST(InventoryManager, UsingAnItem) {
    struct Case {
        const char* name;
        InventoryType item;
        int count;
        int expectedCount;
        // the state before, and the check of the effect afterwards
        void (*before)(InventoryLevel&);
        // Plain function pointers, so the lambdas in the table can capture nothing and must reach
        // everything through the level they are given.
        bool (*acted)(InventoryLevel&);
    };
    // Rows that use this rely on how the fixture's character starts: thin, with three lives, no
    // shield and its controls in order. A change to that start changes what these rows mean.
    auto none = [](InventoryLevel&) {};
    const Case cases[] = {
        {"beans fart", InventoryType::Beans, 2, 1, none,
         [](InventoryLevel& l) { return Played(l, "sfx/fart") == 1; }},
        {"unlimited beans fart and stay unlimited", InventoryType::Beans, kUnlimited, kUnlimited, none,
         [](InventoryLevel& l) { return Played(l, "sfx/fart") == 1; }},
        {"beans with the cloud still out are eaten for nothing", InventoryType::Beans, 2, 1,
         [](InventoryLevel& l) { l.pc->fartReady = false; },
         [](InventoryLevel& l) { return Played(l, "sfx/fart") == 0; }},
        {"no spinach: nothing happens", InventoryType::Spinach, 0, 0, none,
         [](InventoryLevel& l) { return !l.pc->shieldUp; }},
        {"spinach raises the shield", InventoryType::Spinach, 1, 0, none,
         [](InventoryLevel& l) { return l.pc->shieldUp; }},
        {"coffee slows the world", InventoryType::Coffee, 1, 0, none,
         [](InventoryLevel&) { return game::GlobalSettings::inst()->inTween; }},
        {"a strawberry below full lives adds one", InventoryType::Strawberry, 2, 1,
         [](InventoryLevel& l) { l.pc->SetLives(2); },
         [](InventoryLevel& l) { return l.pc->lives() == 3 && Played(l, "sfx/pickup") == 1; }},
        {"a strawberry at full lives plays its sound and is kept", InventoryType::Strawberry, 2, 2, none,
         [](InventoryLevel& l) { return l.pc->lives() == 3 && Played(l, "sfx/pickup") == 1; }},
        {"fish while fat makes thin", InventoryType::Fish, 1, 0,
         [](InventoryLevel& l) { l.pc->SetFat(true); }, [](InventoryLevel& l) { return !l.pc->GetFat(); }},
        {"fish while thin: nothing used", InventoryType::Fish, 1, 1, none,
         [](InventoryLevel& l) { return !l.pc->GetFat(); }},
        {"cake while thin makes fat", InventoryType::Cake, 1, 0, none,
         [](InventoryLevel& l) { return l.pc->GetFat(); }},
        {"cake while fat: nothing used", InventoryType::Cake, 1, 1,
         [](InventoryLevel& l) { l.pc->SetFat(true); }, [](InventoryLevel& l) { return l.pc->GetFat(); }},
        {"the antidote puts the controls back", InventoryType::Antidote, 1, 0,
         [](InventoryLevel& l) { l.input->ScrambleControls(); },
         [](InventoryLevel& l) { return !l.input->IsControlsChanged(); }},
        {"a match away from a checkpoint is struck for nothing", InventoryType::Matches, 1, 0, none,
         [](InventoryLevel&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryLevel l;
        l.t.Seconds(1); // past the fart's cooldown from the start
        l.inventory->SetInventoryCount(c.item, c.count);
        // Runs after the second of waiting above, so that time passing cannot undo the prepared
        // state before the item is used, such as a fartReady set to false.
        c.before(l);
        // The second argument is false for ordinary use, which needs an item in stock: spinach
        // with a count of 0 raises no shield here, while the forced use in the next test does.
        l.inventory->UseSpecificItem(c.item, false);
        l.t.Frames(1);
        EXPECT_EQ(l.Count(c.item), c.expectedCount);
        EXPECT_TRUE(c.acted(l));
    }
}

// Forced use skips both sides of the bookkeeping: it works from a count of 0, and with 2 cakes in
// stock it makes the character fat and still leaves 2.
TEST(InventoryManager, ForcedUseActsWithoutACountAndUsesNoneUp) {
    InventoryLevel l;
    l.inventory->UseSpecificItem(InventoryType::Spinach, true);
    EXPECT_TRUE(l.pc->shieldUp);
    EXPECT_EQ(l.Count(InventoryType::Spinach), 0);
    l.inventory->SetInventoryCount(InventoryType::Cake, 2);
    l.inventory->UseSpecificItem(InventoryType::Cake, true);
    EXPECT_TRUE(l.pc->GetFat());
    EXPECT_EQ(l.Count(InventoryType::Cake), 2);
}

TEST(InventoryManager, MatchesInACheckpointTakeTheCheckpointsAnswer) {
    struct Case {
        const char* name;
        const char* checkpoint; // components of the checkpoint volume
        int expectedCount;
        int asked;
    };
    // Only a checkpoint that answers true costs the match, 1 to 0. One that answers false was
    // asked once and the match stays. The last row's volume has a collider but no checkpoint
    // component, so there is nothing to ask and the match stays as well.
    const Case cases[] = {
        {"a checkpoint that saves", R"({"type": "InventoryTestCheckpointProbe"})", 0, 1},
        {"a checkpoint that has saved already",
         R"({"type": "InventoryTestCheckpointProbe", "fields": {"saves": false}})", 1, 1},
        {"a checkpoint volume with no checkpoint",
         R"({"type": "BoxCollider", "fields": {"isTrigger": true}})", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra text is a fragment placed in the fixture's list of objects, which is why it
        // ends with a comma after the closing brace.
        InventoryLevel l(
            std::string(
                R"({"name": "Checkpoint", "tag": "Checkpoint", "position": [0, 30], "components": [)") +
            c.checkpoint + "]},");
        auto* contacts = l.pc->GetComponent<game::PlayerCollisions>();
        engine::Object* checkpoint = l.t.world().Find("Checkpoint");
        // The contact is set by hand, both the flag and the object, and no frame runs before the
        // match is used. The outcome therefore rests on the checkpoint's answer and not on the
        // physics finding an overlap.
        contacts->inCheckpoint = true;
        contacts->checkpointTriggering.Reset(checkpoint);
        l.inventory->SetInventoryCount(InventoryType::Matches, 1);
        l.inventory->UseSpecificItem(InventoryType::Matches, false);
        EXPECT_EQ(l.Count(InventoryType::Matches), c.expectedCount);
        // The row without a probe finds none here, so its asked value is not compared.
        if (auto* probe = checkpoint->GetComponent<CheckpointProbe>()) {
            EXPECT_EQ(probe->asked, c.asked);
        }
    }
}

// Gives a pick-up straight to the carried inventory and checks how its count is split between use
// on the spot and storage. Spinach uses one at once, strawberries use one only when a life is
// missing, an antidote is used only when the controls are scrambled, and beans go to storage.
TEST(InventoryManager, PickingUpAPowerup) {
    struct Case {
        const char* name;
        InventoryType item;
        int count;
        int startCount;
        void (*before)(InventoryLevel&);
        int expectedCount;
        bool (*acted)(InventoryLevel&);
    };
    auto none = [](InventoryLevel&) {};
    // For rows where the count tells the whole result.
    auto nothing = [](InventoryLevel&) { return true; };
    // The expected count is start plus picked up minus used: 1 + 3 beans give 4, 2 spinach less
    // the one used give 1, and 3 strawberries less the one turned into a life give 2. Cake is
    // neither eaten nor stored, so 2 of them leave 0.
    const Case cases[] = {
        {"beans are stored", InventoryType::Beans, 3, 1, none, 4, nothing},
        {"beans change nothing when unlimited", InventoryType::Beans, 3, kUnlimited, none, kUnlimited,
         nothing},
        {"spinach: one used, the rest stored", InventoryType::Spinach, 2, 0, none, 1,
         [](InventoryLevel& l) { return l.pc->shieldUp; }},
        {"three strawberries below full lives: a life and two stored", InventoryType::Strawberry, 3, 0,
         [](InventoryLevel& l) { l.pc->SetLives(2); }, 2,
         [](InventoryLevel& l) { return l.pc->lives() == 3; }},
        {"three strawberries at full lives: all stored", InventoryType::Strawberry, 3, 0, none, 3, nothing},
        {"an antidote while dizzy: used at once", InventoryType::Antidote, 1, 0,
         [](InventoryLevel& l) { l.input->ScrambleControls(); }, 0,
         [](InventoryLevel& l) { return !l.input->IsControlsChanged(); }},
        {"an antidote otherwise: stored", InventoryType::Antidote, 1, 0, none, 1, nothing},
        {"a cake: nothing", InventoryType::Cake, 2, 0, none, 0,
         [](InventoryLevel& l) { return !l.pc->GetFat(); }},
        {"a count of 0: nothing", InventoryType::Matches, 0, 0, none, 0,
         [](InventoryLevel& l) { return l.t.log().Contains("count 0 is below 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryLevel l(
            R"({"name": "Powerup", "tag": "Powerup", "position": [0, 30], "components": [{"type": "PowerupScript"}]},)");
        auto* pu = l.t.world().Find("Powerup")->GetComponent<game::PowerupScript>();
        // Set on the component after loading, so that one scene text serves every row, the faulty
        // count of 0 included.
        pu->myType = c.item;
        pu->count = c.count;
        l.inventory->SetInventoryCount(c.item, c.startCount);
        c.before(l);
        // Called directly in place of a collision, so the character need not touch the object.
        l.carried->PickedUpPowerup(pu->gameObject());
        EXPECT_EQ(l.Count(c.item), c.expectedCount);
        EXPECT_TRUE(c.acted(l));
    }
}
