// The character's health: harm weighed once a frame, the blinking after a hit, death and the
// reload or respawn, the shield and its water rescue, the reset and the skins.
#include "HudWatch.h"
#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/platform/Application.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/PlayerInventory.h"
#include "game/player/HealthTargets.h"

#include <algorithm>

using engine::Key;
using player_test::PlayerLevel;

namespace {

// Two plain objects to report as sources of harm.
const char* kSources = R"({"name": "A"}, {"name": "B"},)";

// Sits on top of PlayerLevel with the two harm sources always in the scene, so a test can report
// "A" or "B" by name. The constructor settles the character first, which means each test begins
// from standing rather than from the moment of spawning.
struct HealthLevel : PlayerLevel {
    explicit HealthLevel(const std::string& extra = "", float x = 0, float y = 0)
        : PlayerLevel(kSources + extra, x, y) {
        Settle();
    }
    // The result of Find is dereferenced unchecked, so the name must belong to an object in the
    // level: A, B or one passed in through extra.
    engine::Object& Source(const char* name) { return *t.world().Find(name); }
    // A report alone costs nothing; the frame that follows weighs it. Tests that need several
    // reports weighed together call ShouldDie themselves and step the frame afterwards.
    void Hit(const char* source = "A") {
        pc->ShouldDie(Source(source));
        t.Frames(1);
    }
    game::HealthTargets& targets() { return game::HealthTargets::Of(t.world()); }
    // Counts over the whole list of sounds played in this world, so a test comparing with 1 also
    // proves that the clip was not played earlier.
    size_t Played(const std::string& clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
    bool Blinking() { return pc->globalAnimator->GetBool("Blinking"); }
};

// The checkpoint lit last, with or without a saved position; restoring puts the character at x = 5.
struct CheckpointProbe : engine::Behaviour, game::RespawnPoint {
    // Picks the branch after a death: true leads to LoadPosition and a respawn, false to loading
    // the level again.
    bool hasPosition = true;
    int loads = 0;
    bool HasSavePosition() const override { return hasPosition; }
    bool LoadPosition() override {
        ++loads;
        auto* pc = world().FindWithTag("Player")->GetComponent<game::PlayerCharacter>();
        // Goes through ResetPlayer, so the respawn also revives the character and refills the
        // lives. The false is the argument that makes the character fat when true.
        pc->ResetPlayer(engine::Vec3{5, 0, 0}, false);
        return true;
    }
};
BRIMBLE_COMPONENT_NAMED(CheckpointProbe, "HealthTestCheckpointProbe");

} // namespace

// Reports only collect in shouldDie and shouldNOTDie until the frame compares them. A source in
// both lists is cancelled; if any harmful source is left, one life goes however many there are. A
// and B together take 3 lives to 2, A with A overcome leaves 3, and A with B overcome still gives
// 2.
TEST(PlayerHealth, HarmIsWeighedOnceAFrame) {
    struct Case {
        const char* name;
        const char* harmful[2];
        const char* spared; // reported through ShouldNOTDie with a bounce, or null
        bool invulnerable;
        int lives;
    };
    const Case cases[] = {
        {"one source", {"A", nullptr}, nullptr, false, 2},
        {"two sources in one frame cost one life", {"A", "B"}, nullptr, false, 2},
        {"the same source twice", {"A", "A"}, nullptr, false, 2},
        {"harmful and overcome in one frame", {"A", nullptr}, "A", false, 3},
        {"another source overcome", {"A", nullptr}, "B", false, 2},
        {"while invulnerable", {"A", "B"}, nullptr, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthLevel l;
        l.pc->iddqd = c.invulnerable;
        for (const char* h : c.harmful)
            if (h) l.pc->ShouldDie(l.Source(h));
        // Passing false asks for no bounce, so these rows test the weighing alone; the stomp test
        // covers true.
        if (c.spared) l.pc->ShouldNOTDie(l.Source(c.spared), false);
        l.t.Frames(1);
        EXPECT_EQ(l.pc->lives(), c.lives);
        // Both lists must be empty after the frame, also when nothing was lost, or an old report
        // would be weighed again in the next one.
        EXPECT_TRUE(l.pc->shouldDie.empty());
        EXPECT_TRUE(l.pc->shouldNOTDie.empty());
        EXPECT_EQ(l.Played("sfx/hurt"), c.lives == 2 ? 1u : 0u);
    }
}

// The bounce has two parts: ShouldNOTDie clears the vertical speed at once, and the force acts in
// the next physics step. Sideways speed is left as it was.
TEST(PlayerHealth, AStompBouncesAtHalfTheJumpForce) {
    HealthLevel l;
    l.body->SetVelocity({2, -3});
    l.pc->ShouldDie(l.Source("A"));
    l.pc->ShouldNOTDie(l.Source("A"), true);
    l.pc->ShouldNOTDie(l.Source("A"), true); // reported twice, bounces once
    // Checked before any step runs. Clearing the fall of -3 first makes the bounce equally strong
    // whatever the speed of the landing.
    EXPECT_FLOAT_EQ(l.body->velocity().y, 0);
    EXPECT_FLOAT_EQ(l.body->velocity().x, 2);
    l.t.FixedSteps(1);
    // 225 N on 0.95 kg for one 0.02 s step, less one step of gravity at 2.4 times
    const float dt = 0.02f, expected = 225 / 0.95f * dt - 9.81f * 2.4f * dt;
    // 225 / 0.95 * 0.02 is about 4.74 and gravity takes about 0.47, leaving about 4.27. A second
    // bounce from the repeated report would give about 9.0, far outside the tolerance.
    EXPECT_NEAR(l.body->velocity().y, expected, 0.1f);
    l.t.Frames(1);
    EXPECT_EQ(l.pc->lives(), 3);
}

// Invulnerability and blinking start together with the hit and end together when no shield is up.
TEST(PlayerHealth, AHitBlinksForTwoSecondsAndIgnoresHitsMeanwhile) {
    HealthLevel l;
    l.Hit();
    EXPECT_EQ(l.pc->lives(), 2);
    EXPECT_TRUE(l.pc->iddqd);
    EXPECT_TRUE(l.Blinking());
    l.t.Seconds(1);
    l.Hit("B");
    EXPECT_EQ(l.pc->lives(), 2) << "a second hit within 2 s";
    // About 2.1 s after the first hit. Had the ignored hit at 1 s restarted the time, the
    // character would still be blinking here.
    l.t.Seconds(1.1f);
    EXPECT_FALSE(l.pc->iddqd);
    EXPECT_FALSE(l.Blinking());
    l.Hit("B");
    EXPECT_EQ(l.pc->lives(), 1) << "a hit after 2 s";
}

TEST(PlayerHealth, TheThirdHitKillsAndTheLevelReloads) {
    testing_support::TestWorld t;
    t.LoadScene("test_motion");
    // The Ref turns false once its object is destroyed, which is how the test notices the reload.
    // The plain pointer pc gives no such sign and must not be used after the loop.
    engine::Ref<engine::Object> player(t.world().FindWithTag("Player"));
    auto* pc = player->GetComponent<game::PlayerCharacter>();
    t.Frames(2);
    for (int hit = 0; hit < 3; ++hit) {
        pc->ShouldDie(*player); // any object serves as a source
        t.Frames(1);
        // Serves two waits: after the first two hits it outlasts the 2 s of invulnerability, so
        // that the next hit counts, and after the third it outlasts the 2 s before the reload.
        t.Seconds(2.1f);
    }
    // the reload comes 2 s after the third hit; the lines in between are the death sequence's
    EXPECT_FALSE(player) << "the level has been loaded again";
    engine::Object* fresh = t.world().FindWithTag("Player");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetComponent<game::PlayerCharacter>()->lives(), 3);
    EXPECT_TRUE(t.log().Contains("ANALITIKA: Saljem Died:LevelNumber:-1"));
    // Exactly one event: the death is reported once, not once for each hit.
    ASSERT_EQ(t.analytics().size(), 1u);
    EXPECT_EQ(t.analytics()[0].Find("event")->AsString(), "Died");
    EXPECT_EQ(t.analytics()[0].Find("LevelNumber")->AsInt(), -1);
}

TEST(PlayerHealth, TheDeathSequenceStepByStep) {
    HealthLevel l;
    // With one life left a single hit kills, which avoids waiting out the blinking between hits.
    l.pc->SetLives(1);
    l.Hit();
    EXPECT_EQ(l.pc->lives(), 0);
    EXPECT_TRUE(l.pc->dead);
    EXPECT_TRUE(l.pc->IsDead());
    EXPECT_TRUE(l.pc->anim->GetBool("Dead"));
    EXPECT_TRUE(l.input->IsInputDisabled());
    EXPECT_EQ(l.Played("sfx/die"), 1u);
    // Neither a direct death nor another hit may restart the sequence. The count of the death
    // sound, still 1 at the end, shows that it ran once.
    l.pc->DieImmediately(); // nothing while dead
    l.Hit("B");
    EXPECT_FALSE(testing_support::TransitionShown());
    // The transition comes about 1 s into the sequence: it is absent just after the death and
    // shown at 1.05 s.
    l.t.Seconds(1.05f);
    EXPECT_TRUE(testing_support::TransitionShown());
    EXPECT_EQ(l.Played("sfx/die"), 1u);
}

// Both endings start from the same death, and only hasPosition differs. The respawn keeps the
// level and its objects, while the reload replaces them.
TEST(PlayerHealth, ADeathRespawnsAtTheCheckpointWithASavedPositionOrReloads) {
    for (bool hasPosition : {true, false}) {
        SCOPED_TRACE(hasPosition ? "saved position" : "no saved position");
        testing_support::TestWorld t;
        t.LoadScene("test_motion"); // a scene with a name to reload by
        t.AddScene(
            R"({"objects": [{"name": "Checkpoint", "components": [{"type": "HealthTestCheckpointProbe"}]}]})");
        auto* pc = t.world().FindWithTag("Player")->GetComponent<game::PlayerCharacter>();
        auto* input = pc->GetComponent<game::PlayerInput>();
        auto* carried = pc->GetComponent<game::PlayerInventory>();
        auto& targets = game::HealthTargets::Of(t.world());
        auto* checkpoint = t.world().Find("Checkpoint")->GetComponent<CheckpointProbe>();
        checkpoint->hasPosition = hasPosition;
        targets.SetLatestCheckpoint(checkpoint);
        t.Frames(2);
        carried->numApples = 2;
        // The flag is static and outlives this world, so it is set back to false as soon as the
        // death sequence is over, before the checks and the next pass.
        engine::Application::SetEditor(true); // no analytics inside the editor
        pc->SetLives(1);
        pc->ShouldDie(*checkpoint->gameObject().transform().root());
        t.Frames(1);
        // Just past the 2 s at which the sequence ends in a respawn or a reload.
        t.Seconds(2.05f);
        engine::Application::SetEditor(false);
        EXPECT_TRUE(t.analytics().empty());
        EXPECT_FALSE(t.log().Contains("ANALITIKA"));
        if (hasPosition) {
            EXPECT_EQ(checkpoint->loads, 1);
            EXPECT_NEAR(pc->transform().position().x, 5, 0.01);
            EXPECT_FALSE(pc->dead);
            EXPECT_EQ(pc->lives(), 3);
            EXPECT_FALSE(input->IsInputDisabled());
            EXPECT_FALSE(testing_support::TransitionShown());
            EXPECT_EQ(carried->numApples, 0) << "the carried pick-ups are dropped";
        } else {
            // After a reload the checkpoint, added to the scene by hand, is gone. The pointers
            // taken earlier belong to the old level, so this branch looks everything up anew.
            EXPECT_EQ(t.world().Find("Checkpoint"), nullptr) << "the level was loaded again";
            EXPECT_EQ(t.world().FindWithTag("Player")->GetComponent<game::PlayerCharacter>()->lives(), 3);
        }
    }
}

// DieImmediately is not stopped by iddqd; what saves the character is the shield together with a
// savedPosition. Without the position the same call kills although the shield is up.
TEST(PlayerHealth, TheShieldRescuesFromWaterOnlyWithASafePosition) {
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "safe position recorded" : "no safe position");
        HealthLevel l;
        l.pc->ShieldsUp();
        EXPECT_TRUE(l.pc->shieldUp);
        EXPECT_TRUE(l.pc->iddqd);
        EXPECT_TRUE(l.pc->shieldSprite->activeSelf());
        EXPECT_TRUE(testing_support::ItemTimerRunning()) << "the item button counts the shield down";
        l.t.Seconds(1.2f); // the request for a safe position is made after 1 s and met standing
        EXPECT_EQ(l.pc->savedPosition.has_value(), true);
        // Removing the recorded position by hand makes the two passes differ in this one thing
        // only.
        if (!safe) l.pc->savedPosition.reset();
        l.pc->transform().SetPosition({3, 4, 0}); // into the water, far from the safe spot
        l.t.FixedSteps(1);
        l.pc->DieImmediately();
        if (!safe) {
            EXPECT_TRUE(l.pc->dead);
            continue;
        }
        EXPECT_FALSE(l.pc->dead);
        EXPECT_EQ(l.pc->lives(), 3);
        // Back at x = 0, where the character stood when the position was recorded, and not at x =
        // 3 where it fell in.
        EXPECT_NEAR(l.position().x, 0, 0.05);
        EXPECT_TRUE(l.input->IsInputDisabled());
        l.t.Frames(2);
        EXPECT_FALSE(l.pc->shieldUp) << "the shield ends on its next frame";
        EXPECT_FALSE(l.pc->iddqd);
        EXPECT_FALSE(l.pc->shieldSprite->activeSelf());
        EXPECT_EQ(l.Played("sfx/shieldsDown"), 1u);
        // Input comes back about 1.5 s after the rescue: still disabled after 1.4 s and two
        // frames, enabled 0.2 s later.
        l.t.Seconds(1.4f);
        EXPECT_TRUE(l.input->IsInputDisabled());
        l.t.Seconds(0.2f);
        EXPECT_FALSE(l.input->IsInputDisabled());
    }
}

