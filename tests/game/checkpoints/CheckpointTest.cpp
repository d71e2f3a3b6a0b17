// Checkpoints: lighting once, the one lit last, what a snapshot takes and leaves, what a restore
// brings back (pick-ups, removed objects, the character's state) and that a snapshot restores the
// same scene every time.
#include "game/checkpoints/Checkpoint.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/PlayerInventory.h"
#include "game/player/HealthTargets.h"
#include "game/player/PlayerCharacter.h"
#include "game/progress/ScoreKeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using game::Checkpoint;

namespace {

// Writes a JSON position with six decimals: At(5, 0.6f) gives "[5.000000, 0.600000]".
std::string At(float x, float y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// Builds one scene entry from a template. The overrides, if given, are a JSON object of component
// fields applied to the template's root, the "." key. The entry ends in a comma so that calls can
// be chained, which means something without a comma has to follow the last one.
std::string Placed(const char* templ, const char* name, float x, float y, const std::string& overrides = "") {
    return std::string(R"({"template": ")") + templ + R"(", "name": ")" + name + R"(", "position": )" +
           At(x, y) + (overrides.empty() ? "" : R"(, "overrides": {".": {"fields": )" + overrides + "}}") +
           "},";
}

// Builds a body with a small box and no gravity, so it stays at its height until a test moves it.
// The extra text goes inside the component array and must bring its own leading comma. The entry
// ends in a comma, as in Placed.
std::string Crate(const char* name, float x, float y, const std::string& extra = "") {
    return std::string(R"({"name": ")") + name + R"(", "position": )" + At(x, y) +
           R"(, "components": [{"type": "Rigidbody", "fields": {"gravityScale": 0}},
              {"type": "BoxCollider", "fields": {"size": [0.5, 0.5]}})" +
           extra + "]},";
}

// A flat room with its ground top at y = 0: two checkpoints, a carrot, an ingredient, a muffin, a
// soup and an apple between and after them, a floating crate, a crate far out at x = 995, scenery
// that ignores checkpoints, a tile map, and the character at the origin.
struct CheckpointRoom {
    testing_support::TestWorld t;
    engine::Object* player = nullptr;
    game::PlayerCharacter* pc = nullptr;
    game::ScoreKeeping* score = nullptr;
    game::PlayerInventory* carried = nullptr;

    CheckpointRoom() {
        // The Player entry closes the list because it has no trailing comma; new Placed or Crate
        // entries belong before it.
        t.AddScene(std::string(R"({"objects": [)") + Placed("Checkpoint", "First", 2, 0) +
                   Placed("Carrot", "Carrot0", 5, 0.6f, R"({"Carrot": {"id": 0}})") +
                   Placed("SecretIngredient", "Ingredient", 6, 0.6f) + Placed("Muffin", "Muffin", 7, 0.6f) +
                   Placed("Soup", "Soup", 8, 0.6f) + Placed("Health", "Apple", 9, 0.6f) +
                   Placed("Checkpoint", "Second", 11, 0) +
                   Placed("Carrot", "Carrot1", 14, 0.6f, R"({"Carrot": {"id": 1}})") + Crate("Crate", 16, 3) +
                   Crate("FarCrate", 995, 3) + Crate("Sign", 18, 3, R"(, {"type": "IgnoreCheckpoint"})") +
                   R"({"name": "Terrain", "position": [-20, 0], "components": [{"type": "Tilemap", "fields": {
                         "palette": [{"tile": "=", "sprite": "level/grass", "solid": true}],
                         "rows": ["============================================================"]}}]},
                      {"template": "Player"}]})");
        // These pointers are kept for the whole test, across restores: the character is put back
        // in place and not made again.
        player = t.world().FindWithTag("Player");
        pc = player->GetComponent<game::PlayerCharacter>();
        score = player->GetComponent<game::ScoreKeeping>();
        carried = player->GetComponent<game::PlayerInventory>();
        t.FixedSteps(10); // the character settles on the ground
    }

    // Passes over inactive objects: a taken carrot still exists but gives null here. Hidden copies
    // are inactive as well, so they don't get in the way of a search by name.
    engine::Object* Find(const char* name) { return t.world().Find(name); }
    // Get and Body dereference without a check, so the named object must be active and carry the
    // component.
    Checkpoint& Get(const char* name) { return *Find(name)->GetComponent<Checkpoint>(); }
    engine::Rigidbody& Body(const char* name) { return *Find(name)->GetComponent<engine::Rigidbody>(); }

    // The character walks into an object: it is put there and the contacts of two steps run.
    void Touch(const char* name) {
        engine::Vec3 p = Find(name)->transform().position();
        // Takes only the x of the target and keeps the character at ground height. Pick-ups at y =
        // 0.6 are within reach of it, while for a crate at y = 3 this just places the character
        // below.
        player->transform().SetPosition({p.x, 0, 0});
        player->GetComponent<engine::Rigidbody>()->WakeUp(); // a resting body meets nothing new
        t.FixedSteps(2);
    }
    // Lights a checkpoint from inside it, as the matches do.
    bool Light(const char* name) {
        Touch(name);
        // Passes on the answer of SavePosition, which is false for a checkpoint that is already
        // lit.
        return Get(name).SavePosition();
    }
    bool HiddenCopyOf(const Checkpoint& c, const engine::Object& o) const {
        // Compares by identity, not by name: an object made again counts only if its pair now
        // points to the new one.
        return std::any_of(c.clones.begin(), c.clones.end(),
                           [&](const game::ObjectPair& p) { return p.original.get() == &o; });
    }
};

