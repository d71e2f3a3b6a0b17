// Collecting carrots and secret ingredients: what a level starts with, the pick-up animation, the
// checks of level data, the counters and the carrot-count file.
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/progress/Carrot.h"
#include "game/progress/CarrotSound.h"
#include "game/progress/CarrotsOnLevel.h"
#include "game/progress/ScoreKeeping.h"
#include "game/progress/SecretIngredient.h"
#include "game/save/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using game::ScoreKeeping;

namespace {

// std::to_string writes six decimals, so At(3, 0.5f) gives "[3.000000, 0.500000]", which reads as
// a JSON array.
std::string At(float x, float y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// The id goes in as an override on the template's root object ("."). An empty name becomes
// "Carrot" plus the id, so CarrotAt(4, 0) can be found as "Carrot4". No comma is added: the caller
// joins the objects.
std::string CarrotAt(int id, float x, float y = 0.5f, const std::string& name = "") {
    return R"({"template": "Carrot", "name": ")" + (name.empty() ? "Carrot" + std::to_string(id) : name) +
           R"(", "position": )" + At(x, y) + R"(, "overrides": {".": {"fields": {"Carrot": {"id": )" +
           std::to_string(id) + "}}}}}";
}

// The overridden field is spelled "ID" here but "id" on a carrot. Unlike CarrotAt, the name has no
// default.
std::string IngredientAt(const std::string& name, int id, float x, float y = 0.5f) {
    return R"({"template": "SecretIngredient", "name": ")" + name + R"(", "position": )" + At(x, y) +
           R"(, "overrides": {".": {"fields": {"SecretIngredient": {"ID": )" + std::to_string(id) + "}}}}}";
}

// Ground with its top at y = 0, the character standing at the origin, and `extra` objects (each
// followed by a comma).
struct PickupRoom {
    testing_support::TestWorld t;
    ScoreKeeping* score = nullptr;

    // `extra` is pasted in just before the Ground object, so it must be empty or end in a comma
    // for the JSON to parse. The ground's box is 1 high and centred at -0.5, which puts its top at
    // 0.
    explicit PickupRoom(const std::string& extra) {
        t.AddScene(R"({"objects": [)" + extra +
                   R"({"name": "Ground", "layer": 10, "position": [0, -0.5], "components": [
                          {"type": "BoxCollider", "fields": {"size": [40, 1]}}]},
                      {"template": "Player"}]})");
        if (engine::Object* player = t.world().Find("Player")) score = player->GetComponent<ScoreKeeping>();
        EXPECT_NE(score, nullptr);
    }
    engine::Object* Find(const char* name) { return t.world().Find(name); }
    // Counts exact clip names in the test world's list of sounds, so the prefix of a clip does not
    // match.
    size_t Played(const std::string& clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
};

// Searches the whole world by sprite name, so a glow is still counted once the ingredient's own
// object is gone.
int Glows(const engine::World& world) {
    std::vector<engine::SpriteRenderer*> sprites;
    world.FindObjectsOfType(sprites);
    return int(std::count_if(sprites.begin(), sprites.end(), [](const engine::SpriteRenderer* s) {
        return s->sprite.name() == "pickups/glow";
    }));
}

// Carrot ids start at 0: Ids(14) holds 0 to 13.
std::vector<int> Ids(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ids[size_t(i)] = i;
    return ids;
}

} // namespace

TEST(Pickups, ALevelStartsWithWhatEarlierPlaysCollected) {
    testing_support::TestWorld t;
    // The saved state has to be in place before the scene loads, because the level reads it as it
    // starts.
    game::Data::SetCarrotStatusBatch(1, Ids(14), true);
    game::Data::SetSecretIngredientStatus(1, 2);
    t.LoadScene("Level01");
    t.Frames(3);
    engine::Object* player = t.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* score = player->GetComponent<ScoreKeeping>();
    EXPECT_EQ(score->maxCarrots, 14);
    EXPECT_EQ(game::Data::GetMaxCarrotsOnLevel(1), 14);
    EXPECT_EQ(score->mainIngredients, Ids(14));
    EXPECT_EQ(score->secretIngredients, std::vector<int>{2});
    std::vector<engine::Object*> left;
    t.world().FindObjectsWithTag("Carrot", left);
    EXPECT_TRUE(left.empty()); // every carrot was collected before: none is visible
    EXPECT_EQ(t.world().Find("SecretIngredient2"), nullptr);
    EXPECT_NE(t.world().Find("SecretIngredient1"), nullptr);
    EXPECT_EQ(Glows(t.world()), 3); // the glow stays where a collected ingredient was
    // the counters of the HUD show the level's state
    engine::Object* carrots = t.world().Find("++++GameUI/Canvas/MobileStuff/Carrots/Count");
    ASSERT_NE(carrots, nullptr);
    EXPECT_EQ(carrots->GetComponent<engine::Text>()->text, "14/14");
    for (int slot : {1, 2, 3}) {
        engine::Object* secret = t.world().Find("++++GameUI/Canvas/MobileStuff/Ingredients/Slot" +
                                                std::to_string(slot) + "/Picture");
        ASSERT_NE(secret, nullptr);
        // One comparison covers both directions: slot 2 must have full alpha, and slots 1 and 3
        // must not.
        EXPECT_EQ(secret->GetComponent<engine::Image>()->color.a == 1, slot == 2)
            << "only ingredient 2 is lit";
    }
}

