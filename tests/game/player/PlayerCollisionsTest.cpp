// The character's trigger contacts by tag: harm, the once-only pick-ups, the mushroom, water, the
// darkness overlay and the checkpoint volumes.
#include "game/player/PlayerCollisions.h"
#include "HudWatch.h"
#include "PlayerFixture.h"
#include "bench/AllocationCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/player/FollowTarget.h"
#include "game/player/HealthTargets.h"
#include "game/player/Stunnable.h"
#include "game/save/Data.h"

#include <algorithm>

using player_test::PlayerLevel;

namespace {

// An enemy's stun state, as the enemies will report it.
struct StunProbe : engine::Behaviour, game::Stunnable {
    bool stunned = false;
    bool IsStunned() const override { return stunned; }
    // Lets the scene's JSON set the flag, which is how the stunned enemy's child gets true while
    // the awake enemy keeps the default false.
    static void Describe(engine::Fields<StunProbe>& f) { f.Public("stunned", &StunProbe::stunned); }
};
// The "type" entries in the JSON below must use this registered name, not the C++ one.
BRIMBLE_COMPONENT_NAMED(StunProbe, "CollisionsTestStunProbe");

// An object far from the character with a trigger box, a tag and more components.
std::string Touchable(const std::string& name, const std::string& tag, const std::string& components = "",
                      const std::string& children = "") {
    // The result ends with a comma, so several calls can be joined and followed by further
    // objects. Pass components and children without a leading comma; it is added here, and an
    // empty children leaves the key out. At height 30 the object stays clear of the character, so
    // contacts come from Touch and Leave.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "layer": 16, "position": [0, 30], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}})" +
           (components.empty() ? "" : ", " + components) + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "},";
}

// Ends with a comma too, because the level's extra objects follow it. The water test reads the
// FollowTarget on this camera.
const char* kMainCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
    {"type": "Camera"}, {"type": "FollowTarget"}, {"type": "BlurEffect", "enabled": false}]},)";

struct ContactLevel : PlayerLevel {
    game::PlayerCollisions* contacts = nullptr;
    explicit ContactLevel(const std::string& extra) : PlayerLevel(kMainCamera + extra) {
        contacts = pc->GetComponent<game::PlayerCollisions>();
        Settle();
    }
    // Gives null once the object has been removed, which is how the tests check removal. Touch and
    // Leave dereference the result, so they may only name objects that still exist.
    engine::Object* Object(const char* name) { return t.world().Find(name); }
    // A contact beginning with the named object, as a trigger volume of the character reports it.
    void Touch(const char* name) {
        // Calls the handler directly, without a physics step, so its effects can be checked before
        // any frame runs and the same contact can be repeated.
        contacts->OnTriggerEnter(*Object(name)->GetComponent<engine::Collider>());
    }
    void Leave(const char* name) { contacts->OnTriggerExit(*Object(name)->GetComponent<engine::Collider>()); }
    game::HealthTargets& targets() { return game::HealthTargets::Of(t.world()); }
    size_t Played(const std::string& clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
};

} // namespace

