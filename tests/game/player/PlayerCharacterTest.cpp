// The movement rules of the player character, driven step by step through Move.
#include "PlayerFixture.h"
#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/Fart.h"

#include <algorithm>
#include <functional>

using game::CliffHanger;
using player_test::Ground;
using player_test::PlayerLevel;

namespace {

// Stands in for PlayerInput: hands the test's commands to Move once per physics step.
struct MoveDriver : engine::Behaviour {
    float move = 0;
    bool stop = false, jump = false;
    void FixedUpdate() override {
        GetComponent<game::PlayerCharacter>()->Move(move, stop, jump);
        stop = jump = false;
    }
};
BRIMBLE_COMPONENT_NAMED(MoveDriver, "PlayerTestMoveDriver");

struct DrivenLevel : PlayerLevel {
    MoveDriver* drive = nullptr;
    explicit DrivenLevel(const std::string& extra = "", float x = 0, float y = 0) : PlayerLevel(extra, x, y) {
        input->SetEnabled(false);
        drive = &pc->gameObject().AddComponent<MoveDriver>();
    }
    void Jump() {
        drive->jump = true;
        t.FixedSteps(1);
    }
    size_t Played(const std::string& clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
};

} // namespace

TEST(PlayerMovement, StandsWithItsFeetOnTheGround) {
    DrivenLevel l;
    l.Settle();
    EXPECT_NEAR(l.position().y, 0, 0.05);
    EXPECT_TRUE(l.pc->grounded);
    EXPECT_EQ(l.pc->cliffHangerState, CliffHanger::Grounded);
}

TEST(PlayerMovement, RunsAtGroundAndAirSpeeds) {
    struct Case {
        const char* name;
        bool fat, inAir;
        float move, vx;
    };
    const Case cases[] = {
        {"ground right", false, false, 1, 4.5f},     {"ground left", false, false, -1, -4.5f},
        {"fat on the ground", true, false, 1, 3.5f}, {"air", false, true, 1, 3.6f},
        {"fat in the air", true, true, -1, -3.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenLevel l("", 0, c.inAir ? 8.0f : 0.0f);
        l.pc->debugFat = c.fat;
        l.t.FixedSteps(8); // in the air: past the grace period after losing the ground
        l.drive->move = c.move;
        l.t.FixedSteps(1);
        EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, c.vx);
        EXPECT_EQ(l.pc->facingRight, c.move > 0);
    }
}

TEST(PlayerMovement, ReleasingGivesOneHalfSpeedStepThenCoasts) {
    for (bool inAir : {false, true}) {
        SCOPED_TRACE(inAir ? "air" : "ground");
        DrivenLevel l("", 0, inAir ? 8.0f : 0.0f);
        l.Settle();
        l.drive->move = 1;
        l.t.FixedSteps(2);
        l.drive->move = 0;
        l.drive->stop = true;
        l.t.FixedSteps(1);
        float speed = inAir ? 3.6f : 4.5f;
        EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, speed * 0.5f);
        // afterwards the velocity is what the physics left
        float left = l.body->velocity().x;
        l.t.FixedSteps(1);
        EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, left);
    }
}

TEST(PlayerMovement, WallAheadStopsAirMovesAndStraightensJumps) {
    // a wall just in front of the character, facing right
    DrivenLevel l(Ground("Wall", 0.32f, 1.5f, 6, 6) + ",");
    l.Settle();
    EXPECT_FALSE(l.pc->forwardClear);

    l.drive->move = 1;
    l.t.FixedSteps(1);
    EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, 4.5f); // on the ground the input still pushes
    l.drive->move = 1;
    l.Jump();
    EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, 0); // a jump against a wall goes straight up
    l.t.FixedSteps(2);
    EXPECT_FALSE(l.pc->grounded);
    EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, 0); // in the air, whatever the input
    EXPECT_FLOAT_EQ(l.body->velocity().x, 0);
}

TEST(PlayerMovement, NoLedgeCornerHoldsTheCharacterInTheAir) {
    // The character falls short of a ledge whose top-left corner is at (0.3, 1) and keeps pushing
    // towards it: whatever height the corner meets its front at, it ends on the ledge or below it,
    // never hanging on the corner.
    const float depths[] = {0.01f, 0.04f, 0.08f, 0.12f, 0.16f, 0.2f};
    for (float depth : depths) {
        SCOPED_TRACE(depth);
        DrivenLevel l(Ground("Ledge", 0.3f, 6, 1, 1) + ",", 0.01f, 1 - depth);
        l.drive->move = 1;
        l.t.FixedSteps(50);
        EXPECT_TRUE(l.pc->grounded) << "at " << l.position().x << ", " << l.position().y;
    }
}

