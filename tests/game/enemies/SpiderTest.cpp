// The spider: its trip along the thread, the flight up when stunned, and a bottom above the start.
#include "EnemyFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Spider2.h"

#include <cmath>

using enemy_test::EnemyLevel;
using enemy_test::Instance;

namespace {

// A spider whose moving part starts at (-10, 4), its thread anchored 3 above.
struct SpiderLevel : EnemyLevel {
    game::Spider2* spider = nullptr;
    explicit SpiderLevel(const std::string& fields)
        : EnemyLevel(Instance("Spider2", "S", -10, 4, "Spider2", fields)) {
        spider = Get<game::Spider2>("S");
    }
    float y() { return spider->movingPart()->transform().position().y; }
    engine::Object* Stars() { return spider->transform().Find("body/stars"); }
};

} // namespace

TEST(Spider, StunnedAtTheBottomItFleesUpAtDoubleSpeedAndWakesAtTheTop) {
    SpiderLevel level(R"("minY": 1, "upTime": 1, "downTime": 5)");
    level.WorldSeconds(1.5f); // 3 units down at 3 a second, then resting
    EXPECT_FLOAT_EQ(level.y(), 1);
    EXPECT_FALSE(level.spider->moving());
    // the thread reaches from its anchor to the spider
    engine::Object* line = level.t.world().Find("S/whiteLine");
    EXPECT_NEAR(line->transform().localScale().x, 6, 1e-4f);
    EXPECT_NEAR(line->transform().position().y, 4, 1e-4f);
    EXPECT_NEAR(std::fabs(line->transform().rotation()), 90, 1e-3f);

    level.spider->Stun(false);
    EXPECT_TRUE(level.spider->isStunned());
    EXPECT_TRUE(level.Stars()->activeSelf());
    EXPECT_FALSE(level.spider->killTrigger->enabled());
    level.WorldSeconds(0.2f);
    EXPECT_NEAR(level.spider->movingPart()->velocity().y, 6, 1e-4f);
    level.WorldSeconds(0.35f); // 3 units at 6 a second take half a second
    EXPECT_FLOAT_EQ(level.y(), 4);
    EXPECT_TRUE(level.spider->stunnedAtTop());
    // two seconds stunned at the top, then it rests there for upTime and goes down again
    level.WorldSeconds(1.9f);
    EXPECT_TRUE(level.spider->isStunned());
    level.WorldSeconds(0.2f);
    EXPECT_FALSE(level.spider->isStunned());
    EXPECT_TRUE(level.spider->killTrigger->enabled());
    EXPECT_FALSE(level.Stars()->activeSelf());
    EXPECT_FLOAT_EQ(level.spider->maxSpeed, 3);
    EXPECT_FALSE(level.spider->moving());
    level.WorldSeconds(1.1f);
    EXPECT_TRUE(level.spider->moving());
    EXPECT_LT(level.y(), 4);
}

TEST(Spider, ABottomAboveItsStartKeepsItAtTheStartHeight) {
    SpiderLevel level(R"("minY": 7, "upTime": 0.5, "downTime": 0.5)");
    level.t.FixedSteps(1);
    EXPECT_FLOAT_EQ(level.spider->minY, 4);
    float lowest = 4, highest = 4;
    bool rested = false, moved = false;
    for (int i = 0; i < 200; ++i) {
        level.t.FixedSteps(1);
        lowest = std::fmin(lowest, level.y());
        highest = std::fmax(highest, level.y());
        (level.spider->moving() ? moved : rested) = true;
    }
    // every step away is put back at the next one: it never strays a step's travel from the start
    EXPECT_GT(lowest, 4 - 3 * 0.021f);
    EXPECT_LT(highest, 4 + 3 * 0.021f);
    EXPECT_TRUE(rested && moved); // it still goes through its rests
}

// Regression: a stun that came in the step the spider overshot its bottom left it resting there,
// stunned and harmless, and then wandering up and down.
TEST(Spider, StunnedInTheStepItOvershootsTheBottomItStillFlees) {
    SpiderLevel level(R"("minY": 1, "upTime": 1, "downTime": 1)");
    level.t.FixedSteps(1);
    engine::Transform& part = level.spider->movingPart()->transform();
    part.SetPosition({part.position().x, 0.95f, 0});
    level.spider->Stun(false);
    level.WorldSeconds(0.7f);
    EXPECT_FLOAT_EQ(level.y(), 4);
    EXPECT_TRUE(level.spider->stunnedAtTop());
}
