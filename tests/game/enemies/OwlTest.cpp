// The owl: its flight between markers, and the stuns that throw it up.
#include "game/enemies/Owl.h"
#include "EnemyFixture.h"
#include "engine/physics/Rigidbody.h"

using enemy_test::EnemyLevel;
using enemy_test::Instance;

TEST(Owl, FliesLevelAndTurnsAtMarkers) {
    EnemyLevel level(Instance("EnemyLimiter", "L", -12, 4) + Instance("EnemyLimiter", "R", -8, 4) +
                     Instance("Owl", "O", -10, 4));
    auto* owl = level.Get<game::Owl>("O");
    // The extremes begin at the owl's own start, so they widen only when it really leaves that
    // point.
    float lowest = 4, highest = 4, left = -10, right = -10;
    // 600 steps of 0.02 s are 12 s. At 1.3 units a second that is about 15 units, enough to cross
    // the 4 between the markers several times.
    for (int i = 0; i < 600; ++i) {
        level.t.FixedSteps(1);
        left = std::fmin(left, level.X("O"));
        right = std::fmax(right, level.X("O"));
        lowest = std::fmin(lowest, level.Y("O"));
        highest = std::fmax(highest, level.Y("O"));
    }
    // The markers stand at -12 and -8; the owl must turn within 0.6 of them on either side.
    EXPECT_GT(left, -12.6f);
    EXPECT_LT(right, -7.4f);
    EXPECT_LT(left, -11.4f); // it reached both markers
    EXPECT_GT(right, -8.6f);
    EXPECT_FLOAT_EQ(lowest, 4);
    EXPECT_FLOAT_EQ(highest, 4);
    EXPECT_NEAR(std::abs(owl->GetComponent<engine::Rigidbody>()->velocity().x), 1.3f, 1e-4f);
    // The sign of maxSpeed is the direction of flight, and a positive scale must go with a
    // positive speed.
    EXPECT_EQ(level.t.world().Find("O")->transform().localScale().x > 0, owl->maxSpeed > 0);
}

TEST(Owl, EveryStunPushesItUpAndUnUseSetsItFlyingAgain) {
    struct Case {
        const char* name;
        int uses;
    };
    const Case cases[] = {{"stunned once", 1}, {"stunned twice, by two switches", 2}};
    // Kept outside the loop because the two cases, run in separate levels, are compared at the
    // end.
    float rise[2] = {};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(cases[k].name);
        EnemyLevel level(Instance("Owl", "O", -10, 4));
        auto* owl = level.Get<game::Owl>("O");
        level.t.FixedSteps(2);
        // Use needs some object as its caller; the ground serves because it is in the level
        // anyway.
        engine::Object& caller = *level.t.world().Find("Ground");
        for (int i = 0; i < cases[k].uses; ++i) EXPECT_TRUE(owl->Use(caller));
        EXPECT_TRUE(owl->IsStunned());
        level.t.FixedSteps(1);
        auto* body = owl->GetComponent<engine::Rigidbody>();
        rise[k] = body->velocity().y;
        EXPECT_LT(body->angularVelocity(), 0); // tumbling clockwise
        level.t.Seconds(1.5f);
        // The stun has outlasted a second and a half, so it is the UnUse below that ends it.
        EXPECT_TRUE(owl->IsStunned());
        EXPECT_TRUE(owl->UnUse(caller));
        level.t.FixedSteps(2);
        EXPECT_FALSE(owl->IsStunned());
        EXPECT_FLOAT_EQ(level.t.world().Find("O")->transform().rotation(), 0);
        EXPECT_FLOAT_EQ(body->velocity().y, 0);
    }
    EXPECT_GT(rise[0], 2);
    // With a push p and a gravity step g of about 0.196, one stun gives p - g and two give 2p - g,
    // which is twice the first rise plus g. For p = 3 that is 2.804 and 5.804.
    EXPECT_NEAR(rise[1], 2 * rise[0] + 9.81f * 0.02f, 0.05f); // two pushes, one step of gravity
}