TEST(Pickups, ACarrotCountsAtOnceFadesAndIsSwitchedOffNotRemoved) {
    struct Case {
        const char* name;
        bool quietSound;
    };
    for (const Case c : {Case{"with its quiet sound", true}, Case{"without a CarrotSound", false}}) {
        SCOPED_TRACE(c.name);
        PickupRoom room(CarrotAt(4, 0) + ",");
        engine::Object* carrot = room.Find("Carrot4");
        // Removed before the first physics step, so the pick-up itself finds no CarrotSound.
        // Counting, fading and switching off must work without it.
        if (!c.quietSound) room.t.world().DestroyImmediate(*carrot->GetComponent<game::CarrotSound>());
        // The carrot lies over the character at x = 0, so two steps are enough for the touch to be
        // reported.
        room.t.FixedSteps(2);
        EXPECT_EQ(room.score->mainIngredients, std::vector<int>{4}); // counted at once
        EXPECT_EQ(room.Played("sfx/carrot"), c.quietSound ? 1u : 0u);
        // touching it again during the animation counts nothing more
        room.score->OnTriggerEnter(*carrot->GetComponent<engine::Collider>());
        EXPECT_EQ(room.score->carrotCount(), 1);
        // Partway through the animation the sprite has grown and started to fade. The bounds are
        // loose, so they do not fix the exact curve.
        room.t.Seconds(0.5f);
        auto* sprite = carrot->GetComponentInChildren<engine::SpriteRenderer>();
        EXPECT_GT(sprite->transform().localScale().x, 1.5f);
        EXPECT_LT(sprite->color.a, 0.9f);
        // 1.1 seconds have now passed in all, and the animation is over. Scale and alpha must be
        // back at 1 by then, since a checkpoint may switch the same object on again and it would
        // otherwise come back large and faded.
        room.t.Seconds(0.6f);
        EXPECT_FALSE(carrot->activeSelf());
        EXPECT_TRUE(room.score->currentlyTweening.empty());
        EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 1);
        EXPECT_FLOAT_EQ(sprite->color.a, 1);
    }
}

// Restoring takes two steps, emptying the collected list and switching the carrot on again. This
// works only because a collected carrot stays in the world, switched off.
TEST(Pickups, ACarrotRestoredByACheckpointCountsAgain) {
    PickupRoom room(CarrotAt(0, 0) + ",");
    engine::Object* carrot = room.Find("Carrot0");
    room.t.FixedSteps(2);
    // Longer than the animation, so the carrot is already switched off when it is restored below.
    room.t.Seconds(1.2f);
    ASSERT_EQ(room.score->carrotCount(), 1);
    // the checkpoint's copy was taken before the pick-up
    room.score->SetMainIgredientsCollected({});
    carrot->SetActive(true);
    room.t.world()
        .FindWithTag("Player")
        ->GetComponent<engine::Rigidbody>()
        ->WakeUp(); // a resting body meets nothing new
    room.t.FixedSteps(2);
    EXPECT_EQ(room.score->mainIngredients, std::vector<int>{0});
}

// Unlike a carrot, a collected ingredient is removed from the world, so Find returns null
// afterwards. It plays the carrot's sound as well as its own.
TEST(Pickups, ASecretIngredientPlaysItsSoundAndGoesButItsGlowStays) {
    PickupRoom room(IngredientAt("Honey", 3, 0) + ",");
    room.t.Frames(1);
    EXPECT_EQ(Glows(room.t.world()), 1);
    room.t.FixedSteps(2);
    EXPECT_EQ(room.score->secretIngredients, std::vector<int>{3});
    EXPECT_EQ(room.Played("sfx/secret"), 1u);
    EXPECT_EQ(room.Played("sfx/carrot"), 1u);
    room.t.Seconds(1.2f);
    EXPECT_EQ(room.Find("Honey"), nullptr);
    EXPECT_EQ(Glows(room.t.world()), 1);
    EXPECT_EQ(room.score->secretIngredientCount(), 1);
}