// What a restore must bring back the same every time: the objects by name, where they are and
// whether they are active, and what the character counts. (Not the number of objects: an ingredient
// made again places its glow again.)
std::string SceneState(CheckpointRoom& room) {
    // The result is one line of text, so two states can be compared as a whole and a failure
    // prints both.
    std::string out;
    for (const char* name : {"Carrot0", "Ingredient", "Muffin", "Soup", "Apple", "Carrot1", "Crate"}) {
        engine::Object* o = room.Find(name);
        out += std::string(name) + ":";
        if (!o) {
            // An object that Find does not return is written as gone, whether it was destroyed or
            // only switched off.
            out += "gone ";
            continue;
        }
        engine::Vec3 p = o->transform().position();
        out += std::to_string(p.x) + "," + std::to_string(p.y) + (o->activeInHierarchy() ? " " : " off ");
    }
    out += "carrots " + std::to_string(room.score->carrotCount()) + " ingredients " +
           std::to_string(room.score->secretIngredientCount()) + " muffins " +
           std::to_string(room.carried->numMuffins);
    return out;
}

} // namespace

TEST(Checkpoint, LightsOnceAndKeepsItsFirstSnapshot) {
    CheckpointRoom room;
    Checkpoint& first = room.Get("First");
    EXPECT_FALSE(first.HasSavePosition());
    EXPECT_FALSE(first.LoadPosition()) << "nothing to restore before lighting";
    auto* stove = first.GetComponent<engine::Animator>();
    EXPECT_TRUE(stove->GetCurrentState().IsName("Unlit"));
    ASSERT_TRUE(room.Light("First"));
    // The animator needs a frame to go from Unlit to Lit.
    room.t.Frames(1);
    EXPECT_TRUE(stove->GetCurrentState().IsName("Lit"));
    auto* flame = room.Find("First/image")->GetComponent<engine::SpriteRenderer>();
    // rfind with position 0 can match only at the start, so this tests that the sprite name begins
    // with the prefix.
    EXPECT_EQ(flame->sprite.name().rfind("checkpoint/lit_", 0), 0u) << flame->sprite.name();
    EXPECT_TRUE(first.hasSavePosition);
    EXPECT_EQ(std::count(room.t.sounds().begin(), room.t.sounds().end(), "sfx/checkpoint"), 1);
    // The time, the number of copies and the save root are noted now, to be compared after the
    // refused second attempt.
    const float litAt = first.timeSaved;
    const size_t copies = first.clones.size();
    const engine::Object* saveRoot = first.saveRoot.get();
    ASSERT_NE(saveRoot, nullptr);
    EXPECT_EQ(saveRoot->name, "SaveRoot");
    EXPECT_EQ(saveRoot->transform().parent(), nullptr);
    // As many children as pairs: the save root holds the hidden copies and nothing else.
    EXPECT_EQ(size_t(saveRoot->transform().childCount()), copies);
    for (const game::ObjectPair& pair : first.clones) {
        EXPECT_FALSE(pair.clone->activeSelf()) << pair.original->name << ": hidden copies stay inactive";
        EXPECT_EQ(pair.clone->transform().parent(), saveRoot);
        // A copy keeps the place of its original, since an object made again from it has to appear
        // there.
        EXPECT_FLOAT_EQ(pair.clone->transform().position().x, pair.original->transform().position().x);
    }

    // Lets time pass, so that a second save would show as a different timeSaved.
    room.t.Frames(30);
    // Changes the scene after the snapshot: if the second attempt did save, the carrot with id 0
    // could turn up in carrotSS, which must stay empty.
    room.Touch("Carrot0");
    EXPECT_FALSE(room.Get("First").SavePosition()) << "a second match is refused";
    EXPECT_EQ(first.timeSaved, litAt);
    EXPECT_EQ(first.clones.size(), copies);
    EXPECT_EQ(size_t(saveRoot->transform().childCount()), copies);
    EXPECT_EQ(first.carrotSS, std::vector<int>{}) << "the snapshot is the first one";
    EXPECT_EQ(std::count(room.t.sounds().begin(), room.t.sounds().end(), "sfx/checkpoint"), 1);
}

