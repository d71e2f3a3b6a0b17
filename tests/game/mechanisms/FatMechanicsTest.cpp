// Fat mechanics, boxes and chests in a small room: breakables smashed by a hard fat landing (and
// what a checkpoint keeps of them), the fat zone, the trampoline, the box that falls at the world
// speed and the chest that pays once across plays.
#include "../player/PlayerFixture.h"
#include "HudWatch.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/checkpoints/Checkpoint.h"
#include "game/core/GlobalSettings.h"
#include "game/mechanisms/Box2.h"
#include "game/mechanisms/Chest.h"
#include "game/mechanisms/FatAction.h"
#include "game/mechanisms/FatDestroy.h"
#include "game/mechanisms/FatUser.h"
#include "game/mechanisms/InBox.h"
#include "game/player/HealthTargets.h"
#include "game/save/Data.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using player_test::PlayerLevel;

namespace {

std::string At(float x, float y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// A breakable floor from the template, its top at y = 3, optionally hiding the item "Prize".
std::string Floor(const char* name, float x, bool withPrize = false) {
    // The text ends with a comma, as PlayerLevel puts it in front of other objects, so floors can
    // simply be joined with +. The prize is tied to the breaker through "@content", the id of its
    // inBox child. Its name and id are fixed, so a room should hold only one floor with a prize.
    std::string o =
        std::string(R"({"template": "FatDestroy", "name": ")") + name + R"(", "position": )" + At(x, 3);
    if (withPrize)
        o += R"(, "overrides": {"breaker": {"fields": {"FatDestroy": {"inBoxObject": "@content"}}}})";
    o += "},";
    if (withPrize)
        o += R"({"name": "Prize", "tag": "Coin", "layer": 14, "position": [0, 8], "components": [
                  {"type": "CircleCollider", "fields": {"isTrigger": true, "radius": 0.3}}, {"type": "Coin"},
                  {"type": "SpriteRenderer", "fields": {"sprite": "pickups/coin"}}],
                "children": [{"name": "inBox", "id": "content", "components": [{"type": "InBox"}]}]},)";
    return o;
}

struct FatRoom : PlayerLevel {
    explicit FatRoom(const std::string& extra) : PlayerLevel(extra, -5, 0) {}

    // A misspelt name ends the test with a message that holds the name, instead of a null pointer
    // being used somewhere later.
    engine::Object& Get(const char* name) {
        engine::Object* o = t.world().Find(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }
    game::FatDestroy& Breaker(const char* name) {
        return *Get(name).GetComponentInChildren<game::FatDestroy>(true);
    }
    // The character let go just above the top at y = 3 (outside the breakable's trigger) at speed v;
    // two steps later its contact with the trigger has begun.
    void DropOnto(float x, float v) {
        // The body may have fallen asleep while the character stood still, so it is woken after
        // the move; a sleeping body would not fall. The speed given here is the speed at release,
        // and gravity adds to it before the trigger is reached.
        pc->transform().SetPosition({x, 3.5f, 0});
        body->SetVelocity({0, v});
        body->WakeUp();
        t.FixedSteps(2);
    }
    // Out of every trigger for a step, high above.
    void LiftAway() {
        // Leaving the triggers ends the contact, so that the next DropOnto begins a new one. The
        // character falls freely from here if the test lets more time pass.
        pc->transform().SetPosition({-15, 12, 0});
        body->SetVelocity({0, 0});
        t.FixedSteps(1);
    }
};

} // namespace