TEST(PlayerMovement, CoyoteWindowAfterLosingTheGround) {
    struct Case {
        const char* name;
        int stepsAfterEdge; // 0.02 s each
        bool groundJump;
    };
    const Case cases[] = {{"within 0.1 s", 4, true}, {"after 0.1 s", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the character stands on a ledge of its own that is taken away
        DrivenLevel l(Ground("Ledge", -1, 1, 3) + ",", 0, 3);
        l.Settle();
        l.t.world().Find("Ledge")->SetActive(false);
        l.t.FixedSteps(1);
        ASSERT_EQ(l.pc->cliffHangerState, CliffHanger::Hanging);
        l.t.FixedSteps(c.stepsAfterEdge - 1);
        l.Jump();
        l.t.Frames(1);
        EXPECT_EQ(l.Played("sfx/jump"), c.groundJump ? 1u : 0u);
        EXPECT_EQ(l.Played("sfx/doubleJump"), c.groundJump ? 0u : 1u);
        EXPECT_EQ(l.pc->doubleJumped, !c.groundJump);
        EXPECT_EQ(l.pc->cliffHangerState, CliffHanger::Jumped);
        // after the ground jump the air jump is still there; after the air jump nothing is
        l.t.FixedSteps(3);
        l.Jump();
        l.t.Frames(1);
        EXPECT_EQ(l.Played("sfx/doubleJump"), 1u);
        EXPECT_TRUE(l.pc->doubleJumped);
    }
}

TEST(PlayerMovement, OneAirJumpUntilLandingAndNoneWhenFat) {
    for (bool fat : {false, true}) {
        SCOPED_TRACE(fat ? "fat" : "thin");
        DrivenLevel l;
        l.pc->debugFat = fat;
        l.Settle();
        l.Jump();
        l.t.FixedSteps(5);
        l.Jump();
        EXPECT_EQ(l.pc->doubleJumped, !fat);
        float vyAfterAirJump = l.body->velocity().y;
        l.t.FixedSteps(3);
        l.Jump(); // no third jump: the body keeps falling under gravity
        EXPECT_LT(l.body->velocity().y, vyAfterAirJump);
        l.t.Frames(1);
        EXPECT_EQ(l.Played("sfx/doubleJump"), fat ? 0u : 1u);
        l.t.FixedSteps(80);
        EXPECT_TRUE(l.pc->grounded);
        EXPECT_FALSE(l.pc->doubleJumped); // landing gives it back
    }
}

TEST(PlayerMovement, GroundJumpRisesAboutTwoUnitsAndLandsOnItsFeet) {
    DrivenLevel l;
    l.Settle();
    l.Jump();
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        l.t.FixedSteps(1);
        top = std::max(top, l.position().y);
    }
    EXPECT_GE(top, 1.5f);
    EXPECT_LE(top, 2.0f);
    EXPECT_NEAR(l.position().y, 0, 0.05);
    EXPECT_TRUE(l.pc->grounded);
}

TEST(PlayerMovement, SpeedKeepsItsLastGroundValueInTheAir) {
    DrivenLevel l;
    l.Settle();
    l.drive->move = 1;
    l.t.FixedSteps(2);
    EXPECT_FLOAT_EQ(l.pc->anim->GetFloat("Speed"), 1);
    l.Jump();
    l.drive->move = 0;
    l.t.FixedSteps(10);
    ASSERT_FALSE(l.pc->grounded);
    EXPECT_FLOAT_EQ(l.pc->anim->GetFloat("Speed"), 1);
    l.t.FixedSteps(80);
    ASSERT_TRUE(l.pc->grounded);
    EXPECT_FLOAT_EQ(l.pc->anim->GetFloat("Speed"), 0);
}

TEST(PlayerMovement, GroundCheckRecordsTheAskedSafePositionButNotOnWater) {
    for (bool water : {false, true}) {
        SCOPED_TRACE(water ? "on water" : "on ground");
        std::string ledge = Ground("Ledge", -1, 1, 5);
        if (water) ledge.insert(1, R"("tag": "Water", )");
        DrivenLevel l(ledge + ",", 0.5f, 5);
        l.Settle();
        l.pc->needToSavePosition = true;
        l.t.FixedSteps(1);
        EXPECT_EQ(l.pc->needToSavePosition, water); // water keeps the request open
        ASSERT_EQ(l.pc->savedPosition.has_value(), !water);
        if (!water) {
            EXPECT_NEAR(l.pc->savedPosition->x, 0.5f, 1e-3f);
            EXPECT_NEAR(l.pc->savedPosition->y, 5, 0.05f);
            EXPECT_FLOAT_EQ(l.pc->lastSave, l.t.world().clock().time);
        }
    }
}

