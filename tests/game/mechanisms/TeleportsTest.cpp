// Teleports, doors and keys: the trip to the ground below the partner and both ends' refusal
// window, the darkness a trip switches, the teleport door's gate against that window, the door's
// sound and solid box, keys picked up once per type, key holes using every key of their type, and
// what a checkpoint brings back of them.
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/checkpoints/Checkpoint.h"
#include "game/economy/PlayerInventory.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/KeyHole.h"
#include "game/mechanisms/Teleport.h"
#include "game/mechanisms/TeleportDoor.h"
#include "game/player/PlayerCollisions.h"
#include "game/player/PlayerInput.h"
#include "game/player/Usable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A target that counts its uses.
struct CountingTarget : engine::Behaviour, game::Usable {
    int uses = 0;
    // The comma operator counts the call first and then yields true, so the use is reported as
    // done. UnUse also reports true but leaves the count alone.
    bool Use(engine::Object&) override { return ++uses, true; }
    bool UnUse(engine::Object&) override { return true; }
    static void Describe(engine::Fields<CountingTarget>&) {}
};
// Scene JSON refers to the component by this string, so it must stay equal to the "type" the tests
// write for their Switch and Gate objects.
BRIMBLE_COMPONENT_NAMED(CountingTarget, "TeleportsTestTarget");

// Ground with its top at y = 0 from x = -40 to 40, the main camera following the character, which
// stands at the origin, and `extra` objects (each followed by a comma).
struct Room {
    testing_support::TestWorld t;
    engine::Object* player = nullptr;

    // The text goes in raw as the first entries of the object array. An empty string works,
    // because the array then simply begins with the camera.
    explicit Room(const std::string& extra) {
        t.AddScene(R"({"objects": [)" + extra +
                   R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
                          {"type": "Camera"}, {"type": "FollowTarget"}]},
                      {"name": "Ground", "layer": 10, "position": [0, -0.5], "components": [
                          {"type": "BoxCollider", "fields": {"size": [80, 1]}}]},
                      {"template": "Player"}]})");
        player = t.world().Find("Player");
        // gtest's ASSERT macros return from the function and so cannot stand in a constructor. A
        // missing player is recorded as a failure here, and construction carries on.
        EXPECT_NE(player, nullptr);
        // These steps run before a test body sees the room, so what happens at load, such as a
        // sound, is already in the records when the first check reads them.
        t.FixedSteps(5);
    }
    // For objects that must exist: a wrong name is reported, but the null pointer is dereferenced
    // all the same. Tests that expect an object to be gone ask t.world().Find directly.
    engine::Object& Get(const std::string& name) {
        engine::Object* o = t.world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The named object must carry a T, since the pointer is dereferenced unchecked. The reference
    // is valid only while that object lives, so look it up again after anything that may replace
    // it.
    template <class T> T& Component(const std::string& name) { return *Get(name).GetComponent<T>(); }
    game::PlayerInventory& carried() { return *player->GetComponent<game::PlayerInventory>(); }
    engine::Collider& body() { return *player->GetComponent<engine::Collider>(); }
    bool inputHeld() { return player->GetComponent<game::PlayerInput>()->IsInputDisabled(); }
    // The count covers the whole run of the room, so expected numbers are running totals, not
    // sounds since the last check.
    size_t Played(const std::string& clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
    // Order and duplicates are kept, so comparing with a vector also checks the order in which the
    // keys are held.
    std::vector<int> Keys() {
        std::vector<int> held;
        for (const game::KeyEntry& k : carried().keys) held.push_back(k.keyType);
        return held;
    }
};

// `fields` is keyed by component type: passing "Key": {"keyType": 3} sets keyType on the
// template's Key component. Left empty, it overrides nothing.
std::string Placed(const std::string& templ, const std::string& name, float x, float y,
                   const std::string& fields = "") {
    // The name doubles as the id, which lets another object refer to this one as "@name". The text
    // ends with a comma, so results can be chained and put in front of the room's own objects.
    return R"({"template": ")" + templ + R"(", "name": ")" + name + R"(", "id": ")" + name +
           R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "overrides": {".": {"fields": {)" + fields + "}}}},";
}

