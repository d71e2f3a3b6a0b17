// The hazards: the wall spikes' rhythm on the world clock, the dripping ceiling (one master drop
// per scene, the first drop's timing, the fall at world speed, the splash in a puddle) and water
// that costs a life.
#include "../enemies/EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/checkpoints/Checkpoint.h"
#include "game/hazards/DropBorn.h"
#include "game/hazards/DropGenerator.h"
#include "game/hazards/Lokva.h"
#include "game/hazards/WallSpike.h"
#include "game/hazards/Water.h"

#include <vector>

using enemy_test::EnemyLevel;
using enemy_test::Instance;

namespace {

// The ground's top at y = 0 and the character standing far to the right (x = 15), with the given
// hazards, at a world speed.
struct HazardRoom : EnemyLevel {
    explicit HazardRoom(const std::string& objects, float worldSpeed = 1) : EnemyLevel(objects) {
        settings().SetSpeed(worldSpeed);
    }

    // The drops forming or falling (the parked master left out), in scene order.
    std::vector<game::DropBorn*> Drops() {
        std::vector<game::DropBorn*> all, out;
        t.world().FindObjectsOfType(all);
        for (game::DropBorn* d : all)
            if (d->transform().parent()->name != game::DropGenerator::kMasterName) out.push_back(d);
        return out;
    }
    int RootsNamed(const char* name) {
        int n = 0;
        for (engine::Object* root : t.world().roots()) n += root->name == name;
        return n;
    }
    // Frames until `done` holds, for at most `seconds` of game time; the game time it took.
    template <class Done> float Until(Done done, float seconds) {
        float start = engine::Time::time();
        while (!done() && engine::Time::time() - start < seconds) t.Frames(1);
        return engine::Time::time() - start;
    }
};

// The next random start addition of a generator is 0 physics steps.
void NoRandomStartSteps() {
    for (uint64_t seed = 1;; ++seed) {
        engine::Random r;
        r.Seed(seed);
        if (r.Range(0, 3) == 0) {
            engine::Random::Global().Seed(seed);
            return;
        }
    }
}

} // namespace