TEST(Checkpoint, TheCheckpointLitLastIsTheOneRestored) {
    struct Case {
        const char* name;
        const char* litFirst;
        const char* litLast;
    };
    // The second case lights the checkpoints against their order in the room, so a choice by
    // position or by scene order would fail it.
    for (const Case c :
         {Case{"in walking order", "First", "Second"}, Case{"walking back", "Second", "First"}}) {
        SCOPED_TRACE(c.name);
        CheckpointRoom room;
        EXPECT_EQ(Checkpoint::GetLatestCheckpoint(room.t.world()), nullptr);
        ASSERT_TRUE(room.Light(c.litFirst));
        // Separates the two saves in time, so that the later one can be told from the earlier.
        room.t.Frames(10);
        ASSERT_TRUE(room.Light(c.litLast));
        Checkpoint* latest = Checkpoint::GetLatestCheckpoint(room.t.world());
        EXPECT_EQ(latest, &room.Get(c.litLast));
        EXPECT_EQ(game::HealthTargets::Of(room.t.world()).latestCheckpoint(), latest)
            << "a death asks the character's health for it";

        // the character dies on its last life and comes back at the later checkpoint
        room.Touch("Crate");
        // With one life left the next death is the last one, which is the case that leads back to
        // the checkpoint.
        room.pc->SetLives(1);
        room.pc->ShouldDie(*room.Find("Crate"));
        room.t.Frames(1);
        // Waits for the character's return, which does not happen at the moment of death.
        room.t.Seconds(2.1f);
        EXPECT_FALSE(room.pc->dead);
        EXPECT_NEAR(room.player->transform().position().x, room.Find(c.litLast)->transform().position().x,
                    0.05);
    }
}

TEST(Checkpoint, LightingHealsFully) {
    CheckpointRoom room;
    room.pc->SetLives(1);
    ASSERT_TRUE(room.Light("First"));
    EXPECT_EQ(room.pc->lives(), room.pc->maxLives);
}