TEST(FatDestroy, OnlyAFatCharacterFallingFasterThanSixSmashesAndBouncesAtFour) {
    struct Case {
        bool fat;
        float speed; // when let go; about 0.5 faster on entering the trigger
        bool smashed;
    };
    // The smash needs both conditions. Released at -4.5 the character enters at about -5, too
    // slow; released at -6.5 it enters at about -7, beyond the limit of 6; and at -9 it is fast
    // enough but not fat.
    for (Case c : {Case{true, -4.5f, false}, Case{true, -6.5f, true}, Case{false, -9, false}}) {
        SCOPED_TRACE("fat " + std::to_string(c.fat) + " speed " + std::to_string(c.speed));
        FatRoom room(Floor("FloorA", 5));
        room.pc->SetFat(c.fat);
        room.t.Seconds(1.1f); // the level's first second smashes nothing
        room.DropOnto(5, c.speed);
        game::FatDestroy& floor = room.Breaker("FloorA");
        EXPECT_EQ(floor.destroyed, c.smashed);
        if (c.smashed) {
            // Compared before any further step, because gravity would already have lowered the
            // bounce speed by then.
            EXPECT_FLOAT_EQ(room.body->velocity().y, game::FatDestroy::kBounceSpeed);
            room.t.Frames(2);
            EXPECT_TRUE(floor.animator->GetCurrentState().IsName("Breaking"));
            EXPECT_FALSE(room.Get("FloorA").GetComponent<engine::Collider>()->enabled())
                << "the solid box goes";
        } else {
            room.t.FixedSteps(10);
            EXPECT_NEAR(room.position().y, 3, 0.05f) << "it stands on the whole floor";
        }
    }
}

TEST(FatDestroy, TwoBreakablesWithinOneSecondOnlyTheFirstBreaks) {
    FatRoom room(Floor("FloorA", 5) + Floor("FloorB", 10));
    room.pc->SetFat(true);
    room.t.Seconds(1.1f);
    // From the first drop to the end of the second only five physics steps pass, about 0.1 s, so
    // FloorB is hit hard enough but well within the second.
    room.DropOnto(5, -8);
    room.LiftAway();
    room.DropOnto(10, -8);
    EXPECT_TRUE(room.Breaker("FloorA").destroyed);
    EXPECT_FALSE(room.Breaker("FloorB").destroyed) << "within the second of the first smash";

    // The character still touches FloorB after the refused smash. It has to leave the trigger
    // first, so that the third drop is a new contact, now more than a second after the first
    // smash.
    room.LiftAway();
    room.t.Seconds(1);
    room.DropOnto(10, -8);
    EXPECT_TRUE(room.Breaker("FloorB").destroyed);
}

TEST(FatDestroy, ASmashFreesTheHiddenItemWhichHopsOutAndRestsAboveItsPlace) {
    FatRoom room(Floor("FloorA", 5, true));
    engine::Object& prize = room.Get("Prize");
    // One frame lets the level's objects start. The level data puts the prize at x = 0, so finding
    // it at 5 shows that the breakable fetched it.
    room.t.Frames(1);
    EXPECT_FLOAT_EQ(prize.transform().position().x, 5) << "moved to the breakable when the level starts";
    EXPECT_FALSE(prize.GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(prize.GetComponent<engine::Collider>()->enabled());

    room.pc->SetFat(true);
    room.t.Seconds(1.1f);
    // The place inside the breakable is the base for both heights below; the prize's own position
    // in the level data no longer matters.
    float hidden = prize.transform().position().y;
    room.DropOnto(5, -8);
    // The character is taken away so that it does not stand in the way of the coin, which has to
    // finish its hop before it is picked up.
    room.LiftAway();
    EXPECT_TRUE(prize.GetComponent<engine::SpriteRenderer>()->enabled());
    // The hop is sampled twice: 2.2 units above the hidden place after 0.45 s, then at the rest
    // height a second later, when the collider must be on again.
    room.t.Seconds(0.45f);
    EXPECT_NEAR(prize.transform().position().y, hidden + 2.2f, 0.05f);
    room.t.Seconds(1);
    EXPECT_NEAR(prize.transform().position().y, hidden + game::InBox::kRestHeight, 0.01f);
    EXPECT_TRUE(prize.GetComponent<engine::Collider>()->enabled()) << "ready to be picked up";
}

TEST(FatDestroy, ACheckpointKeepsWhatWasSmashedBeforeItWasLit) {
    // The two orders must end in opposite states. A smash before the save stays: not whole, solid
    // box off, prize shown. A smash after the save is undone: whole, box on, prize hidden.
    for (bool smashFirst : {true, false}) {
        SCOPED_TRACE(smashFirst ? "smash, light, restore" : "light, smash, restore");
        FatRoom room(std::string(R"({"template": "Checkpoint", "name": "Stove", "position": [-10, 0]},
                                 {"template": "Checkpoint", "name": "Later", "position": [-14, 0]},)") +
                     Floor("FloorA", 5, true));
        room.pc->SetFat(true);
        room.t.Seconds(1.1f);
        // Puts the character at the checkpoint for two steps before saving, so the position that
        // is saved is one beside the stove and not the one high up where LiftAway left it.
        auto light = [&] {
            room.pc->transform().SetPosition({-10, 0, 0});
            room.t.FixedSteps(2);
            ASSERT_TRUE(room.Get("Stove").GetComponent<game::Checkpoint>()->SavePosition());
        };
        if (!smashFirst) light();
        room.DropOnto(5, -8);
        room.LiftAway();
        // Long enough for the prize to finish its hop, which takes under 1.5 s, so the snapshot is
        // not taken in the middle of it.
        room.t.Seconds(1.5f);
        if (smashFirst) light();

        ASSERT_TRUE(room.Get("Stove").GetComponent<game::Checkpoint>()->LoadPosition());
        room.t.Frames(2);
        // Looked up only after the restore, so that the checks read the breakable the room holds
        // now, whichever object that is.
        game::FatDestroy& floor = room.Breaker("FloorA");
        bool whole = floor.animator->GetCurrentState().IsName("Whole");
        EXPECT_EQ(whole, !smashFirst);
        EXPECT_EQ(room.Get("FloorA").GetComponent<engine::Collider>()->enabled(), !smashFirst);
        engine::Object* prize = room.t.world().Find("Prize");
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->GetComponent<engine::SpriteRenderer>()->enabled(), smashFirst)
            << "an item freed after the checkpoint is hidden again";

        // a checkpoint lit after the restore keeps the breakable as the restore left it
        room.pc->transform().SetPosition({-14, 0, 0});
        // Nothing is smashed between this save and its restore, so the state must come through a
        // second round unchanged. It would fail here if a restored breakable looked right but
        // saved the wrong state.
        room.t.FixedSteps(2);
        ASSERT_TRUE(room.Get("Later").GetComponent<game::Checkpoint>()->SavePosition());
        ASSERT_TRUE(room.Get("Later").GetComponent<game::Checkpoint>()->LoadPosition());
        room.t.Frames(2);
        EXPECT_EQ(room.Breaker("FloorA").animator->GetCurrentState().IsName("Whole"), !smashFirst);
    }
}

