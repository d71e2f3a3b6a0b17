// Switches and what they use: the button's press sequence, who presses it, where each switch finds
// its target's Usable, the pressure plate's occupancy, button sets in and out of order, torches and
// the darkness, the camera peek with the input held, and level data without targets.
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/checkpoints/Checkpoint.h"
#include "game/mechanisms/ElevatorMover.h"
#include "game/mechanisms/GameButton.h"
#include "game/mechanisms/GameButtonToggle.h"
#include "game/mechanisms/MultiButton.h"
#include "game/mechanisms/MultiButtonUse.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/mechanisms/Torch.h"
#include "game/mechanisms/TorchLever.h"
#include "game/mechanisms/Ventil.h"
#include "game/player/PlayerCollisions.h"
#include "game/player/PlayerInput.h"
#include "game/player/Usable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The names of the probes in the order they were used, on the room's object "Ledger".
struct UseLedger : engine::Component {
    // Filled by UsableProbe::Use, so the order across several targets can be checked, which counts
    // per probe can't show.
    std::vector<std::string> used;
};
// Registers the type under the name that the scene JSON uses for it.
BRIMBLE_COMPONENT_NAMED(UseLedger, "SwitchTestLedger");

// A target that counts what switches do to it.
struct UsableProbe : engine::Behaviour, game::Usable {
    int uses = 0, unuses = 0;
    // Name of the object passed to the latest Use or UnUse; it stays empty until one of them is
    // called.
    std::string caller;
    bool Use(engine::Object& c) override {
        ++uses;
        caller = c.name;
        // The ledger is looked up at each use and skipped if the scene has none. Only Use is
        // recorded there; UnUse just counts.
        if (engine::Object* ledger = world().Find("Ledger"))
            ledger->GetComponent<UseLedger>()->used.push_back(name());
        return true;
    }
    bool UnUse(engine::Object& c) override {
        ++unuses;
        caller = c.name;
        return true;
    }
    static void Describe(engine::Fields<UsableProbe>& f) { f.Public("uses", &UsableProbe::uses); }
};
BRIMBLE_COMPONENT_NAMED(UsableProbe, "SwitchTestUsable");

// JSON for a probe at (x, 3), ending in a comma so it can be chained with others. Its id equals
// its name, which lets a switch refer to it as "@Door". `extra` lands inside the components array
// right after the probe, so it must begin with a comma.
std::string Probe(const std::string& name, float x, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 3], "components": [{"type": "SwitchTestUsable"})" + extra + "]},";
}

// Ground with its top at y = 0, the main camera following the character at the origin, and `extra`
// objects (each followed by a comma).
struct SwitchRoom {
    testing_support::TestWorld t;
    engine::Object* player = nullptr;