TEST(PlayerMovement, FatStateChangesSpeedLayerAndSoundOnce) {
    DrivenLevel l;
    l.t.Frames(1);
    l.pc->SetFat(true);
    l.pc->SetFat(true);
    EXPECT_FLOAT_EQ(l.pc->maxSpeed, 3.5f);
    EXPECT_TRUE(l.pc->debugFat);
    EXPECT_FLOAT_EQ(l.pc->anim->GetLayerWeight(1), 1);
    l.t.Frames(1);
    EXPECT_EQ(l.Played("sfx/getFat"), 1u);
    // writing debugFat switches back on the next frame
    l.pc->debugFat = false;
    l.t.Frames(1);
    EXPECT_FALSE(l.pc->GetFat());
    EXPECT_FLOAT_EQ(l.pc->maxSpeed, 4.5f);
    EXPECT_FLOAT_EQ(l.pc->anim->GetLayerWeight(1), 0);
    EXPECT_EQ(l.Played("sfx/getThin"), 1u);
}

TEST(PlayerMovement, TurningMirrorsTheCharacterButNotItsShieldAndBalloon) {
    DrivenLevel l;
    l.drive->move = -1;
    l.t.FixedSteps(1);
    EXPECT_FALSE(l.pc->facingRight);
    EXPECT_FLOAT_EQ(l.pc->transform().localScale().x, -1);
    EXPECT_FLOAT_EQ(l.pc->shieldSprite->transform().lossyScale().x, 1);
    EXPECT_FLOAT_EQ(l.pc->textBaloon->transform().lossyScale().x, 1);
    l.t.FixedSteps(3); // holding the same way does not turn back
    EXPECT_FALSE(l.pc->facingRight);
}

TEST(PlayerMovement, OneWayFloorCountsAsGroundUnlessItIsLettingThrough) {
    // a one-way floor: its solid box first, then the detector the ground check finds
    auto floor = [](bool solidOn) {
        return std::string(R"({"name": "Floor", "tag": "PassableCollider", "layer": 12, "position": [0, 4.95],
          "components": [{"type": "BoxCollider", "enabled": )") +
               (solidOn ? "true" : "false") +
               R"(, "fields": {"size": [4, 0.1]}}, {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 0.1]}}]},)";
    };
    struct Case {
        const char* name;
        std::string extra;
        bool grounded;
    };
    const Case cases[] = {
        {"letting through, alone", floor(false), false},
        {"solid", floor(true), true},
        {"letting through, over other ground", floor(false) + Ground("Below", -2, 2, 5.0f, 0.5f) + ",", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenLevel l(c.extra, 0, 5);
        l.body->gravityScale = 0;
        l.t.FixedSteps(2);
        EXPECT_EQ(l.pc->grounded, c.grounded);
    }
}

TEST(PlayerMovement, FartNeedsTheCloudBackAndTheCooldown) {
    DrivenLevel l;
    l.t.Seconds(1); // past the cooldown counted from the start of the run
    engine::Object& cloud = *l.pc->fart;
    l.pc->Fart();
    EXPECT_FALSE(l.pc->fartReady);
    EXPECT_EQ(cloud.transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(cloud.GetComponent<game::Fart>()->fartForce.x, 150);
    float first = l.pc->lastFarted;
    l.pc->Fart(); // the cloud is still out
    EXPECT_FLOAT_EQ(l.pc->lastFarted, first);

    cloud.GetComponent<game::Fart>()->ReturnFartToPlayer();
    EXPECT_TRUE(l.pc->fartReady);
    EXPECT_EQ(cloud.transform().parent(), &l.pc->gameObject());
    l.pc->Fart(); // back, but within 0.7 s
    EXPECT_TRUE(l.pc->fartReady);

    l.t.Seconds(0.75f);
    l.drive->move = -1; // facing left the push goes left
    l.t.FixedSteps(1);
    l.pc->Fart();
    EXPECT_FALSE(l.pc->fartReady);
    EXPECT_FLOAT_EQ(cloud.GetComponent<game::Fart>()->fartForce.x, -150);
    EXPECT_FLOAT_EQ(cloud.transform().localScale().x, -1);
    l.t.Frames(1);
    EXPECT_EQ(l.Played("sfx/fart"), 2u);
}

TEST(PlayerMovement, PhysicsStepOfTheControllerAllocatesNothing) {
    DrivenLevel l(Ground("Wall", 0.32f, 1.5f, 6, 6) + ",");
    l.Settle();
    l.drive->move = 1;
    l.t.FixedSteps(5); // warm up: first contacts, animator parameters
    bench::AllocationScope scope;
    for (int i = 0; i < 50; ++i) {
        l.pc->CheckSurroundings();
        l.pc->Move(i % 3 - 1.0f, i % 7 == 0, false);
    }
    EXPECT_EQ(scope.Count(), 0u);
}
