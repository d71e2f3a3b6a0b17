// The damage flash: made with the character, it flashes in when the character is hurt and is gone
// again when the blinking ends.
#include "game/ui/DamageCanvas.h"
#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/core/Singleton.h"
#include "game/player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace {

// Returns -1 when there is no canvas or no group. That lies outside the 0 to 1 range of an alpha,
// so a missing flash can't pass for one that has faded to 0.
float Strength() {
    game::DamageCanvas* canvas = game::Singleton<game::DamageCanvas>::Current();
    return canvas && canvas->group ? canvas->group->alpha : -1;
}

} // namespace

TEST(DamageCanvas, AHitFlashesTheEdgesOfTheScreenForTheBlinking) {
    testing_support::TestWorld t;
    t.AddScene(R"({"objects": [{"name": "Source"}, {"template": "Player", "position": [0, 0]}]})");
    t.Frames(1);
    ASSERT_NE(game::Singleton<game::DamageCanvas>::Current(), nullptr) << "made before the first frame";
    EXPECT_FLOAT_EQ(Strength(), 0);
    auto* pc = t.world().FindWithTag("Player")->GetComponent<game::PlayerCharacter>();
    pc->ShouldDie(*t.world().Find("Source"));
    t.Frames(1);
    // The checks fall at about 0.2, 0.8, 1.4 and 2.1 seconds after the hit: full, still full,
    // partly faded, gone.
    t.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Strength(), 1);
    t.Seconds(0.6f);
    EXPECT_FLOAT_EQ(Strength(), 1) << "held";
    t.Seconds(0.6f);
    EXPECT_GT(Strength(), 0.05f) << "fading out";
    EXPECT_LT(Strength(), 0.95f);
    t.Seconds(0.7f);
    EXPECT_FLOAT_EQ(Strength(), 0);
}

TEST(DamageCanvas, ANewFlashStartsOverFromTheCurrentStrength) {
    testing_support::TestWorld t;
    game::DamageCanvas* canvas = game::DamageCanvas::inst();
    ASSERT_NE(canvas, nullptr);
    t.Frames(1);
    canvas->ShowDamageFor(1);
    t.Seconds(0.8f);
    float fading = Strength();
    EXPECT_LT(fading, 1);
    // Restarts the flash while the first is fading at 0.8 s. It is back at full strength 0.3 s
    // later and gone after 1.3 s, so the second call gets a complete run of its own.
    canvas->ShowDamageFor(1);
    t.Seconds(0.3f);
    EXPECT_FLOAT_EQ(Strength(), 1);
    t.Seconds(1);
    EXPECT_FLOAT_EQ(Strength(), 0);
}