TEST(Checkpoint, PickUpsTakenAfterLightingComeBackAndCountAgain) {
    struct Case {
        const char* name;
        const char* object;
        // Decides what the pick-up does to its object: a removed one has to be made again from the
        // hidden copy, a switched-off one is only switched on again.
        bool removedByPickUp; // else only switched off
    };
    const Case cases[] = {{"a carrot", "Carrot0", false},
                          {"a secret ingredient", "Ingredient", true},
                          {"a muffin", "Muffin", true},
                          {"a soup", "Soup", true},
                          {"an apple", "Apple", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckpointRoom room;
        ASSERT_TRUE(room.Light("First"));
        // Taken after lighting, so it describes the very scene that the snapshot holds.
        const std::string before = SceneState(room);
        // The reference turns null when its object is destroyed, which tells a removed pick-up
        // from one that is switched off. A plain pointer would be left dangling.
        engine::Ref<engine::Object> taken = room.Find(c.object);
        room.Touch(c.object);
        room.t.Seconds(1.1f); // the carrot's and the ingredient's pick-up animation
        EXPECT_NE(SceneState(room), before) << "the pick-up was taken";
        // Holds for both kinds of pick-up; the next line tells them apart.
        EXPECT_EQ(room.Find(c.object), nullptr);
        EXPECT_EQ(taken == nullptr, c.removedByPickUp);

        ASSERT_TRUE(room.Get("First").LoadPosition());
        room.t.Frames(1);
        EXPECT_EQ(SceneState(room), before);
        engine::Object* back = room.Find(c.object);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->activeInHierarchy());
        if (!c.removedByPickUp) {
            EXPECT_EQ(back, taken.get()) << "a switched-off object is restored in place";
        }

        // Taking it a second time shows that the restored object is a working pick-up and not just
        // one that looks right.
        const std::string restored = SceneState(room);
        room.Touch(c.object);
        room.t.Seconds(1.1f);
        EXPECT_NE(SceneState(room), restored) << "it is taken again";
    }
}

TEST(Checkpoint, WhatTheSnapshotLeavesOutKeepsItsState) {
    struct Case {
        const char* name;
        const char* object;
    };
    // Two reasons to be left out, tried one at a time: a place far outside the room, and a
    // component that asks for it.
    for (const Case c :
         {Case{"an object at x = 995", "FarCrate"}, Case{"scenery with IgnoreCheckpoint", "Sign"}}) {
        SCOPED_TRACE(c.name);
        CheckpointRoom room;
        ASSERT_TRUE(room.Light("First"));
        engine::Object& o = *room.Find(c.object);
        EXPECT_FALSE(room.HiddenCopyOf(room.Get("First"), o));
        // Sets the object moving after the snapshot. A restore that wrongly included it would
        // return it to its old x and stop it.
        room.Body(c.object).SetVelocity({1, 0});
        room.t.FixedSteps(10);
        const float moved = o.transform().position().x;
        ASSERT_TRUE(room.Get("First").LoadPosition());
        // Compared exactly, because no physics step runs between the two readings.
        EXPECT_EQ(o.transform().position().x, moved);
        EXPECT_FLOAT_EQ(room.Body(c.object).velocity().x, 1);
    }
    // the terrain is no body nor a mechanism: none of the tile map's squares is offered
    CheckpointRoom room;
    // A fresh room, since the ones above belong to the loop.
    ASSERT_TRUE(room.Light("First"));
    for (const game::ObjectPair& pair : room.Get("First").clones)
        EXPECT_FALSE(pair.original->transform().IsChildOf(*room.Find("Terrain"))) << pair.original->path();
}

