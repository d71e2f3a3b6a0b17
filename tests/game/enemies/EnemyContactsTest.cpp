// What the character meets: an awake enemy harms, a stunned one does not; and bad level data on an
// enemy is reported once and leaves the enemy inert.
#include "EnemyFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Owl.h"
#include "game/enemies/Spider2.h"

#include <functional>

using enemy_test::EnemyLevel;
using enemy_test::Instance;

// The character starts with 3 lives. An awake enemy takes one, leaving 2, and three steps of
// contact must not take a second.
TEST(EnemyContacts, AnAwakeEnemyHarmsAStunnedOneDoesNot) {
    struct Case {
        const char* name;
        std::string enemy;
        bool stunned;
        engine::Vec2 touch; // where the character is put, inside the enemy's harm
    };
    const std::string walker = Instance("Enemy", "X", -10, 0);
    const std::string owl = Instance("Owl", "X", -10, 3);
    // The bottom is set at 0.5, below the start at 1, so the spider has a valid trip to make.
    const std::string spider = Instance("Spider2", "X", -10, 1, "Spider2", R"("minY": 0.5)");
    const Case cases[] = {
        {"an awake walker", walker, false, {-10.3f, 0}}, {"a stunned walker", walker, true, {-10.3f, 0}},
        {"an awake owl", owl, false, {-10, 2.6f}},       {"a stunned owl", owl, true, {-10, 2.8f}},
        {"an awake spider", spider, false, {-10, 0.2f}}, {"a stunned spider", spider, true, {-10, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyLevel level(c.enemy);
        level.Settle();
        engine::Object& x = *level.t.world().Find("X");
        // X carries one of the three scripts, so the lookups that return null are skipped and the
        // matching stun is called.
        if (c.stunned) {
            if (auto* e = x.GetComponent<game::Enemy>()) e->Stun(false);
            if (auto* o = x.GetComponent<game::Owl>()) o->Stun();
            if (auto* s = x.GetComponent<game::Spider2>()) s->Stun(false);
        }
        // The character arrives after the stun, so its first contact is already with a stunned
        // enemy.
        level.PlaceCharacter(c.touch.x, c.touch.y);
        // Contacts are found by the physics step, so moving the character is not enough by itself.
        level.t.FixedSteps(3);
        EXPECT_EQ(level.pc->lives(), c.stunned ? 3 : 2);
    }
}

TEST(EnemyContacts, BadLevelDataIsReportedOnceAndLeavesTheEnemyInert) {
    struct Case {
        const char* name;
        std::string objects;
        const char* report;
        // For the spiders this is the child "S/body", because the part that travels is below the
        // root and the root's position would prove nothing.
        const char* still; // an object that must not move
    };
    // A case breaks one thing at a time. The spider without its harm is given a "minY" so that the
    // null "killTrigger" is what gets reported, while the one with no heights keeps its template's
    // trigger.
    const Case cases[] = {
        {"a walker without a body",
         R"({"name": "W", "position": [-10, 0], "components": [{"type": "Enemy"}, {"type": "Animator", "fields": {"controller": "enemy"}}]},)",
         R"(object "W" Enemy: no Rigidbody on the object; it stays inert)", "W"},
        {"a spider with no heights", Instance("Spider2", "S", -10, 3), R"(object "S" Spider2: no "minY")",
         "S/body"},
        {"a spider without its harm",
         Instance("Spider2", "S", -10, 3, "Spider2", R"("minY": 0, "killTrigger": null)"),
         R"(object "S" Spider2: no "killTrigger")", "S/body"},
        {"an owl without a body", R"({"name": "O", "position": [-10, 3], "components": [{"type": "Owl"}]},)",
         R"(object "O" Owl: no Rigidbody on the object; it stays inert)", "O"},
        {"a forward checker without its walker",
         R"({"name": "F", "position": [-10, 3], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "ForwardChecker"}]},)",
         R"(object "F" ForwardChecker: no walker on the parent object to report to; it stays inert)", "F"},
        {"a stomp zone without its walker", Instance("StunTrigger", "H", -10, 3),
         R"(object "H" StunTrigger: no Enemy in "parent" or on the parent object; it stays inert)", "H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyLevel level(c.objects);
        engine::Object* still = level.t.world().Find(c.still);
        // A misspelt path would otherwise crash on the next line instead of failing this case.
        ASSERT_NE(still, nullptr);
        // A copy taken before the world runs, to compare with the position a second later.
        engine::Vec3 at = still->transform().position();
        level.t.Seconds(1);
        // One second holds many steps, so a count of one also shows that the report is not
        // repeated at each of them.
        EXPECT_EQ(level.t.log().Count(c.report), 1);
        // Compared exactly, since an inert enemy is not moved at all, not even by a rounding
        // error.
        EXPECT_EQ(still->transform().position().x, at.x);
        EXPECT_EQ(still->transform().position().y, at.y);
    }
}