// Two teleports, each the other's destination: "A" stands on the ground at x = 3 (its origin 0.9
// above it), "B" hangs 3 above the ground at x = 12.
std::string Pair(const std::string& aFields = "", const std::string& aTemplate = "Teleport") {
    // Extra fields come after the defaults, so a caller can repeat a key to change it. The peek
    // case of the first test relies on this: its text holds "peek": false and later "peek": true,
    // and the later one has to win.
    std::string a = R"("destination": "@B", "peek": false)" + (aFields.empty() ? "" : ", " + aFields);
    // The template name serves as the component key too, so "TeleportDoor" sets the fields of a
    // TeleportDoor component. B stays a plain Teleport whatever A is.
    return Placed(aTemplate, "A", 3, 0.9f, R"(")" + aTemplate + R"(": {)" + a + "}") +
           Placed("Teleport", "B", 12, 3, R"("Teleport": {"destination": "@A", "peek": false})");
}

} // namespace

// The end of the refusal window is caught between two checks. With frames of a sixtieth of a
// second, both ends still refuse about 0.62 s after the trip and accept again at about 0.75 s;
// with a peek both times shift by the 0.5 s glide. A change to the window's length has to stay
// between those bounds or move these waits.
TEST(Teleport, ArrivesOnTheGroundBelowThePartnerAndBothEndsRefuseUseAWhile) {
    struct Case {
        const char* name;
        bool peek;
        float refusalStarts; // seconds after the use: the camera's glide comes first
    };
    const Case cases[] = {{"without a peek", false, 0}, {"with a peek of 0.5 s", true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room(Pair(std::string(R"("peekTransition": 0.5, "peek": )") + (c.peek ? "true" : "false")));
        auto& a = room.Component<game::Teleport>("A");
        auto& b = room.Component<game::Teleport>("B");
        a.UseObject(*room.player);
        // One frame is enough for the trip even when a peek follows: the character is already at
        // the partner while the camera is still gliding.
        room.t.Frames(1);
        engine::Vec3 at = room.player->transform().position();
        EXPECT_NEAR(at.x, 12, 1e-4);
        EXPECT_NEAR(at.y, 0, 1e-3) << "the feet rest on the ground below the partner, not at its height";
        EXPECT_EQ(room.Played("sfx/teleport"), 1u);
        // Input is held only in the peek case, and the check after the next wait shows it released
        // before the refusal window ends.
        EXPECT_EQ(room.inputHeld(), c.peek);

        room.t.Seconds(c.refusalStarts + 0.6f);
        EXPECT_FALSE(room.inputHeld());
        EXPECT_FALSE(a.usable());
        EXPECT_FALSE(b.usable()) << "arriving on the partner does not throw the character straight back";
        // The call goes straight to UseObject, so the refusal must come from the teleport itself
        // and not from a caller that asks usable() first. Two frames are more than a real trip
        // needs, so one wrongly started would show as x = 3.
        b.UseObject(*room.player);
        room.t.Frames(2);
        EXPECT_NEAR(room.player->transform().position().x, 12, 0.1) << "a refused use goes nowhere";

        // This short wait carries the clock over the end of the window, with nothing else touching
        // either teleport.
        room.t.Seconds(0.1f);
        EXPECT_TRUE(a.usable());
        EXPECT_TRUE(b.usable());
        b.UseObject(*room.player);
        room.t.Frames(1);
        EXPECT_NEAR(room.player->transform().position().x, 3, 1e-4) << "and back once the window is over";
    }
}

// Both cases leave the normal path of landing on ground. "High" hangs 12 above the ground, beyond
// the reach of 10, so the character appears at its very position and starts falling from there.
// With a null destination the character stays at the origin and the log names the teleport.
TEST(Teleport, WithoutGroundBelowOrWithoutADestination) {
    struct Case {
        const char* name;
        const char* aFields;
        float x, y; // where the character ends
        bool named; // the teleport is named in the log
    };
    const Case cases[] = {
        {"the ground more than 10 below: the destination itself", R"("destination": "@High")", 20, 12, false},
        {"no destination: it goes nowhere", R"("destination": null)", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "High" is a bare object with no Teleport on it, so a destination needs nothing but a
        // position.
        Room room(Placed("Teleport", "A", 0, 0.9f,
                         std::string(R"("Teleport": {"peek": false, )") + c.aFields + "}") +
                  R"({"name": "High", "id": "High", "position": [20, 12]},)");
        room.Component<game::Teleport>("A").UseObject(*room.player);
        room.t.Frames(1);
        EXPECT_NEAR(room.player->transform().position().x, c.x, 0.05);
        // The tolerance is wider than in the landing test because in the first case the character
        // hangs in the air and may have begun to fall within the frame.
        EXPECT_NEAR(room.player->transform().position().y, c.y, 0.05);
        EXPECT_EQ(room.t.log().Contains("object \"A\": no destination"), c.named);
    }
}

// The table pairs each setting with both starting states. With 0 the darkness stays as it was,
// with 1 it ends at 1 and with 2 it ends at 0, whichever state came before.
TEST(Teleport, TheDarkSettingSwitchesTheDarknessAtOnce) {
    struct Case {
        const char* dark;
        bool darkBefore;
        float after;
    };
    const Case cases[] = {{"0", true, 1}, {"0", false, 0}, {"1", false, 1},
                          {"1", true, 1}, {"2", true, 0},  {"2", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("dark ") + c.dark + (c.darkBefore ? ", dark before" : ", light before"));
        Room room(Pair(std::string(R"("dark": )") + c.dark));
        auto& collisions = *room.player->GetComponent<game::PlayerCollisions>();
        // Darkness has to be set before the use, since the trip is what switches it. The first
        // case, setting 0 with darkness before, also shows that this call really made it dark: it
        // expects 1 afterwards.
        if (c.darkBefore) collisions.PerpetualDarkness();
        room.Component<game::Teleport>("A").UseObject(*room.player);
        room.t.Frames(1);
        // The exact comparison after a single frame rules out a fade, which would give a value
        // between 0 and 1 here. The second look a second later rules out a delayed change.
        EXPECT_EQ(collisions.darkness(), c.after);
        room.t.Seconds(1);
        EXPECT_EQ(collisions.darkness(), c.after) << "and it stays so";
    }
}

// Two things decide whether the door can be used: its gate and the refusal window after a trip.
// The switch closes the gate 0.3 s into the window; 0.5 s later the window has run out and
// usable() is true again, although `opened` is still false. The end of the window therefore does
// not consult the gate.
TEST(TeleportDoor, AGateClosedDuringTheRefusalWindowOpensTheWayAgainWhenItEnds) {
    Room room(Pair("", "TeleportDoor") +
              R"({"name": "Switch", "components": [{"type": "TeleportsTestTarget"}]},)");
    auto& door = room.Component<game::TeleportDoor>("A");
    door.UseObject(*room.player);
    // Well inside the window, so the closing below falls within it.
    room.t.Seconds(0.3f);
    EXPECT_TRUE(door.Use(room.Get("Switch")));
    EXPECT_FALSE(door.opened);
    EXPECT_FALSE(door.usable());
    room.t.Seconds(0.5f);
    EXPECT_FALSE(door.opened) << "it still shows closed";
    EXPECT_TRUE(door.GetComponent<engine::Animator>()->GetCurrentState(1).IsName("Closed"));
    EXPECT_TRUE(door.usable()) << "the window's end makes it usable whatever the gate shows";

    // a gate closed outside the window refuses until a switch opens it
    door.UnUse(room.Get("Switch"));
    door.UnUse(room.Get("Switch"));
    EXPECT_FALSE(door.opened);
    door.UseObject(*room.player);
    room.t.Frames(2);
    EXPECT_NEAR(room.player->transform().position().x, 12, 0.1);
    // The same call closed the gate at the start of the test; from closed, it makes the door
    // usable again.
    door.Use(room.Get("Switch"));
    EXPECT_TRUE(door.usable());
}

// Being placed closed must count from the start, before any Use or trip has touched the door. The
// refused attempt leaves the character at x = 0, so the trip to x = 12 after OpenDoor can only
// come from the opening.
TEST(TeleportDoor, ADoorPlacedClosedRefusesUntilOpened) {
    Room room(Pair(R"("opened": false)", "TeleportDoor"));
    auto& door = room.Component<game::TeleportDoor>("A");
    EXPECT_FALSE(door.usable());
    door.UseObject(*room.player);
    room.t.Frames(2);
    EXPECT_NEAR(room.player->transform().position().x, 0, 0.1);
    door.OpenDoor();
    door.UseObject(*room.player);
    room.t.Frames(1);
    EXPECT_NEAR(room.player->transform().position().x, 12, 1e-4);
}

// The sound belongs to leaving the starting state, not to opening as such. A door placed open has
// sounded once at load, sounds on closing (2), is silent on reopening (still 2) and sounds on the
// next closing (3).
TEST(Door, SoundsOnlyOnAChangeAwayFromHowItStarted) {
    struct Case {
        const char* name;
        bool placedOpen;
        int atLoad;             // sounds as the level loads
        std::vector<int> after; // sounds so far after each flip
    };
    const Case cases[] = {
        {"placed closed: open, close, open", false, 0, {1, 1, 2}},
        {"placed open: close, open, close", true, 1, {2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room(Placed("Door", "Door", 6, 0,
                         std::string(R"("Door": {"opened": )") + (c.placedOpen ? "true" : "false") + "}") +
                  R"({"name": "Switch", "components": [{"type": "TeleportsTestTarget"}]},)");
        auto& door = room.Component<game::Door>("Door");
        EXPECT_EQ(room.Played("sfx/doorOpen"), size_t(c.atLoad));
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_TRUE(door.Use(room.Get("Switch")));
            room.t.Frames(1);
            EXPECT_EQ(room.Played("sfx/doorOpen"), size_t(c.after[i])) << "flip " << i + 1;
            // Flips are counted from 0, so after an odd index the door is back in its placed
            // state. Placed closed, flip 0 gives false == false, open; flip 1 gives false == true,
            // closed.
            EXPECT_EQ(door.opened, c.placedOpen == (i % 2 == 1));
            EXPECT_EQ(door.GetComponent<engine::BoxCollider>()->enabled(), !door.opened)
                << "the solid box stands exactly while the door is closed";
            EXPECT_EQ(door.GetComponent<engine::Animator>()->GetBool("Open"), door.opened);
        }
    }
}

// The same walk is made against both states. The door stands at x = 2, and the two limits, below
// 1.6 and beyond 4, lie far apart on either side of it, so small changes in walking speed or box
// size do not blur the result.
TEST(Door, AClosedDoorStopsTheCharacterAndAnOpenOneLetsItThrough) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        Room room(Placed("Door", "Door", 2, 0,
                         std::string(R"("Door": {"opened": )") + (open ? "true" : "false") + "}"));
        // The key is never released, as the room with its input ends with the loop pass.
        room.t.input().SetKey(engine::Key::Right, true);
        room.t.Seconds(1.5f);
        float x = room.player->transform().position().x;
        if (open)
            EXPECT_GT(x, 4);
        else
            EXPECT_LT(x, 1.6f);
    }
}

// The character walks right through keys at x = 3, 5 and 7. The last one being gone proves that it
// got past the second key of type 3, so that key was touched and refused, not just never reached.
TEST(Key, IsPickedUpOncePerType) {
    Room room(Placed("Key", "Key", 3, 0.6f, R"("Key": {"keyType": 3})") +
              Placed("Key", "Again", 5, 0.6f, R"("Key": {"keyType": 3})") +
              Placed("Key", "Other", 7, 0.6f, R"("Key": {"keyType": 4})"));
    EXPECT_EQ(
        room.Get("Key").transform().Find("image")->GetComponent<engine::SpriteRenderer>()->sprite.name(),
        "keys/silverGreen")
        << "an odd type is a silver key";
    room.t.input().SetKey(engine::Key::Right, true);
    room.t.Seconds(2.2f);
    EXPECT_EQ(room.Keys(), (std::vector<int>{3, 4}));
    EXPECT_EQ(room.t.world().Find("Key"), nullptr);
    EXPECT_EQ(room.t.world().Find("Other"), nullptr);
    EXPECT_NE(room.t.world().Find("Again"), nullptr) << "a second key of a type held stays where it is";
    // The message is matched letter for letter, so rewording it in the game means changing it
    // here.
    EXPECT_TRUE(room.t.log().Contains("ima vec ovaj kljuc"));
    // Two pickups, two sounds: the refused key adds none.
    EXPECT_EQ(room.Played("sfx/key"), 2u);
}

// Two matching keys are both used up but work the targets once: from {2, 1, 2} only {1} is left
// and the count is 1, not 2. The hole is not a one-time device either, since a fresh key works it
// again.
TEST(KeyHole, UsesUpEveryKeyOfItsTypeAndWorksItsTargets) {
    struct Case {
        const char* name;
        std::vector<int> held;
        std::vector<int> left;
        int uses; // of each target
    };
    const Case cases[] = {
        {"without the key", {1, 4}, {1, 4}, 0},
        {"with two keys of its type", {2, 1, 2}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The array mixes a real target with an object that has no component and with an empty
        // entry. Neither of those may keep the gates from being worked.
        Room room(
            Placed(
                "KeyHole", "Hole", 3, 0,
                R"("KeyHole": {"keyType": 2, "usableObject": "@Gate", "objectsArray": ["@Gate2", "@Plain", null]})") +
            R"({"name": "Gate", "id": "Gate", "components": [{"type": "TeleportsTestTarget"}]},
                     {"name": "Gate2", "id": "Gate2", "components": [{"type": "TeleportsTestTarget"}]},
                     {"name": "Plain", "id": "Plain"},)");
        for (int type : c.held) room.carried().AddKey(type);
        auto& hole = room.Component<game::KeyHole>("Hole");
        // The trigger is called by hand, as the character stays at the origin, away from the hole
        // at x = 3. The number of entries is thus exactly the number of calls here.
        hole.OnTriggerEnter(room.body());
        room.t.Frames(1);
        EXPECT_EQ(room.Keys(), c.left);
        EXPECT_EQ(room.Component<CountingTarget>("Gate").uses, c.uses);
        EXPECT_EQ(room.Component<CountingTarget>("Gate2").uses, c.uses);
        EXPECT_EQ(room.Played("sfx/keyHole"), size_t(c.uses));
        // The warning about "Plain" comes only when the hole is really worked; without the key the
        // targets are not looked at.
        EXPECT_EQ(room.t.log().Contains("\"Plain\" has nothing usable"), c.uses > 0);
        hole.OnTriggerEnter(room.body());
        EXPECT_EQ(room.Component<CountingTarget>("Gate").uses, c.uses) << "no key left: nothing more";
        room.carried().AddKey(2);
        hole.OnTriggerEnter(room.body());
        // The total goes from 0 to 1 in the first case and from 1 to 2 in the second.
        EXPECT_EQ(room.Component<CountingTarget>("Gate").uses, c.uses + 1) << "another key works it again";
    }
}

// State is saved, changed in every respect under test, then loaded. At the save the door is
// closed, the teleport door open, the key lying and {1} held; before the load the door is open,
// the teleport door closed, the key gone and {5} held. Each expectation after the load is
// therefore the opposite of the state just before it.
TEST(Checkpoint, BringsBackDoorsKeysAndTeleportDoorsAsTheyWereWhenLit) {
    Room room(Placed("Door", "Door", 20, 0) + Placed("Key", "Key", 22, 0.6f, R"("Key": {"keyType": 5})") +
              Pair("", "TeleportDoor") + R"({"template": "Checkpoint", "name": "Stove", "position": [0, 0]},
                 {"name": "Switch", "components": [{"type": "TeleportsTestTarget"}]},)");
    auto& door = room.Component<game::Door>("Door");
    // Held before the lighting and removed after it, so the restore has to give a key back as well
    // as take one away.
    room.carried().AddKey(1);
    ASSERT_TRUE(room.Component<game::Checkpoint>("Stove").SavePosition());

    door.Use(room.Get("Switch"));
    room.Component<game::TeleportDoor>("A").Use(room.Get("Switch"));
    // The key lies at x = 22, far from the character, so it is picked up by a direct call.
    room.Component<game::Key>("Key").OnTriggerEnter(room.body());
    room.t.Frames(1);
    room.carried().RemoveKey(1);
    ASSERT_EQ(room.t.world().Find("Key"), nullptr);
    ASSERT_EQ(room.Keys(), (std::vector<int>{5}));
    // Counted after the door's own opening sound, so any increase would come from the restore.
    size_t sounds = room.Played("sfx/doorOpen");

    ASSERT_TRUE(room.Component<game::Checkpoint>("Stove").LoadPosition());
    room.t.Frames(1);
    // Looked up afresh instead of going through `door`, so the checks hold whether the restore
    // resets the object or builds a new one.
    auto& restored = room.Component<game::Door>("Door");
    EXPECT_FALSE(restored.opened);
    EXPECT_TRUE(restored.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(restored.GetComponent<engine::Animator>()->GetBool("Open"));
    EXPECT_EQ(room.Played("sfx/doorOpen"), sounds) << "a restore is silent";
    EXPECT_TRUE(room.Component<game::TeleportDoor>("A").opened);
    EXPECT_TRUE(room.Component<game::TeleportDoor>("A").usable());
    EXPECT_NE(room.t.world().Find("Key"), nullptr) << "the key picked up after the lighting is back";
    EXPECT_EQ(room.Keys(), (std::vector<int>{1}));
}