    // `extra` goes in front of the room's own objects, which is why each of its objects needs the
    // trailing comma; the player comes last without one. The fixed steps run before the
    // constructor returns, so tests start from a scene that has already been simulated a little.
    explicit SwitchRoom(const std::string& extra) {
        t.AddScene(R"({"objects": [)" + extra +
                   R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
                          {"type": "Camera"}, {"type": "FollowTarget"}]},
                      {"name": "Ground", "layer": 10, "position": [0, -0.5], "components": [
                          {"type": "BoxCollider", "fields": {"size": [80, 1]}}]},
                      {"name": "Ledger", "components": [{"type": "SwitchTestLedger"}]},
                      {"template": "Player"}]})");
        player = t.world().Find("Player");
        EXPECT_NE(player, nullptr);
        t.FixedSteps(5);
    }
    // By name or path; a path finds inactive children too (a switch's hidden picture).
    engine::Object& Get(const std::string& name) {
        // "Button/up" finds the root "Button" and then its child "up" through the transform.
        // Without a slash, find() gives npos and substr(0, npos) is the whole name, so a plain
        // name takes the same path.
        size_t slash = name.find('/');
        engine::Object* o = t.world().Find(name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->transform().Find(name.substr(slash + 1));
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The named object must carry a T, since the pointer is dereferenced directly.
    template <class T> T& Component(const std::string& name) { return *Get(name).GetComponent<T>(); }
    UsableProbe& ProbeOf(const std::string& name) { return Component<UsableProbe>(name); }
    engine::Collider& ColliderOf(const std::string& name) { return Component<engine::Collider>(name); }
    game::PlayerCollisions& collisions() { return *player->GetComponent<game::PlayerCollisions>(); }
    bool inputHeld() { return player->GetComponent<game::PlayerInput>()->IsInputDisabled(); }
    // Counts exact clip names in the sounds the test world has recorded. A sound started with no
    // frame run afterwards is not counted here, so the plate's test looks at the audio channels
    // instead.
    size_t Played(const std::string& clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
};

// `fields` is the inside of the GameButton's field object, without its braces. The override key
// "." addresses the template's root object, and the result ends in a comma like Probe's.
std::string ButtonAt(float x, const std::string& fields) {
    return R"({"template": "GameButton", "name": "Button", "position": [)" + std::to_string(x) +
           R"(, 0], "overrides": {".": {"fields": {"GameButton": {)" + fields + "}}}}},";
}

} // namespace

TEST(GameButton, ActsOncePerSequenceAndAOneShotButtonOnceForGood) {
    struct Case {
        const char* name;
        float timeDelay;
        bool useOnce;
        // Must be in ascending order, because the loop waits for the difference between one touch
        // and the next.
        std::vector<float> touchAt; // seconds from the first touch
        int uses;
        int presses; // accepted touches: each flips the state and clicks
    };
    // With no delay the sequence is still running at 0.1 s and over by 0.4 s, so the second touch
    // is refused in the first row and accepted in the second. With a delay of 1 the same holds for
    // 0.5 and 1.5. A one-shot button refuses the later touches too, so three touches still give
    // one use.
    const Case cases[] = {
        {"a second touch within the sequence", 0, false, {0, 0.1f}, 1, 1},
        {"a touch after the sequence", 0, false, {0, 0.4f}, 2, 2},
        {"delayed, touched again while waiting", 1, false, {0, 0.5f}, 1, 1},
        {"delayed, touched again after", 1, false, {0, 1.5f}, 2, 2},
        {"one-shot, touched again while waiting", 1, true, {0, 0.5f}, 1, 1},
        {"one-shot, touched again after", 1, true, {0, 1.5f, 3}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // std::to_string writes the delay as "1.000000", which is a valid JSON number.
        SwitchRoom room(ButtonAt(5, R"("usableObject": "@Door", "timeDelay": )" +
                                        std::to_string(c.timeDelay) + R"(, "useOnce": )" +
                                        (c.useOnce ? "true" : "false")) +
                        Probe("Door", 8));
        auto& button = room.Component<game::GameButton>("Button");
        engine::Collider& body = *room.player->GetComponent<engine::Collider>();
        float now = 0;
        for (float at : c.touchAt) {
            // For touches at 0, 1.5 and 3 this waits 0, 1.5 and 1.5 seconds.
            room.t.Seconds(at - now);
            now = at;
            // Only for a repeated touch inside the delay, such as 0.5 of 1. Checked before the
            // touch is sent, so it shows that the target hasn't been used yet and that
            // `alreadyUsed` is not what turns the touch away.
            if (c.timeDelay > 0 && at > 0 && at < c.timeDelay) {
                EXPECT_EQ(room.ProbeOf("Door").uses, 0) << "used before the delay ran out";
                EXPECT_TRUE(button.working());
                EXPECT_FALSE(button.alreadyUsed) << "a second touch is refused by the running sequence";
            }
            // Called by hand: the button is at x = 5 and the player at the origin, so the physics
            // adds no touches of its own.
            button.OnTriggerEnter(body);
        }
        // Longer than the longest delay of 1 s, so a sequence begun by the last touch has finished
        // before the results are read.
        room.t.Seconds(2);
        EXPECT_EQ(room.ProbeOf("Door").uses, c.uses);
        EXPECT_EQ(room.ProbeOf("Door").caller, "Button");
        // The state starts true and flips with each accepted touch: one press leaves it false, two
        // bring it back to true. The pictures "up" and "down" must agree with it.
        EXPECT_EQ(button.state, c.presses % 2 == 0);
        EXPECT_EQ(room.Get("Button/up").activeSelf(), button.state);
        EXPECT_EQ(room.Get("Button/down").activeSelf(), !button.state);
        EXPECT_EQ(room.Played("sfx/button"), size_t(c.presses));
        EXPECT_EQ(button.alreadyUsed, c.useOnce);
        EXPECT_FALSE(button.working());
    }
}

TEST(GameButton, ThePlayerOrAnEnemyPressesIt) {
    struct Case {
        const char* tag;
        bool buttonOn;
        int uses;
    };
    const Case cases[] = {
        {"Player", true, 1}, {"Enemy", true, 1}, {"Untagged", true, 0}, {"Player", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.buttonOn ? "" : ", button switched off"));
        // The toucher hangs at y = 20 without a rigid body, far from the button, so the single
        // call below is its only contact.
        SwitchRoom room(ButtonAt(5, R"("usableObject": "@Door")") + Probe("Door", 8) +
                        R"({"name": "Toucher", "tag": ")" + c.tag +
                        R"(", "position": [0, 20], "components": [{"type": "BoxCollider"}]},)");
        auto& button = room.Component<game::GameButton>("Button");
        // The handler is called directly afterwards, so a disabled button has to refuse the touch
        // itself and can't rely on the engine to hold the event back.
        button.SetEnabled(c.buttonOn);
        button.OnTriggerEnter(room.ColliderOf("Toucher"));
        room.t.Seconds(0.5f);
        EXPECT_EQ(room.ProbeOf("Door").uses, c.uses);
    }
}

