// The fart cloud: each puff begins its contacts afresh, so it lifts the character that let it go
// even standing still, and pushes every loose body once per puff.
#include "game/player/Fart.h"
#include "PlayerFixture.h"
#include "engine/core/Object.h"

using player_test::PlayerLevel;

namespace {

struct FartLevel : PlayerLevel {
    explicit FartLevel(const std::string& extra = "") : PlayerLevel(extra) {
        input->SetEnabled(false);
        Settle();
        t.Seconds(1); // past the cooldown counted from the start of the run
    }
    game::Fart& cloud() { return *pc->fart->GetComponent<game::Fart>(); }
    // Fires and lets a few physics steps run; the highest upward speed the character reached.
    float FireAndWatchLift() {
        pc->Fart();
        float top = body->velocity().y;
        for (int i = 0; i < 5; ++i) {
            t.FixedSteps(1);
            top = std::max(top, body->velocity().y);
        }
        return top;
    }
};

} // namespace

TEST(Fart, EveryPuffLiftsTheCharacterStandingStill) {
    FartLevel l;
    EXPECT_GT(l.FireAndWatchLift(), 1.0f) << "the first puff";
    l.cloud().ReturnFartToPlayer();
    l.Settle();
    l.t.Seconds(1);
    EXPECT_GT(l.FireAndWatchLift(), 1.0f) << "a second puff without a turn in between";
}

TEST(Fart, PushesEachBodyOncePerPuffEvenIfItComesBack) {
    // a weightless crate where the cloud rests, behind the character
    FartLevel l(R"({"name": "Crate", "position": [-0.3, 0.35], "components": [
                     {"type": "Rigidbody", "fields": {"gravityScale": 0, "mass": 3}},
                     {"type": "BoxCollider", "fields": {"size": [0.3, 0.3]}}]},)");
    engine::Object& crate = *l.t.world().Find("Crate");
    auto& crateBody = *crate.GetComponent<engine::Rigidbody>();
    auto pushesOnePuff = [&] {
        engine::Vec3 at = l.pc->fart->transform().position(); // where the cloud rests now
        crate.transform().SetPosition({at.x + 0.1f, at.y, 0});
        crateBody.SetVelocity({0, 0});
        l.t.FixedSteps(1);
        l.pc->Fart();
        l.t.FixedSteps(3);
        float pushed = crateBody.velocity().x;
        // out of the cloud and back in during the same puff
        crate.transform().SetPosition({-5, 0.35f, 0});
        l.t.FixedSteps(2);
        crateBody.SetVelocity({0, 0});
        crate.transform().SetPosition({at.x + 0.1f, at.y, 0});
        l.t.FixedSteps(3);
        EXPECT_FLOAT_EQ(crateBody.velocity().x, 0) << "pushed a second time in one puff";
        return pushed;
    };
    EXPECT_LT(pushesOnePuff(), -1.0f) << "the opposite way to the fart force, whatever its mass";
    l.cloud().ReturnFartToPlayer();
    l.Settle();
    l.t.Seconds(1);
    EXPECT_LT(pushesOnePuff(), -1.0f) << "a new puff pushes again";
}