TEST(WallSpike, KeepsItsRhythmOnTheWorldClock) {
    struct Case {
        float startPause, speed;
    } cases[] = {{0, 1}, {1, 1}, {1, 0.33f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("startPause " + std::to_string(c.startPause) + ", world speed " +
                     std::to_string(c.speed));
        HazardRoom room(Instance("WallSpike", "Spike", 0, 2, "WallSpike",
                                 R"("retractedTime": 2, "extendedTime": 2, "startPause": )" +
                                     std::to_string(c.startPause)),
                        c.speed);
        auto* spike = room.Get<game::WallSpike>("Spike");
        engine::Object* harm = room.t.world().Find("Spike")->transform().Find("harm");
        const float phase = 2 / c.speed; // game seconds of one phase
        EXPECT_FALSE(spike->Extended()) << "it starts retracted";
        EXPECT_NEAR(room.Until([&] { return spike->Extended(); }, 20), c.startPause / c.speed + phase, 0.05f);
        room.t.Seconds(0.5f);
        EXPECT_TRUE(harm->activeSelf()) << "out, the blades hurt";
        EXPECT_NEAR(room.Until([&] { return !spike->Extended(); }, 20) + 0.5f, phase, 0.05f);
        room.t.Seconds(1);
        EXPECT_FALSE(harm->activeSelf()) << "in, they do not";
        EXPECT_NEAR(room.Until([&] { return spike->Extended(); }, 20) + 1, phase, 0.05f);
    }
}

// Standing still, the character's body sleeps; the blades coming out must still reach it.
TEST(WallSpike, OutItHurtsTheCharacterStandingInFront) {
    HazardRoom room(
        Instance("WallSpike", "Spike", 0, 0.5f, "WallSpike", R"("startPause": 0, "retractedTime": 1)"));
    room.PlaceCharacter(0.6f, 0);
    room.t.Seconds(0.8f);
    EXPECT_EQ(room.pc->lives(), 3) << "retracted";
    ASSERT_TRUE(room.body->isSleeping());
    room.t.Seconds(0.5f);
    EXPECT_EQ(room.pc->lives(), 2);
}

TEST(DropGenerator, GeneratorsShareOneMasterThatNeverFalls) {
    HazardRoom room(Instance("DropGenerator", "G1", -4, 5) + Instance("DropGenerator", "G2", 4, 5));
    room.t.Frames(1);
    ASSERT_EQ(room.RootsNamed(game::DropGenerator::kMasterName), 1);
    engine::Object* master = room.t.world().Find(game::DropGenerator::kMasterName);
    EXPECT_EQ(room.Get<game::DropGenerator>("G1")->dropBornMaster.get(), master);
    EXPECT_EQ(room.Get<game::DropGenerator>("G2")->dropBornMaster.get(), master);
    EXPECT_FALSE(room.Get<engine::SpriteRenderer>("G1")->enabled()) << "the editor's marker is hidden";
    room.WorldSeconds(5);
    EXPECT_EQ(room.RootsNamed(game::DropGenerator::kMasterName), 1) << "no drop is taken for the master";
    EXPECT_EQ(master->transform().position().x, 1000);
    EXPECT_EQ(master->transform().position().y, 1000);
    EXPECT_FALSE(master->GetComponentInChildren<game::DropBorn>()->Falling());
}

TEST(DropGenerator, TheFirstDropFollowsTheStartDelayOrElseTheFrequency) {
    struct Case {
        float startPause, firstDrop;
    } cases[] = {{0, 3}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("startPause " + std::to_string(c.startPause));
        NoRandomStartSteps();
        HazardRoom room(Instance("DropGenerator", "G", 0, 5, "DropGenerator",
                                 R"("frequency": 3, "startPause": )" + std::to_string(c.startPause)));
        float clockAtStart = room.clock();
        room.Until([&] { return !room.Drops().empty(); }, 10);
        EXPECT_NEAR(room.clock() - clockAtStart, c.firstDrop, 0.03f);
        room.WorldSeconds(2.9f);
        EXPECT_EQ(room.Drops().size(), 1u);
        room.WorldSeconds(0.15f);
        EXPECT_EQ(room.Drops().size(), 2u) << "then one every `frequency`";
    }
}

TEST(DropBorn, FormsHangingThenFallsWithGravityAtWorldSpeed) {
    for (float speed : {1.0f, 0.33f}) {
        SCOPED_TRACE("world speed " + std::to_string(speed));
        HazardRoom room(Instance("DropGenerator", "G", 0, 50, "DropGenerator", R"("startPause": 0.5)"),
                        speed);
        room.Until([&] { return !room.Drops().empty(); }, 5);
        game::DropBorn* drop = room.Drops().front();
        auto* body = drop->transform().parent()->GetComponent<engine::Rigidbody>();
        EXPECT_FALSE(drop->Falling());
        room.t.Seconds(0.5f);
        EXPECT_NEAR(body->position().y, 50, 1e-4f) << "it hangs while it forms";
        room.Until([&] { return drop->Falling(); }, 5);
        EXPECT_FLOAT_EQ(body->gravityScale, speed) << "made in slow motion, it is scaled once";
        room.t.FixedSteps(1);
        float v0 = body->velocity().y;
        room.t.FixedSteps(50);
        EXPECT_NEAR(body->velocity().y - v0, -9.81f * speed, 0.1f) << "the speed gained in 1 s";
    }
}

TEST(DropBorn, SplashesAPuddleOrPoolAndBurstsOnlyOnTheGround) {
    for (const char* puddle : {"Lokva", "Water"}) {
        SCOPED_TRACE(puddle);
        HazardRoom room(Instance("DropGenerator", "G", 0, 4, "DropGenerator", R"("startPause": 0.2)") +
                        Instance(puddle, "Puddle", 0, 0.5f));
        auto* lokva = room.Get<game::Lokva>("Puddle");
        auto* animator = room.Get<engine::Animator>("Puddle");
        room.Until([&] { return !room.Drops().empty(); }, 5);
        room.Until([&] { return lokva->splashes() > 0; }, 5);
        room.t.Frames(1);
        EXPECT_TRUE(animator->GetCurrentState().IsName("Splash"));
        ASSERT_EQ(room.Drops().size(), 1u) << "the puddle does not remove it";
        room.Until([&] { return room.Drops().empty(); }, 2);
        EXPECT_TRUE(room.Drops().empty()) << "the ground does";
        EXPECT_EQ(lokva->splashes(), 1);
    }
}

// A copy of the pool with another tag and this component, as a level writes it.
TEST(Water, CostsALifeInsteadOfKilling) {
    HazardRoom room(R"({"template": "Water", "name": "Pond", "tag": "Untagged", "position": [0, 0.3],
                        "overrides": {".": {"components": [{"type": "Water"}]}}},)");
    room.PlaceCharacter(0, 0);
    room.t.FixedSteps(3);
    room.t.Frames(1);
    EXPECT_EQ(room.pc->lives(), 2);
    EXPECT_FALSE(room.pc->IsDead());
    EXPECT_EQ(room.Get<game::Water>("Pond")->player.get(), room.pc);
}

// Drops come and go on their own: a checkpoint lit while they hang or fall leaves them (and the
// parked master) out of its snapshot, and its restore makes none.
TEST(DropBorn, CheckpointsLeaveDropsOutOfTheirSnapshot) {
    HazardRoom room(
        Instance("DropGenerator", "G", 0, 50, "DropGenerator", R"("frequency": 0.5, "startPause": 0)") +
        Instance("Checkpoint", "Cp", 10, 0));
    room.Until([&] { return room.Drops().size() >= 2 && room.Drops().front()->Falling(); }, 5);
    auto* checkpoint = room.Get<game::Checkpoint>("Cp");
    ASSERT_TRUE(checkpoint->SavePosition());
    for (const game::ObjectPair& pair : checkpoint->clones)
        EXPECT_EQ(pair.original->GetComponentInChildren<game::DropBorn>(true), nullptr)
            << pair.original->path();
    size_t before = room.Drops().size();
    ASSERT_TRUE(checkpoint->LoadPosition());
    EXPECT_EQ(room.Drops().size(), before);
    EXPECT_EQ(room.RootsNamed(game::DropGenerator::kMasterName), 1);
}