TEST(PlayerCollisions, ContactsByTag) {
    struct Case {
        const char* name;
        std::string object;
        int lives;    // after the frame's weighing
        bool removed; // the touched object is gone at the end of the frame
        int items;    // carried by the character (PlayerInventory)
        int powerups; // beans given to the inventory by the power-up
        // Null when no clip is named. Rows that keep all 3 lives must then add no sound at all;
        // rows that lose one are not checked for sounds.
        const char* sound;
    };
    const Case cases[] = {
        {"a killing object", Touchable("X", "Kill"), 2, false, 0, 0, nullptr},
        {"an awake enemy", Touchable("X", "Enemy", R"({"type": "CollisionsTestStunProbe"})"), 2, false, 0, 0,
         nullptr},
        {"a stunned enemy (on a child)",
         Touchable(
             "X", "Enemy", "",
             R"({"name": "body", "components": [{"type": "CollisionsTestStunProbe", "fields": {"stunned": true}}]})"),
         3, false, 0, 0, nullptr},
        {"a muffin", Touchable("X", "Muffin"), 3, true, 1, 0, "sfx/muffin"},
        {"a soup", Touchable("X", "Soup"), 3, true, 1, 0, "sfx/soup"},
        {"an apple", Touchable("X", "Health"), 3, true, 1, 0, "sfx/apple"},
        {"a power-up", Touchable("X", "Powerup", R"({"type": "PowerupScript", "fields": {"myType": 1}})"), 3,
         true, 0, 1, nullptr},
        {"an untagged object", Touchable("X", "Untagged"), 3, false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLevel l(c.object);
        size_t soundsBefore = l.t.sounds().size();
        l.Touch("X");
        // The repeat must change nothing: a killing object still takes one life, 3 to 2, and a
        // muffin still counts as one item.
        l.Touch("X"); // a second volume of the character in the same step
        // Lives are weighed and collected objects removed during the frame, so the results can
        // only be read after it. Both touches have to come before it, while the object still
        // exists.
        l.t.Frames(1);
        EXPECT_EQ(l.pc->lives(), c.lives);
        EXPECT_EQ(l.Object("X") == nullptr, c.removed);
        const auto* carried = l.pc->GetComponent<game::PlayerInventory>();
        // Adding the three counters lets one column serve the muffin, soup and apple rows; it does
        // not tell which of them grew.
        EXPECT_EQ(carried->numMuffins + carried->numSoups + carried->numApples, c.items);
        // Current may give null, which counts as no beans.
        const auto* inventory = game::InventoryManager::Current();
        EXPECT_EQ(inventory ? inventory->GetInventoryCount(game::InventoryType::Beans) : 0, c.powerups);
        if (c.sound) {
            EXPECT_EQ(l.Played(c.sound), 1u);
        } else if (c.lives == 3) {
            EXPECT_EQ(l.t.sounds().size(), soundsBefore);
        }
    }
}

TEST(PlayerCollisions, ACoinPaysOnceAndACoinOfNothingIsOnlyRemoved) {
    struct Case {
        const char* name;
        int count;
        int paid;
    };
    for (Case c : {Case{"worth 10", 10, 10}, Case{"worth nothing", 0, 0}}) {
        SCOPED_TRACE(c.name);
        ContactLevel l(Touchable("Coin", "Coin",
                                 R"({"type": "Coin", "fields": {"sound": "sfx/coin", "count": )" +
                                     std::to_string(c.count) + "}}"));
        // The coin count is static and outlives a level, so each case sets its own start: 5
        // becomes 15 for the coin worth 10 and stays 5 for the one worth nothing.
        game::Data::SetCoinCount(5);
        l.Touch("Coin");
        l.Touch("Coin"); // two volumes of the character in one step
        l.t.Frames(1);
        EXPECT_EQ(l.Object("Coin"), nullptr);
        EXPECT_EQ(game::Data::GetCoinCount(), 5 + c.paid);
        EXPECT_EQ(l.Played("sfx/coin"), c.paid ? 1u : 0u);
        // A paid coin sends up one label reading "10" even though it was touched twice; a coin of
        // nothing shows no label and plays no sound.
        EXPECT_EQ(testing_support::CoinLabelsFlying(), c.paid ? 1 : 0);
        EXPECT_EQ(testing_support::FlyingCoinText(), c.paid ? std::to_string(c.paid) : "");
    }
}

TEST(PlayerCollisions, ACheckpointRestoreLetsThePickUpsBeCollectedAgain) {
    ContactLevel l("");
    // Asking also records the id, so the first call for 42 gives false and the second true. The
    // restore forgets it, and the third call gives false again.
    EXPECT_FALSE(l.contacts->CheckAlreadyPickedUp(42));
    EXPECT_TRUE(l.contacts->CheckAlreadyPickedUp(42));
    l.contacts->ResetOnCheckpointLoad();
    EXPECT_FALSE(l.contacts->CheckAlreadyPickedUp(42));
}

TEST(PlayerCollisions, ASecondMushroomOnlyPlaysItsSound) {
    ContactLevel l(Touchable("M1", "Ludara") + Touchable("M2", "Ludara"));
    l.Touch("M1");
    EXPECT_TRUE(l.input->IsControlsChanged());
    l.input->NormalizeControls();
    l.input->ScrambleControls();
    l.Touch("M2");
    l.t.Frames(1);
    // Would fail if a second mushroom switched the scrambled controls back.
    EXPECT_TRUE(l.input->IsControlsChanged());
    EXPECT_EQ(l.Played("sfx/mushroom"), 2u);
    EXPECT_EQ(l.Object("M1"), nullptr);
    EXPECT_EQ(l.Object("M2"), nullptr);
}

TEST(PlayerCollisions, WaterFreezesTheCameraAndKillsAtOnce) {
    ContactLevel l(Touchable("Pool", "Water"));
    l.Touch("Pool");
    // Read before any frame runs, so both the camera stop and the death must happen inside the
    // contact itself, unlike the lives in ContactsByTag, which are weighed in the frame.
    auto* follow = l.Object("Main Camera")->GetComponent<game::FollowTarget>();
    EXPECT_TRUE(follow->stopX);
    EXPECT_TRUE(follow->stopY);
    EXPECT_TRUE(l.pc->dead) << "whatever the lives";
    l.t.Frames(1);
    EXPECT_NE(l.Object("Pool"), nullptr) << "the water stays";
}

TEST(PlayerCollisions, DarknessSwitchesAtOnceAndFadesOneAtATime) {
    ContactLevel l(Touchable("On", "DarkOn") + Touchable("Off", "DarkOff"));
    engine::Object& overlay = l.contacts->darkImage->gameObject();
    EXPECT_FALSE(overlay.activeSelf());
    l.Touch("On");
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FLOAT_EQ(l.contacts->darkness(), 1);
    l.Touch("Off");
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FLOAT_EQ(l.contacts->darkness(), 0);

    l.contacts->StartTurnDarkOn();
    l.t.Seconds(0.3f);
    // The flag is true for as long as a fade runs, and a new fade is refused meanwhile.
    EXPECT_TRUE(l.contacts->darknessAnimState);
    float midway = l.contacts->darkness();
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 0.9f);
    l.contacts->StartTurnDarkOff(); // dropped: a fade is running
    // 0.3 + 0.5 = 0.8 s since the start, by which time the fade is over. Full darkness here shows
    // that the refused fade was not kept for later either.
    l.t.Seconds(0.5f);
    EXPECT_FALSE(l.contacts->darknessAnimState);
    EXPECT_FLOAT_EQ(l.contacts->darkness(), 1) << "the overlay ends opaque";

    // Accepted this time, because the previous fade has cleared the flag.
    l.contacts->StartTurnDarkOff();
    l.t.Seconds(0.8f);
    EXPECT_FALSE(overlay.activeSelf());

    l.contacts->StartTurnDarkOn();
    l.t.Seconds(0.2f);
    // The switch has to end the fade as well as hide the overlay; otherwise the fade would go on
    // and darken the screen again during the wait below.
    l.Touch("Off"); // an instant switch wins over a running fade
    l.t.Seconds(0.8f);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(l.contacts->darknessAnimState);
}