// Blinking and shield both hold iddqd, and the end of one must not clear it for the other. The hit
// blinks until 2 s, the shield lasts until 5 s, and the checks fall at about 2.1, 4.95 and 5.15 s.
TEST(PlayerHealth, AShieldLastsFiveSecondsAndOutlastsTheBlinking) {
    HealthLevel l;
    l.Hit();
    l.pc->ShieldsUp();
    l.t.Seconds(1);
    // Were this call to restart the time, the shield would last until about 6 s and the last
    // checks would fail. The single power-up sound shows that it did nothing.
    l.pc->ShieldsUp(); // does not extend the first
    EXPECT_EQ(l.Played("sfx/powerup"), 1u);
    l.t.Seconds(1.1f);
    EXPECT_TRUE(l.pc->iddqd) << "the blinking ended, the shield keeps the invulnerability";
    EXPECT_FALSE(l.Blinking());
    l.t.Seconds(2.85f);
    EXPECT_TRUE(l.pc->shieldUp);
    l.t.Seconds(0.2f);
    EXPECT_FALSE(l.pc->shieldUp);
    EXPECT_FALSE(l.pc->iddqd);
}

// A position passed in wins over the StartGame marker, and the marker over the place where the
// character stands. The level starts it at x = 2, so the three outcomes 6, -4 and 2 cannot be
// confused.
TEST(PlayerHealth, ResetPlayerRevivesAtThePositionTheMarkerOrWhereItStands) {
    struct Case {
        const char* name;
        const char* marker;
        std::optional<engine::Vec3> position;
        float x;
    };
    const Case cases[] = {
        {"a position", R"({"name": "StartGame", "position": [-4, 0]},)", engine::Vec3{6, 0, 0}, 6},
        {"the start marker", R"({"name": "StartGame", "position": [-4, 0]},)", std::nullopt, -4},
        {"no start marker", "", std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthLevel l(c.marker, 2, 0);
        l.pc->SetLives(1);
        l.Hit();
        ASSERT_TRUE(l.pc->dead);
        // Leaves a report pending, so that the empty list checked below is the work of the reset
        // and not of a frame.
        l.pc->ShouldNOTDie(l.Source("B"), false);
        l.pc->ResetPlayer(c.position, true);
        EXPECT_NEAR(l.position().x, c.x, 0.01);
        EXPECT_FALSE(l.pc->dead);
        EXPECT_FALSE(l.pc->anim->GetBool("Dead"));
        EXPECT_EQ(l.pc->lives(), 3);
        EXPECT_TRUE(l.pc->GetFat());
        EXPECT_TRUE(l.pc->shouldNOTDie.empty());
    }
}

// AddHealth tells by its result whether a life was added; at the maximum of 3 it returns false.
TEST(PlayerHealth, LivesAreAddedUpToTheMaximum) {
    HealthLevel l;
    EXPECT_TRUE(l.pc->HasFullLives());
    EXPECT_FALSE(l.pc->AddHealth());
    l.pc->SetLives(2);
    EXPECT_FALSE(l.pc->HasFullLives());
    EXPECT_TRUE(l.pc->AddHealth());
    EXPECT_EQ(l.pc->lives(), 3);
}

TEST(PlayerHealth, SkinKeysChangeTheLookOnlyWithTheDebugToolsOn) {
    struct Case {
        const char* name;
        bool debug;
        Key key;
        const char* skin;
    };
    const Case cases[] = {
        {"Space: red", true, Key::Space, "CharacterOverrideAnimatorRed"},
        {"Left Alt: white", true, Key::LeftAlt, "CharacterOverrideAnimatorWhite"},
        {"Left Control: black", true, Key::LeftControl, "CharacterOverrideAnimatorBlack"},
        {"Space without the debug tools: the chosen skin stays", false, Key::Space,
         "CharacterOverrideAnimatorWhite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GlobalSettings::debugTools = c.debug;
        HealthLevel l;
        l.t.input().SetKey(c.key, true);
        // One frame with the key down is enough for the skin to change. In the last row the same
        // frame must leave the white skin in place.
        l.t.Frames(1);
        EXPECT_EQ(l.pc->skin(), c.skin);
        EXPECT_EQ(l.pc->anim->overrideController, c.skin);
        ASSERT_NE(l.pc->anim->runtimeController(), nullptr);
        l.t.input().SetKey(c.key, false);
    }
}

// Black is chosen first because a level starts with the white skin: keeping black shows that the
// failed change left the look alone instead of falling back to the start.
TEST(PlayerHealth, AMissingSkinTemplateKeepsTheLook) {
    HealthLevel l;
    l.pc->ChangeSkinBlack();
    l.pc->ChangeSkin("NoSuchSkin");
    EXPECT_EQ(l.pc->skin(), "CharacterOverrideAnimatorBlack");
    EXPECT_EQ(l.pc->anim->overrideController, "CharacterOverrideAnimatorBlack");
    EXPECT_EQ(l.t.log().Count("skin \"NoSuchSkin\""), 1);
    l.t.Frames(2);
    // The animator still plays its state after the failed change, so its controller was not lost.
    EXPECT_EQ(l.pc->anim->GetCurrentState().name, "Idle");
}