TEST(Checkpoint, ARestorePutsTheCharacterAndABodyBackAsTheyWere) {
    CheckpointRoom room;
    // Sets up the state to be saved: one muffin, key 2, and the crate moving upwards at 2. The
    // steps below then change each of these before the restore.
    room.Touch("Muffin");
    room.carried->AddKey(2);
    // Lighting runs two physics steps, in which the crate rises but keeps its x. That is why its
    // x, 16, is the coordinate checked at the end.
    room.Body("Crate").SetVelocity({0, 2});
    ASSERT_TRUE(room.Light("First"));
    const engine::Vec3 litAt = room.player->transform().position();

    room.carried->numMuffins = 0;
    // A count that was 0 when saved has to go back to 0; the restore replaces the values and does
    // not add to them.
    room.carried->numApples = 4;
    room.carried->RemoveAllKeys();
    // Key 5 must be gone afterwards and key 2 back, so the whole set of keys is replaced.
    room.carried->AddKey(5);
    room.pc->SetFat(true);
    room.Find("Crate")->transform().SetPosition({20, 5, 0});
    room.Body("Crate").SetVelocity({-3, 0});
    // Moves the character to x = 14 and lets it meet a carrot that the snapshot does not count.
    room.Touch("Carrot1");

    ASSERT_TRUE(room.Get("First").LoadPosition());
    EXPECT_NEAR(room.player->transform().position().x, litAt.x, 1e-4);
    EXPECT_EQ(room.carried->numMuffins, 1);
    EXPECT_EQ(room.carried->numApples, 0);
    EXPECT_EQ(room.carried->GetAllKeys(), std::vector<int>{2});
    EXPECT_FALSE(room.pc->GetFat());
    EXPECT_EQ(room.score->carrotCount(), 0);
    EXPECT_EQ(room.Find("Crate")->transform().position().x, 16);
    EXPECT_FLOAT_EQ(room.Body("Crate").velocity().y, 2);
    EXPECT_FLOAT_EQ(room.Body("Crate").velocity().x, 0);
}

TEST(Checkpoint, RemovedObjectsAreMadeAgainFromTheirHiddenCopyEachTime) {
    CheckpointRoom room;
    ASSERT_TRUE(room.Light("First"));
    Checkpoint& first = room.Get("First");
    // The second round tests what the first left behind: the checkpoint has to know the new crate
    // as its original and still own a hidden copy.
    for (int restore = 0; restore < 2; ++restore) {
        SCOPED_TRACE(restore);
        // Looked up again in each round, because the crate of the round before has been destroyed.
        engine::Object* crate = room.Find("Crate");
        ASSERT_NE(crate, nullptr);
        room.t.world().Destroy(*crate);
        // Destroy takes effect during the frame, so the crate is gone only after this.
        room.t.Frames(1);
        ASSERT_EQ(room.Find("Crate"), nullptr);
        // Counted after the removal, as the base for the check at the end of the round.
        const int objects = room.t.world().objectCount();
        ASSERT_TRUE(first.LoadPosition());
        engine::Object* made = room.Find("Crate");
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->activeInHierarchy());
        // The new crate stands at the root of the scene, as the first one did, and not under the
        // save root where its copy is kept.
        EXPECT_EQ(made->transform().parent(), nullptr);
        EXPECT_EQ(made->transform().position().x, 16);
        EXPECT_TRUE(room.HiddenCopyOf(first, *made)) << "the new object takes the old one's place";
        // If the restore used up the hidden copy instead of duplicating it, the count would not
        // change: one object would merely have changed its role.
        EXPECT_EQ(room.t.world().objectCount(), objects + 1) << "the hidden copy stays for the next restore";
    }
}