TEST(GameButton, AnEnemyFallingOnItPressesItThroughThePhysics) {
    // The walker starts 1.5 above the ground, right over the button at x = 5, and gravity brings
    // it down. No handler is called by hand here, so this also covers the layers and the trigger
    // set-up that the direct calls bypass.
    SwitchRoom room(ButtonAt(5, R"("usableObject": "@Door")") + Probe("Door", 8) +
                    R"({"name": "Walker", "tag": "Enemy", "layer": 9, "position": [5, 1.5], "components": [
                          {"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [0.5, 0.5]}}]},)");
    // Fixed steps for the fall, then frames for the button's sequence to reach its target. One use
    // and a state of false mean exactly one press, even though the walker stays on the spot.
    room.t.FixedSteps(60);
    room.t.Frames(20);
    EXPECT_EQ(room.ProbeOf("Door").uses, 1);
    EXPECT_FALSE(room.Component<game::GameButton>("Button").state);
}

TEST(SwitchTargets, WhereEachSwitchFindsTheUsable) {
    using game::TargetLookup;
    // The target "Board" sits under the root "Lift" after a sibling "Earlier", with a child "Inner".
    struct Case {
        const char* name;
        std::vector<std::string> holders; // objects carrying a Usable
        // The three expectations are the holder's name for each way of searching, all starting
        // from the same target "Board".
        const char* targetThenRoot;       // the holder found, "" for none (GameButton)
        const char* root;                 // Ventil, TorchLever
        const char* targetAndChildren;    // GameButtonToggle, and a set on its own object
    };
    // The row with two holders tells the searches apart. TargetThenRoot tries the target first and
    // finds "Board"; Root searches from "Lift" and meets "Earlier" first; TargetAndChildren never
    // leaves "Board". The rows for the root and the sibling show the last one finding nothing
    // outside the target's own branch.
    const Case cases[] = {
        {"on the target", {"Board"}, "Board", "Board", "Board"},
        {"on a child of the target", {"Inner"}, "Inner", "Inner", "Inner"},
        {"on the root", {"Lift"}, "Lift", "Lift", ""},
        {"on a sibling", {"Earlier"}, "Earlier", "Earlier", ""},
        {"on the target and an earlier sibling", {"Earlier", "Board"}, "Board", "Earlier", "Board"},
        {"nowhere", {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes one object's JSON with its children already written out, and adds a probe only if
        // the case lists the name among its holders. Nested calls build the tree from the inside
        // out.
        auto object = [&](const std::string& name, const std::string& children) {
            bool holds = std::find(c.holders.begin(), c.holders.end(), name) != c.holders.end();
            return R"({"name": ")" + name + R"(", "components": [)" +
                   (holds ? R"({"type": "SwitchTestUsable"})" : "") + R"(], "children": [)" + children + "]}";
        };
        // "Earlier" has to come before "Board" among the children, or the search from the root
        // would not meet it first.
        SwitchRoom room(object("Lift", object("Earlier", "") + "," + object("Board", object("Inner", ""))) +
                        ",");
        engine::Object& board = room.Get("Lift/Board");
        auto holder = [&](TargetLookup lookup) -> std::string {
            game::Usable* u = game::FindUsable(board, lookup);
            // The cast goes from the Usable interface to the concrete probe to reach its object's
            // name. It holds because probes are the only usables in this tree.
            return u ? dynamic_cast<UsableProbe*>(u)->gameObject().name : "";
        };
        EXPECT_EQ(holder(TargetLookup::TargetThenRoot), c.targetThenRoot);
        EXPECT_EQ(holder(TargetLookup::Root), c.root);
        EXPECT_EQ(holder(TargetLookup::TargetAndChildren), c.targetAndChildren);
    }
}

TEST(GameButton, UsesEveryTargetInOrderAndClearsTheElevatorsOneWay) {
    // The list mixes an empty entry, a probe, an object with nothing usable and a real elevator.
    // The button must get past the null and "Bare" to reach "Lift" at the end.
    SwitchRoom room(
        ButtonAt(
            5,
            R"("usableObject": "@A", "objectsArray": [null, "@B", "@Bare", "@Lift"], "clearOneWay": true)") +
        Probe("A", 8) + Probe("B", 9) + R"({"name": "Bare", "id": "Bare", "position": [10, 3]},)" +
        R"({"template": "ElevatorMover", "name": "Lift", "id": "Lift", "position": [12, 1],
            "overrides": {".": {"fields": {"ElevatorMover": {"min": 1, "max": 4, "oneWay": true}}}}},)");
    room.Component<game::GameButton>("Button").OnTriggerEnter(*room.player->GetComponent<engine::Collider>());
    room.t.Seconds(0.5f);
    EXPECT_EQ(room.ProbeOf("A").uses, 1);
    EXPECT_EQ(room.ProbeOf("B").uses, 1);
    // The single target comes before the array. The elevator is missing from the ledger because
    // only probes write to it; its own flags are checked below.
    EXPECT_EQ(room.Component<UseLedger>("Ledger").used, (std::vector<std::string>{"A", "B"}));
    auto& lift = room.Component<game::ElevatorMover>("Lift");
    EXPECT_TRUE(lift.activated);
    // The level sets `oneWay` to true, so false here comes from the button's `clearOneWay`.
    EXPECT_FALSE(lift.oneWay);
    EXPECT_EQ(room.t.log().Count("has nothing usable"), 1) << "the target without a Usable is named once";
    EXPECT_TRUE(room.t.log().Contains("target \"Bare\""));
}

TEST(Switches, LevelDataWithoutTargetsIsReportedOnceAndLeftInert) {
    // Four switches are placed with no target fields at all, and the set gets an empty button
    // list. The template's "Button1" still exists under "LoneSet", so it can be used further down
    // although the set doesn't list it.
    SwitchRoom room(std::string(R"({"template": "GameButton", "name": "LoneButton", "position": [3, 0]},)") +
                    R"({"template": "GameButtonToggle", "name": "LonePlate", "position": [5, 0]},)" +
                    R"({"template": "TorchLever", "name": "LoneLever", "position": [7, 0]},)" +
                    R"({"template": "Ventil", "name": "LoneTap", "position": [9, 0]},)" +
                    R"({"template": "MultiButtonUse", "name": "LoneSet", "position": [12, 0],
                        "overrides": {".": {"fields": {"MultiButtonUse": {"buttons": []}}}}},)");
    // Counted before any switch is worked, so the report has to come from loading and starting the
    // level, not from the first use.
    for (const char* name : {"LoneButton", "LonePlate", "LoneLever", "LoneTap", "LoneSet"})
        EXPECT_EQ(room.t.log().Count("object \"" + std::string(name) + "\""), 1) << name;
    engine::Collider& body = *room.player->GetComponent<engine::Collider>();
    // Each switch is worked once by hand; none of these calls may change a state or play a sound.
    room.Component<game::GameButton>("LoneButton").OnTriggerEnter(body);
    room.Component<game::GameButtonToggle>("LonePlate").OnTriggerEnter(body);
    room.Component<game::TorchLever>("LoneLever").UseObject(*room.player);
    room.Component<game::Ventil>("LoneTap").UseObject(*room.player);
    room.Component<game::MultiButton>("LoneSet/Button1").UseObject(*room.player);
    room.t.Seconds(0.5f);
    // The expected values are the states the switches start with: true for the button and the tap,
    // false for the plate.
    EXPECT_TRUE(room.Component<game::GameButton>("LoneButton").state) << "an inert button does not flip";
    EXPECT_FALSE(room.Component<game::GameButtonToggle>("LonePlate").state);
    EXPECT_TRUE(room.Component<game::Ventil>("LoneTap").state);
    EXPECT_TRUE(room.Component<game::MultiButtonUse>("LoneSet").pressed().empty());
    EXPECT_EQ(room.Played("sfx/button") + room.Played("sfx/lever"), 0u);
}

TEST(GameButtonToggle, TwoBoxesPressOnceAndReleaseOnceAndASensorNeverPresses) {
    // "BoxA" carries two colliders on separate children, so one object can enter and leave in two
    // parts. The boxes hang at y = 20, away from the plate, and reach it only through the calls
    // below.
    SwitchRoom room(std::string(R"({"template": "GameButtonToggle", "name": "Plate", "position": [5, 0],
                                    "overrides": {".": {"fields": {"GameButtonToggle": {"usableObject": "@Door"}}}}},)") +
                    Probe("Door", 8) +
                    R"({"name": "BoxA", "position": [0, 20], "children": [
                          {"name": "left", "components": [{"type": "BoxCollider"}]},
                          {"name": "right", "components": [{"type": "BoxCollider"}]}]},
                        {"name": "BoxB", "position": [2, 20], "components": [{"type": "BoxCollider"}]},
                        {"name": "Sensor", "position": [4, 20], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},)");
    auto& plate = room.Component<game::GameButtonToggle>("Plate");
    auto& door = room.ProbeOf("Door");
    struct Step {
        const char* collider;
        // Running totals after the step, not changes made by it.
        bool enters;
        int uses, unuses;
        bool pressed;
    };
    // The plate presses when the first solid collider enters and releases when the last one
    // leaves. After "BoxA/left" goes, "BoxA/right" and "BoxB" still hold it; after both parts of
    // "BoxA" have gone, "BoxB" does. Only the eighth step empties it and raises `unuses` to 1. The
    // sensor, being a trigger, changes nothing at the start, in the middle or on the empty plate
    // at the end.
    const Step steps[] = {
        {"Sensor", true, 0, 0, false}, {"BoxA/left", true, 1, 0, true},  {"BoxA/right", true, 1, 0, true},
        {"BoxB", true, 1, 0, true},    {"BoxA/left", false, 1, 0, true}, {"BoxA/right", false, 1, 0, true},
        {"Sensor", false, 1, 0, true}, {"BoxB", false, 1, 1, false},     {"Sensor", true, 1, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.enters ? "enters: " : "leaves: ") + s.collider);
        if (s.enters)
            plate.OnTriggerEnter(room.ColliderOf(s.collider));
        else
            plate.OnTriggerExit(room.ColliderOf(s.collider));
        // Read straight after the call with no frame in between, so pressing and releasing must
        // take effect at once.
        EXPECT_EQ(door.uses, s.uses);
        EXPECT_EQ(door.unuses, s.unuses);
        EXPECT_EQ(plate.state, s.pressed);
        EXPECT_EQ(room.Get("Plate/down").activeSelf(), s.pressed);
    }
    EXPECT_EQ(door.caller, "Plate");
    // played between frames, so counted on the sound player's channels
    std::vector<engine::AudioSource*> channels;
    room.t.world().FindObjectsOfType(channels);
    EXPECT_EQ(std::count_if(channels.begin(), channels.end(),
                            [](const engine::AudioSource* a) { return a->clip.name == "sfx/button"; }),
              1)
        << "a click on pressing only";
}