// IDs outside 1 to 3 are reported in whatever frame the ingredient is made, but a repeated ID only
// when the scene is the first one. The last case expects silence for the same two objects that are
// reported in the case before it.
TEST(Pickups, BadIngredientIdsAreReported) {
    struct Case {
        const char* name;
        std::string objects;
        int startFrame; // the frame the ingredients are made in
        const char* report;
    };
    const Case cases[] = {
        {"ID 0", IngredientAt("Zero", 0, 5) + ",", 1, "Wrong ID on object:Zero"},
        {"ID 4", IngredientAt("Four", 4, 5) + ",", 5, "Wrong ID on object:Four"},
        {"a repeated ID in the first scene", IngredientAt("A", 2, 5) + "," + IngredientAt("B", 2, 7) + ",", 1,
         "has the same ingredient ID as this one:"},
        {"a repeated ID in a later scene", IngredientAt("A", 2, 5) + "," + IngredientAt("B", 2, 7) + ",", 5,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld t;
        // A start frame of 1 runs nothing first, so the objects belong to the first scene; 5 lets
        // four frames pass before they are added.
        t.Frames(c.startFrame - 1);
        // Only a rise above this count matters, so breaks raised by earlier cases do not disturb
        // the result.
        int pauses = engine::DebugBreakCount();
        // Each case's objects end in a comma, and the Floor object closes the list.
        t.AddScene(R"({"objects": [)" + c.objects + R"({"name": "Floor"}]})");
        t.Frames(1);
        // Looks for both kinds of report, so the silent case fails on either of them.
        bool reported =
            t.log().Contains("has the same ingredient ID") || t.log().Contains("Wrong ID on object:");
        EXPECT_EQ(reported, c.report != nullptr);
        if (c.report) {
            EXPECT_TRUE(t.log().Contains(c.report));
        }
        // Each report must also raise a debug break, and a silent case must raise none.
        EXPECT_EQ(engine::DebugBreakCount() > pauses, c.report != nullptr);
    }
}

TEST(Pickups, CarrotIdCheckNamesTheFirstFault) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        const char* message; // null: the level is fine
        // -1 leaves the count that the room found for itself.
        int count = -1;      // the level's carrot count when it is not the number of carrots
    };
    // The largest id allowed is the count less one, so three carrots give "max is:2". The last
    // case has two carrots with ids 0 and 2: with a count of 2 the id 2 would be too big, and the
    // check would stop there. A count of 3 lets it pass, so the gap at 1 is what gets reported.
    const Case cases[] = {
        {"all present", {2, 0, 1}, nullptr},
        {"a repeated id", {0, 1, 1}, "Carrot:C2 has the same ID as this one:C1"},
        {"a negative id", {0, -1, 1}, "Carrot:C1 has a <0 id:-1"},
        {"an id too big", {0, 1, 3}, "Carrot:C2 has too big id:3 level:-1 max is:2"},
        {"a missing id", {0, 2}, "Missing Carrot with id:1 level:-1 max is:2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string objects;
        // The carrots stand at x = 3, 5, 7, away from the character, so none is collected before
        // the check. They are named by their place in the list, which keeps names distinct when
        // ids repeat.
        for (size_t i = 0; i < c.ids.size(); ++i)
            objects += CarrotAt(c.ids[i], 3 + float(i) * 2, 0.5f, "C" + std::to_string(i)) + ",";
        PickupRoom room(objects);
        // The frame runs before maxCarrots is replaced, so the room's start-up cannot overwrite
        // the case's count.
        room.t.Frames(1);
        if (c.count >= 0)
            room.score->maxCarrots = c.count; // a test room's count stands in for the stored one
        ScoreKeeping* score = room.score;
        // The flag also catches a fine level that throws, where there is no message to compare.
        // Any other exception type leaves the test body and fails it.
        bool threw = false;
        try {
            score->CheckCarrotIds();
        } catch (const ScoreKeeping::CarrotException& e) {
            threw = true;
            if (c.message) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
        EXPECT_EQ(threw, c.message != nullptr);
    }
}

// The parsed list begins with an entry for level 0, so a level's number is also its index. Spaces,
// carriage returns and a missing last newline are accepted, but a line without ":" ends the
// reading, which drops the "3:4" after it. FormatCarrotCount writes just the entries it is given
// and adds none for level 0.
TEST(Pickups, CarrotCountFileReadsLevelByLevel) {
    using game::CarrotsOnLevel;
    // Pairs can be compared with == and are printed by gtest when a check fails.
    auto levels = [](const std::vector<CarrotsOnLevel>& list) {
        std::vector<std::pair<int, int>> out;
        for (const CarrotsOnLevel& e : list) out.emplace_back(e.level, e.carrots);
        return out;
    };
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(levels(game::ParseCarrotCount("1:12\n2:9\n")), (Pairs{{0, 0}, {1, 12}, {2, 9}}));
    EXPECT_EQ(levels(game::ParseCarrotCount("1:12\r\n 2 : 9")), (Pairs{{0, 0}, {1, 12}, {2, 9}}));
    EXPECT_EQ(levels(game::ParseCarrotCount("1:12\n5\n3:4\n")), (Pairs{{0, 0}, {1, 12}})); // no ":" ends it
    EXPECT_EQ(levels(game::ParseCarrotCount("")), (Pairs{{0, 0}}));
    EXPECT_EQ(game::FormatCarrotCount({{1, 12}, {2, 9}}), "1:12\n2:9\n");
}