TEST(FatDestroy, WithoutAParentItIsReportedOnceAndStaysInert) {
    FatRoom room(R"({"name": "Loose", "layer": 16, "position": [5, 3], "components": [
                      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 0.5]}},
                      {"type": "FatDestroy"}]},)");
    // The report is expected before the test runs a step of its own, so it has to come while the
    // room is being built.
    EXPECT_EQ(room.t.log().Count("FatDestroy: scene"), 1);
    EXPECT_TRUE(room.t.log().Contains("object \"Loose\": has no parent object"));
    room.pc->SetFat(true);
    room.t.Seconds(1.1f);
    // Fat, past the first second and fast enough: the same drop smashes a proper breakable, so
    // only the missing parent can be the reason that nothing happens.
    room.DropOnto(5, -8);
    EXPECT_FALSE(room.t.world().Find("Loose")->GetComponent<game::FatDestroy>()->destroyed);
}

namespace {

// A heavy mechanism that counts what the zone asks of it.
struct FatProbe : engine::Behaviour, game::FatAction {
    int uses = 0;
    // Answers true, as a mechanism that accepted the use does; an elevator that refuses answers
    // false.
    bool FatUse(engine::Object&) override {
        ++uses;
        return true;
    }
};
// The level text names its components, so the probe has to be registered under the same name that
// Zone() writes.
BRIMBLE_COMPONENT_NAMED(FatProbe, "FatMechanicsTestProbe");

// The zone is a child of the object that carries the probe, which is how it finds its mechanism.
// The "." in the overrides means the root of the FatUser template itself.
std::string Zone(bool usableOnce) {
    return std::string(
               R"({"name": "Lift", "position": [5, 0], "components": [{"type": "FatMechanicsTestProbe"}],
              "children": [{"template": "FatUser", "name": "Zone", "overrides": {".": {"fields": {"FatUser": {"usableOnce": )") +
           (usableOnce ? "true" : "false") + "}}}}}]},";
}

} // namespace

TEST(FatUser, AFatCharacterWorksTheMechanismEveryStepInsideOrOnceWhenUsableOnce) {
    struct Case {
        bool fat, usableOnce;
        bool anyUse, many, zoneOn;
    };
    // The character stays inside for ten steps. A thin one gives no use, a fat one gives several,
    // and with usableOnce the two checks, above 0 but not above 1, leave exactly one use, after
    // which the zone switches itself off.
    for (Case c : {Case{false, false, false, false, true}, Case{true, false, true, true, true},
                   Case{true, true, true, false, false}}) {
        SCOPED_TRACE("fat " + std::to_string(c.fat) + " usableOnce " + std::to_string(c.usableOnce));
        FatRoom room(Zone(c.usableOnce));
        engine::Object& zone = room.Get("Zone");
        room.pc->SetFat(c.fat);
        // The character is made fat and given two steps outside first, so the uses counted come
        // from entering the zone in that state.
        room.t.FixedSteps(2);
        room.pc->transform().SetPosition({5, 0, 0});
        room.body->WakeUp();
        room.t.FixedSteps(10);
        int uses = room.Get("Lift").GetComponent<FatProbe>()->uses;
        EXPECT_EQ(uses > 0, c.anyUse);
        EXPECT_EQ(uses > 1, c.many);
        EXPECT_EQ(zone.activeSelf(), c.zoneOn);
    }
}

TEST(FatUser, ACheckpointPutsBackWhetherItFiredAndWhetherItIsOn) {
    FatRoom room(Zone(true));
    engine::Object& zoneObject = room.Get("Zone");
    game::FatUser& zone = *zoneObject.GetComponent<game::FatUser>();
    zone.LoadState(); // nothing saved yet: nothing changes
    EXPECT_TRUE(zoneObject.activeSelf());
    // Saved while the zone is unused and on, which is the state the last LoadState has to bring
    // back.
    zone.SaveState();
    room.pc->SetFat(true);
    room.pc->transform().SetPosition({5, 0, 0});
    room.body->WakeUp();
    room.t.FixedSteps(3);
    ASSERT_TRUE(zone.used);
    EXPECT_FALSE(zoneObject.activeSelf());
    // The zone is switched off but not destroyed, so the reference still holds and LoadState can
    // be called on it directly. Both parts must return: clearing used alone would leave the zone
    // off.
    zone.LoadState();
    EXPECT_FALSE(zone.used);
    EXPECT_TRUE(zoneObject.activeSelf());
}

TEST(FatUser, AZoneWithoutAMechanismIsReportedOnce) {
    FatRoom room(R"({"template": "FatUser", "name": "Orphan", "position": [5, 0]},)");
    room.pc->SetFat(true);
    room.pc->transform().SetPosition({5, 0, 0});
    // Five steps in the zone give a report repeated on each step the chance to show, and the count
    // must still be 1.
    room.t.FixedSteps(5);
    EXPECT_EQ(room.t.log().Count("no FatAction"), 1);
    EXPECT_TRUE(room.t.log().Contains("object \"Orphan\""));
}

TEST(Jumpica, BouncesAtTwelveAndIgnoresASecondTouchWithinTheIgnoreTime) {
    struct Case {
        float between; // seconds between the two touches
        int bounces;
    };
    // The ignore time lies between the two gaps: a second touch after 0.1 s is swallowed, one
    // after 0.4 s bounces again.
    for (Case c : {Case{0.1f, 1}, Case{0.4f, 2}}) {
        SCOPED_TRACE("touches " + std::to_string(c.between) + " s apart");
        FatRoom room(R"({"template": "Jumpica", "name": "Trampoline", "position": [5, 2.8]},)");
        // Each bounce is counted by its sound, and the list is read afresh on each call.
        auto bounces = [&] {
            return std::count(room.t.sounds().begin(), room.t.sounds().end(), "sfx/doubleJump");
        };
        room.t.FixedSteps(2);
        room.DropOnto(5, -5);
        room.t.Frames(1);
        EXPECT_EQ(bounces(), 1);
        // The tolerance leaves room for the speed gravity takes away between the bounce and this
        // check.
        EXPECT_NEAR(room.body->velocity().y, 12, 0.5f);
        room.LiftAway();
        // The steps in LiftAway and DropOnto also take time, so 0.04 s is taken off the wait: for
        // a gap of 0.1 s it is 0.06 s. The max keeps a shorter gap from giving a negative wait.
        room.t.Seconds(std::max(0.0f, c.between - 0.04f));
        room.DropOnto(5, -5);
        room.t.Frames(1);
        EXPECT_EQ(bounces(), c.bounces);
    }
}

TEST(Box2, FallsWithItsGravityScaleTimesTheWorldSpeed) {
    struct Case {
        float speed, scale;
    };
    for (Case c : {Case{1, 2}, Case{0.5f, 1}}) {
        SCOPED_TRACE("world speed " + std::to_string(c.speed));
        FatRoom room(R"({"template": "Box2", "name": "Crate", "position": [8, 10]},)");
        // The crate already exists when the speed changes, so the change has to reach a live body:
        // its scale of 2 becomes 2 * 0.5 = 1.
        game::GlobalSettings::inst()->SetSpeed(c.speed);
        auto& crate = *room.Get("Crate").GetComponent<engine::Rigidbody>();
        EXPECT_FLOAT_EQ(crate.gravityScale, c.scale);
        room.t.FixedSteps(20);
        // After 0.4 s the crate has fallen 19.62 * 0.16 / 2 = 1.57 units at world speed 1 and 0.78
        // at half speed. Moving in steps of 0.02 s adds up to about 0.08 to that, which the
        // tolerance of 0.1 covers.
        float g = 9.81f * c.scale, t = 20 * 0.02f;
        EXPECT_NEAR(room.Get("Crate").transform().position().y, 10 - g * t * t / 2, 0.1f);
        game::GlobalSettings::inst()->SetSpeed(1);
        // The scale must be worked out from the crate's own value; going back to world speed 1
        // gives exactly 2 again, with nothing left over from the slow phase.
        EXPECT_FLOAT_EQ(crate.gravityScale, 2);
    }
}

TEST(Box2, WithoutABodyTheComponentRemovesItself) {
    FatRoom room(R"({"name": "Bare", "position": [8, 4], "components": [{"type": "Box2"}]},)");
    room.t.Frames(1);
    // Only the component goes. The object stays, or Get would throw.
    EXPECT_EQ(room.Get("Bare").GetComponent<game::Box2>(), nullptr);
}

TEST(Chest, PaysItsGoldOnceAndShowsOpenOnTheNextPlay) {
    FatRoom room(R"({"template": "Chest", "name": "Chest", "position": [5, 0]},)");
    // The chest's status is stored under the scene's build index, so this has to be set before the
    // chest is touched; GetChestStatus(3) reads the same entry.
    room.t.world().sceneBuildIndex = 3;
    // The save store may already hold coins, so the payments are checked against this count and
    // not against fixed totals.
    int before = game::Data::GetCoinCount();
    room.pc->transform().SetPosition({5, 0, 0});
    room.body->WakeUp();
    room.t.FixedSteps(3);
    EXPECT_EQ(game::Data::GetCoinCount(), before + 50);
    EXPECT_TRUE(game::Data::GetChestStatus(3));
    room.t.Frames(1);
    EXPECT_EQ(testing_support::FlyingCoinText(), "50") << "the HUD's coin label flies with the prize";
    room.t.Seconds(0.6f);
    // The prize is the last child of the chest, so the order of the template's children matters to
    // this test.
    engine::Object* prize = room.Get("Chest").transform().children().back();
    EXPECT_TRUE(prize->activeSelf()) << "the opening lid lets the prize out";

    // the next play: the same save store, a fresh chest
    room.t.AddScene(R"({"objects": [{"template": "Chest", "name": "Again", "position": [12, 0]}]})");
    room.t.Frames(2);
    // The character has not come near this chest yet, so its open state can only come from the
    // saved status.
    EXPECT_TRUE(room.Get("Again").GetComponent<game::Chest>()->used);
    EXPECT_TRUE(room.Get("Again").GetComponent<engine::Animator>()->GetCurrentState().IsName("Opened"));
    room.pc->transform().SetPosition({12, 0, 0});
    room.body->WakeUp();
    room.t.FixedSteps(3);
    // Still the total after the first chest: a second payment would make it before + 100.
    EXPECT_EQ(game::Data::GetCoinCount(), before + 50) << "no gold the second time";
    EXPECT_FALSE(room.Get("Again").transform().children().back()->activeSelf()) << "nor its prize";
}