TEST(MultiButtonUse, ASetActsOnceWhenRightAndLightsItsButtonsAgainWhenWrong) {
    struct Case {
        const char* name;
        bool checkOrder, turnDarkOn;
        std::vector<int> presses;
        int uses;
        std::vector<bool> outAfter; // buttons 1 to 3 showing "Out" at the end
    };
    // With {1, 3, 2} the set is complete but in the wrong order: the order check lights all three
    // again, and without the check it counts as solved. In {1, 1, 2, 3} the second press of 1 is
    // ignored, or the order would be broken. After a wrong {2, 1, 3} the set must start from
    // nothing, so that the next 1, 2, 3 solves it. Once solved, three more presses bring no second
    // use.
    const Case cases[] = {
        {"in order", true, true, {1, 2, 3}, 1, {true, true, true}},
        {"out of order", true, true, {1, 3, 2}, 0, {false, false, false}},
        {"out of order without the order check", false, false, {1, 3, 2}, 1, {true, true, true}},
        {"a button pressed twice counts once", true, true, {1, 1, 2, 3}, 1, {true, true, true}},
        {"a button pressed twice, then all lit again", true, true, {1, 1, 3, 2}, 0, {false, false, false}},
        {"pressed again once solved", true, false, {1, 2, 3, 1, 2, 3}, 1, {true, true, true}},
        {"wrong, then right", true, false, {2, 1, 3, 1, 2, 3}, 1, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The override adds a child "Gate" with a probe and names no target field, so the set has
        // to find its usable among its own children.
        SwitchRoom room(
            std::string(R"({"template": "MultiButtonUse", "name": "Set", "position": [5, 0],
                          "overrides": {".": {"fields": {"MultiButtonUse": {"checkOrder": )") +
            (c.checkOrder ? "true" : "false") + R"(, "turnDarkOn": )" + (c.turnDarkOn ? "true" : "false") +
            R"(}}, "children": [{"name": "Gate", "components": [{"type": "SwitchTestUsable"}]}]}}},)");
        for (int b : c.presses) {
            room.Component<game::MultiButton>("Set/Button" + std::to_string(b)).UseObject(*room.player);
            // Lets one press play out before the next; the second after the loop gives the
            // animators time to reach the state that is compared below.
            room.t.Seconds(0.3f);
        }
        room.t.Seconds(1);
        EXPECT_EQ(room.Component<UsableProbe>("Set/Gate").uses, c.uses);
        // Without a use the caller would still be empty. With one, it must be the set itself
        // rather than the button pressed last.
        if (c.uses) {
            EXPECT_EQ(room.Component<UsableProbe>("Set/Gate").caller, "Set");
        }
        // Darkness comes only when the set is both solved and told to bring it: 1 for the first
        // row, 0 for the second, which asks for darkness but fails the order.
        EXPECT_FLOAT_EQ(room.collisions().darkness(), c.turnDarkOn && c.uses ? 1.0f : 0.0f);
        // Buttons are numbered from 1 in the template, while `outAfter` is indexed from 0.
        for (int b = 1; b <= 3; ++b)
            EXPECT_EQ(room.Component<engine::Animator>("Set/Button" + std::to_string(b))
                          .GetCurrentState()
                          .IsName("Out"),
                      c.outAfter[size_t(b - 1)])
                << "button " << b;
    }
}

TEST(Torch, UseLightsAndPutsOutAndALightBringerWaitsForItsAnimation) {
    using game::TorchState;
    struct Case {
        const char* name;
        TorchState state;
        bool lightBringer;
        // Each wait runs before its use, so the first one decides how far the torch's starting
        // animation has got.
        std::vector<float> useAfter; // seconds waited before each use
        TorchState stateAfter;
        const char* shownAfter;
        float darknessAfter; // the room starts dark for a light-bringer, light otherwise
    };
    // The light-bringer rows depend on timing. A use after 0.1 s comes while the torch is still
    // going out and is ignored, so darkness stays at 1; after 1 s it is accepted and darkness
    // drops to 0. With {1, 1} the second use puts the torch out and the darkness returns. One
    // placed burning keeps its state of On through the use, while its animator shows "Ugasen" and
    // the darkness stays.
    const Case cases[] = {
        {"a burning torch is put out", TorchState::On, false, {0.1f}, TorchState::Off, "Ugasen", 0},
        {"a torch placed out is lit", TorchState::Off, false, {1}, TorchState::On, "Gori", 0},
        {"used twice", TorchState::On, false, {0.1f, 0.1f}, TorchState::On, "Gori", 0},
        {"a light-bringer lit lifts the darkness", TorchState::Off, true, {1}, TorchState::On, "Gori", 0},
        {"a light-bringer used while going out", TorchState::Off, true, {0.1f}, TorchState::Off, "Ugasen", 1},
        {"a light-bringer lit, then put out", TorchState::Off, true, {1, 1}, TorchState::Off, "Ugasen", 1},
        {"a light-bringer placed burning ignores use",
         TorchState::On,
         true,
         {1},
         TorchState::On,
         "Ugasen",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state goes into the JSON as the enum's number, so the rows follow TorchState if its
        // values are changed.
        SwitchRoom room(std::string(R"({"template": "Torch", "name": "Torch", "position": [5, 0],
                          "overrides": {".": {"fields": {"Torch": {"state": )") +
                        std::to_string(int(c.state)) + R"(, "isLightBringer": )" +
                        (c.lightBringer ? "true" : "false") + "}}}}},");
        // Must come before the first use: lighting the torch can only be seen to lift a darkness
        // that is already there.
        if (c.lightBringer) room.collisions().PerpetualDarkness();
        auto& torch = room.Component<game::Torch>("Torch");
        for (float wait : c.useAfter) {
            room.t.Seconds(wait);
            torch.UseObject(*room.player);
        }
        // Gives the last use time to finish its animation and its change of darkness before both
        // are compared.
        room.t.Seconds(1.5f);
        EXPECT_EQ(torch.state, c.stateAfter);
        EXPECT_TRUE(room.Component<engine::Animator>("Torch").GetCurrentState().IsName(c.shownAfter));
        EXPECT_FLOAT_EQ(room.collisions().darkness(), c.darknessAfter);
    }
}

TEST(Switches, APeekHoldsTheInputWhileTheCameraShowsTheTarget) {
    struct Case {
        const char* name;
        const char* type;    // the switch's template
        const char* targets; // its target fields
        bool removeTarget;   // the target is gone before the use
        // NAN can't be found with ==, as it is unequal even to itself, so the test asks
        // std::isnan.
        float peekX;         // where the camera rests; NAN for no peek
    };
    // The door is at x = 14 and the spot at x = 20, so the resting place tells which target was
    // chosen: 20 when a peek target is given, 14 when the button falls back to its usable object.
    // The lever must skip the null entry to arrive at 14.
    const Case cases[] = {
        {"a button peeks at its peek target", "GameButton",
         R"("usableObject": "@Door", "peekTarget": "@Spot")", false, 20},
        {"a button falls back to its target", "GameButton", R"("usableObject": "@Door")", false, 14},
        {"a lever peeks at its first listed target", "TorchLever", R"("objectsArray": [null, "@Door"])",
         false, 14},
        {"a tap with its target gone", "Ventil", R"("usableObject": "@Door")", true, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchRoom room(std::string(R"({"template": ")") + c.type +
                        R"(", "name": "Switch", "position": [2, 0],
                          "overrides": {".": {"fields": {")" +
                        c.type + R"(": {"peek": true, )" + c.targets + "}}}}}," + Probe("Door", 14) +
                        R"({"name": "Spot", "id": "Spot", "position": [20, 5]},)");
        // Destroyed after the level has loaded with its reference to the door in place. The two
        // frames below let the removal take effect before the switch is used.
        if (c.removeTarget) room.t.world().Destroy(room.Get("Door"));
        room.t.Frames(2);
        engine::Object& sw = room.Get("Switch");
        // The button is worked by a touch, while the lever and the tap are UseWithJump components
        // worked through UseObject.
        if (auto* button = sw.GetComponent<game::GameButton>())
            button->OnTriggerEnter(*room.player->GetComponent<engine::Collider>());
        else
            sw.GetComponent<game::UseWithJump>()->UseObject(*room.player);
        engine::Object& camera = room.Get("Main Camera");
        if (std::isnan(c.peekX)) {
            // Checked on each of the 30 frames, because input held for just a moment would not
            // show in a single look at the end.
            for (int frame = 0; frame < 30; ++frame) {
                EXPECT_FALSE(room.inputHeld()) << "frame " << frame;
                room.t.Frames(1);
            }
            EXPECT_LT(std::abs(camera.transform().position().x), 1);
            continue;
        }
        // By 1.2 s the camera must be resting on the target, within 0.01, with the input still
        // held. Two seconds later the peek must be over, the input free and the camera near x = 0,
        // where the player stands.
        room.t.Seconds(1.2f);
        EXPECT_TRUE(room.inputHeld());
        EXPECT_NEAR(camera.transform().position().x, c.peekX, 0.01f);
        room.t.Seconds(2);
        EXPECT_FALSE(room.inputHeld());
        EXPECT_LT(std::abs(camera.transform().position().x), 1) << "the camera is back on the character";
    }
}

TEST(GameButton, ACheckpointBringsBackItsStateAndItsUse) {
    SwitchRoom room(ButtonAt(5, R"("usableObject": "@Door", "useOnce": true)") + Probe("Door", 8) +
                    R"({"template": "Checkpoint", "name": "Stove", "position": [-3, 0]},)");
    auto& checkpoint = room.Component<game::Checkpoint>("Stove");
    // Saved before the press, so the checkpoint holds the button as up and unused. If saving fails
    // the rest has no meaning, hence the ASSERT.
    ASSERT_TRUE(checkpoint.SavePosition());
    auto& button = room.Component<game::GameButton>("Button");
    engine::Collider& body = *room.player->GetComponent<engine::Collider>();
    button.OnTriggerEnter(body);
    room.t.Seconds(0.5f);
    // Makes sure the press really changed both values; otherwise the restored ones below would
    // match without anything having been restored.
    ASSERT_TRUE(button.alreadyUsed);
    ASSERT_FALSE(button.state);

    ASSERT_TRUE(checkpoint.LoadPosition());
    // The frames give the pictures time to follow the loaded state.
    room.t.Frames(2);
    EXPECT_TRUE(button.state);
    EXPECT_FALSE(button.alreadyUsed);
    EXPECT_TRUE(room.Get("Button/up").activeSelf()) << "the picture follows the restored state";
    EXPECT_FALSE(room.Get("Button/down").activeSelf());
    button.OnTriggerEnter(body);
    room.t.Seconds(0.5f);
    // One use before loading and one after. The probe's own count is not rolled back by the
    // checkpoint, so the total is 2 and not 1.
    EXPECT_EQ(room.ProbeOf("Door").uses, 2) << "the restored one-shot button works once more";
}