TEST(PlayerCollisions, LeavingOneOfTwoCheckpointVolumesClearsBothFields) {
    ContactLevel l(Touchable("C1", "Checkpoint") + Touchable("C2", "Checkpoint"));
    l.Touch("C1");
    l.Touch("C2");
    EXPECT_TRUE(l.contacts->inCheckpoint);
    EXPECT_EQ(l.contacts->checkpointTriggering.get(), l.Object("C2"));
    // Only the volume entered last is remembered, and leaving does not compare against it: going
    // out of C1 clears the record of C2, though C2 was never left.
    l.Leave("C1");
    EXPECT_FALSE(l.contacts->inCheckpoint);
    EXPECT_EQ(l.contacts->checkpointTriggering.get(), nullptr);
}

TEST(PlayerCollisions, TouchingThroughThePhysicsStepReachesTheContacts) {
    // the coin lies where the character stands: the first physics step begins the contact
    ContactLevel l(R"({"template": "Coin", "name": "Coin", "position": [3, 0.4]},)");
    game::Data::SetCoinCount(0);
    // Moved only after the level has settled at x 0, away from the coin, so the contact begins in
    // the steps below and not during construction.
    l.pc->transform().SetPosition({3, 0, 0});
    l.t.FixedSteps(2);
    l.t.Frames(1);
    EXPECT_EQ(l.Object("Coin"), nullptr);
    EXPECT_EQ(game::Data::GetCoinCount(), 10);
}

TEST(PlayerCollisions, DispatchingAContactAllocatesNothing) {
    ContactLevel l(Touchable("Kill", "Kill") +
                   Touchable("Enemy", "Enemy", R"({"type": "CollisionsTestStunProbe"})") +
                   Touchable("Coin", "Coin", R"({"type": "Coin"})") + Touchable("Muffin", "Muffin") +
                   Touchable("On", "DarkOn") + Touchable("Off", "DarkOff") + Touchable("Cp", "Checkpoint") +
                   Touchable("Other", "Untagged"));
    // No frame runs in this test, so the collected objects are never removed and Touch keeps
    // finding them. From here on the coin and muffin take the already collected path.
    l.Touch("Coin");
    l.Touch("Muffin");
    l.Touch("On");
    l.Touch("Off"); // warm up
    const char* names[] = {"Kill", "Enemy", "Coin", "Muffin", "On", "Off", "Cp", "Other"};
    // i belongs to the lambda and lives on between calls, which is why it is mutable; the calls go
    // round the eight names in turn.
    double perContact = bench::AllocationsPer(200, [&, i = 0]() mutable {
        const char* name = names[i++ % 8];
        l.Touch(name);
        l.Leave(name);
    });
    EXPECT_EQ(perContact, 0);
    bench::AllocationScope scope;
    // Each new id is stored, so this fills the reserved room but stops ten short, leaving space
    // for pick-ups recorded earlier in the test. Beyond the reserve the storage may have to grow,
    // and the count could no longer be expected to stay 0.
    for (int id = 0; id < game::PlayerCollisions::kReservedPickups - 10; ++id)
        l.contacts->CheckAlreadyPickedUp(id);
    EXPECT_EQ(scope.Count(), 0u);
}
