// The walker: its walking and standing phases, what turns it, the stomp, and slow motion.
#include "EnemyFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/StunTrigger.h"

using enemy_test::EnemyLevel;
using enemy_test::Instance;

// Checks the phases on the world clock, counted from the moment the walker entered its first
// state.
TEST(Walker, WalksAndStandsByItsPhaseTimes) {
    struct Check {
        float at; // world-clock seconds after the walker was made
        bool moving;
    };
    struct Case {
        const char* name;
        float movingTime, waitingTime;
        std::vector<Check> checks;
    };
    // A zero means "no end" for the phase before or after it: no moving time never stops, no
    // waiting time never starts again. With 1 and 0.5 the walker moves until 1, stands until 1.5,
    // moves until 2.5, stands until 3 and moves again, and the checks fall well inside these
    // spans.
    const Case cases[] = {
        {"a moving time of 0 walks without pause", 0, 1, {{0.5f, true}, {6, true}}},
        {"a waiting time of 0 stands for good once stopped", 1, 0, {{0.5f, true}, {1.5f, false}, {6, false}}},
        {"both alternate", 1, 0.5f, {{0.5f, true}, {1.3f, false}, {1.8f, true}, {2.8f, false}, {3.3f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyLevel level(Instance("Enemy", "W", -10, 0, "Enemy",
                                  R"("movingTime": )" + std::to_string(c.movingTime) +
                                      R"(, "waitingTime": )" + std::to_string(c.waitingTime)));
        auto* w = level.Get<game::Enemy>("W");
        auto* body = w->GetComponent<engine::Rigidbody>();
        // Read before the world runs on, while it still holds the start of the first phase.
        float made = w->currentStateStartTime;
        for (const Check& check : c.checks) {
            // WorldSeconds takes a duration, so the moment of the check is turned into the time
            // still to go; the checks of a case must therefore be in rising order.
            level.WorldSeconds(made + check.at - level.clock());
            SCOPED_TRACE(check.at);
            EXPECT_EQ(w->moving(), check.moving);
            // walking to the right (friction takes a little off 0.2); standing, it has stopped it
            if (check.moving)
                EXPECT_GT(body->velocity().x, 0.1f);
            else
                EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
        }
    }
}

// The walker heads right at 1 unit a second towards something 1.5 units ahead.
TEST(Walker, TurnsOnlyAtWallsAndMarkers) {
    // The box is 0.5 wide and 2 high around (-8.5, 1), so it stands on the ground with its near
    // face at -8.75, squarely in the walker's way.
    auto box = [](const char* tag, bool trigger) {
        return std::string(R"({"name": "Thing", "tag": ")") + tag +
               R"(", "layer": 10, "position": [-8.5, 1], "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 2], "isTrigger": )" +
               (trigger ? "true" : "false") + "}}]},";
    };
    struct Case {
        const char* name;
        std::string thing;
        // At 15 the character is far out of the way; only the last case puts it in the walker's
        // path, with no other thing there.
        float playerX;
        bool turns;
    };
    const Case cases[] = {
        {"a wall", box("Untagged", false), 15, true},
        {"a turn marker", Instance("EnemyLimiter", "Thing", -8.5f, 1), 15, true},
        {"a wall tagged IgnoreForwardCheck", box("IgnoreForwardCheck", false), 15, false},
        {"a one-way floor", box("PassableCollider", false), 15, false},
        {"another enemy", box("Enemy", false), 15, false},
        {"a trigger volume", box("Untagged", true), 15, false},
        {"the character", "", -8.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyLevel level(c.thing + Instance("Enemy", "W", -10, 0, "Enemy", R"("maxSpeed": 1)"), c.playerX);
        auto* w = level.Get<game::Enemy>("W");
        // At 1 unit a second the near face is 1.25 units from the walker's centre, so two seconds
        // are enough to meet it and walk some way back.
        level.t.Seconds(2);
        // The walker starts with a direction of 1, so an unchanged 1 means that it did not turn.
        EXPECT_EQ(w->move, c.turns ? -1 : 1);
        if (c.turns) {
            EXPECT_LT(level.X("W"), -9.2f); // walking back
            // facing left again: the art faces left at a positive scale
            EXPECT_GT(level.t.world().Find("W")->transform().localScale().x, 0);
        }
    }
}

// The character, in the air away from everything, touches the walker's head.
TEST(Walker, OnlyACharacterComingDownStunsItAndBouncesOff) {
    struct Case {
        const char* name;
        // The stomp is decided by the sign of this speed, negative being downward.
        float characterVy;
        bool stunnedBefore;
        bool stuns, bounces;
    };
    const Case cases[] = {
        {"falling onto the head", -3, false, true, true},
        {"jumping up into it from below", 3, false, false, false},
        {"a second stomp while stunned", -3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The character stands at 0, ten units from the walker, so no real contact interferes with
        // the one made by hand below.
        EnemyLevel level(Instance("Enemy", "W", -10, 0), 0);
        level.Settle();
        auto* w = level.Get<game::Enemy>("W");
        if (c.stunnedBefore) w->Stun(false);
        // Lets the world clock move on after the earlier stun, so that a stun started anew would
        // carry a different start time.
        level.WorldSeconds(0.5f);
        float stunStart = w->currentStateStartTime;
        level.PlaceCharacter(0, 6);
        level.body->SetVelocity({0, c.characterVy});
        // The trigger is called directly with the character's collider, so the result hangs on its
        // speed and not on where the two bodies are.
        level.t.world().Find("W/Head")->GetComponent<game::StunTrigger>()->OnTriggerEnter(
            *level.pc->GetComponent<engine::Collider>());
        level.t.FixedSteps(1);
        EXPECT_EQ(w->isStunned(), c.stuns || c.stunnedBefore);
        // A walker stunned beforehand is stunned either way; only its unchanged start time shows
        // that the second stomp did not restart the stun.
        EXPECT_EQ(w->currentStateStartTime != stunStart, c.stuns);
        // gravity alone slows the character; the bounce throws it up
        EXPECT_EQ(level.body->velocity().y > c.characterVy, c.bounces);
        // Touching the head costs no life, whether or not it stuns.
        EXPECT_EQ(level.pc->lives(), 3);
    }
}

TEST(Walker, SlowMotionSlowsItsWalkAndStretchesItsStun) {
    EnemyLevel level(Instance("Enemy", "W", -10, 0, "Enemy", R"("maxSpeed": 1)"));
    auto* w = level.Get<game::Enemy>("W");
    auto* body = w->GetComponent<engine::Rigidbody>();
    // Remembered at full speed, because slow motion scales the body's own value.
    float gravity = body->gravityScale;
    level.t.Seconds(0.5f);
    // Measured and not assumed to be 1, since friction takes a little off the walking speed.
    float normal = body->velocity().x;
    level.settings().SetSpeed(0.33f);
    level.t.Seconds(0.5f);
    EXPECT_NEAR(body->velocity().x, normal * 0.33f, 0.01f);
    EXPECT_NEAR(body->gravityScale, gravity * 0.33f, 1e-5f);
    // three seconds of the world clock are about nine of the game's
    w->Stun(false);
    // Three seconds at a rate of 0.33 last about 9.09 s. After 8.8 s the world clock has moved
    // 2.90, so the stun still holds; half a second later it stands at 3.07 and the stun is over.
    level.t.Seconds(8.8f);
    EXPECT_TRUE(w->isStunned());
    level.t.Seconds(0.5f);
    EXPECT_FALSE(w->isStunned());
}