TEST(Checkpoint, RestoringTwiceGivesTheSameScene) {
    CheckpointRoom room;
    // Taken before lighting, so this carrot belongs to the snapshot and must stay taken after each
    // restore.
    room.Touch("Carrot0");
    room.t.Seconds(1.1f);
    ASSERT_TRUE(room.Light("Second"));
    // A copy of the list, so that a later change to the checkpoint's own list shows as a
    // difference.
    const std::vector<int> saved = room.Get("Second").carrotSS;
    ASSERT_EQ(saved, std::vector<int>{0});
    const std::string lit = SceneState(room);

    std::vector<std::string> restored;
    // Both rounds do the same damage: pick-ups taken, a crate moved and a soup destroyed. The
    // second starts from a restored scene, so anything the first restore lost would show.
    for (int round = 0; round < 2; ++round) {
        room.Touch("Carrot1");
        room.Touch("Ingredient");
        room.Touch("Muffin");
        room.Find("Crate")->transform().SetPosition({30, 1, 0});
        room.t.world().Destroy(*room.Find("Soup"));
        room.t.Seconds(1.1f);
        ASSERT_TRUE(room.Get("Second").LoadPosition());
        // If the restore had given the character the checkpoint's list instead of a copy, this 7
        // could end up in the saved data.
        room.score->mainIngredients.push_back(7); // the live list is the character's own
        room.t.Frames(1);
        // Removed again before the state is written down, or the extra entry could distort the
        // carrot count.
        room.score->mainIngredients.pop_back();
        restored.push_back(SceneState(room));
    }
    EXPECT_EQ(restored[0], restored[1]);
    EXPECT_EQ(room.Get("Second").carrotSS, saved) << "the checkpoint's lists are never handed out";
    // The one carrot is Carrot0, taken before lighting; Carrot1, the ingredient and the muffin
    // were taken later and no longer count.
    EXPECT_NE(restored[0].find("carrots 1 ingredients 0 muffins 0"), std::string::npos) << restored[0];
    // Two equal restores could still be equally wrong, so they are also compared with the scene at
    // the time of lighting.
    EXPECT_EQ(restored[0], lit);
}

namespace {

// Records the calls a checkpoint makes to a component with state of its own.
struct OwnState : game::SaveStateExt {
    std::vector<std::string> calls;
    void SaveState() override { calls.push_back("save"); }
    void LoadState() override { calls.push_back("load"); }
};
// Registers the component under this name, so that the scene text below can create it by type.
BRIMBLE_COMPONENT_NAMED(OwnState, "CheckpointTestOwnState");

} // namespace

TEST(Checkpoint, PartsComeWithTheirParentAndOwnStateIsSavedAndLoaded) {
    CheckpointRoom room;
    // The Lift has no body and is of interest only for its own state. The Cabin is a body marked
    // with HasParent below it, and the Orphan carries the same mark at the root, where there is no
    // parent to come with.
    room.t.AddScene(R"({"objects": [{"name": "Lift", "position": [12, 2], "components": [
                          {"type": "CheckpointTestOwnState"}], "children": [
                          {"name": "Cabin", "components": [{"type": "Rigidbody", "fields": {"gravityScale": 0}},
                           {"type": "HasParent"}]}]},
                      {"name": "Orphan", "position": [13, 2], "components": [
                          {"type": "Rigidbody", "fields": {"gravityScale": 0}}, {"type": "HasParent"}]}]})");
    ASSERT_TRUE(room.Light("First"));
    Checkpoint& first = room.Get("First");
    engine::Object& lift = *room.Find("Lift");
    EXPECT_TRUE(room.HiddenCopyOf(first, lift));
    // The Cabin gets no pair of its own, since it belongs to the Lift; a second copy would bring
    // it back twice.
    EXPECT_FALSE(room.HiddenCopyOf(first, *room.Find("Lift/Cabin")));
    // a part without a holder is bad level data: named in the log and left out
    EXPECT_FALSE(room.HiddenCopyOf(first, *room.Find("Orphan")));
    EXPECT_TRUE(room.t.log().Contains("object \"Orphan\" carries HasParent but has no parent object"));
    ASSERT_TRUE(first.LoadPosition());
    ASSERT_TRUE(first.LoadPosition());
    // Lighting saves once and each restore loads once, on the live Lift, which is still the object
    // that was found before the restores.
    EXPECT_EQ(lift.GetComponent<OwnState>()->calls, (std::vector<std::string>{"save", "load", "load"}));
}
