/*
 * Runs a small state machine on the world clock: a start delay, then in and out by turns. The
 * animator's bool "extend" is itself the record of the phase, and currentStateStart says when that
 * phase began. Awake finds the animator and the harm collider, and Update makes the changes. The
 * world speed reaches the animator through a listener that runs only while the component is
 * enabled.
 */
#include "game/hazards/WallSpike.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/WorldClock.h"

#include <array>
#include <vector>

namespace game {

BRIMBLE_COMPONENT(WallSpike);

void WallSpike::Describe(engine::Fields<WallSpike>& f) {
    f.Public("extendedTime", &WallSpike::extendedTime)
        .Public("retractedTime", &WallSpike::retractedTime)
        .Public("startPause", &WallSpike::startPause)
        .Public("currentStateStart", &WallSpike::currentStateStart)
        .Private("inStartPause", &WallSpike::inStartPause)
        .Private("animator", &WallSpike::animator)
        .Private("speed", &WallSpike::speed)
        .Method("UpdateSpeed", &WallSpike::UpdateSpeed);
}

void WallSpike::Awake() {
    animator.Reset(GetComponent<engine::Animator>());
    if (!animator)
        engine::Log::Info("WallSpike on \"" + gameObject().path() +
                          "\": no Animator on the object; the spikes never move");
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders)
        if (c->gameObject().CompareTag("Kill")) {
            harm_.Reset(c);
            break;
        }
    currentStateStart = WorldClock::Now();
    // With a startPause of 0 the first retracted phase begins right here.
    inStartPause = startPause > 0;
}

void WallSpike::OnEnable() {
    speedListener_.Follow(*this, [this](float s) { UpdateSpeed(s); });
}

void WallSpike::OnDisable() {
    speedListener_.Stop();
}

void WallSpike::UpdateSpeed(float newSpeed) {
    speed = newSpeed;
    if (engine::Animator* a = animator.get()) a->SetFloat("Speed", newSpeed);
}

bool WallSpike::Extended() const {
    engine::Animator* a = animator.get();
    return a && a->GetBool("extend");
}

// Makes at most one phase change per call. With startPause 1 and both times 2, a spike that wakes
// at 0 ends its delay at 1, comes out at 3, goes in at 5 and comes out again at 7. Each phase is
// timed from the frame that noticed the change, so a late frame pushes the later changes back too.
void WallSpike::Update() {
    engine::Animator* a = animator.get();
    if (!a) return;
    float now = WorldClock::Now();
    float inPhase = now - currentStateStart;
    if (inStartPause) {
        if (inPhase < startPause) return;
        inStartPause = false;
        currentStateStart = now;
    } else if (a->GetBool("extend")) {
        if (inPhase < extendedTime) return;
        a->SetBool("extend", false);
        currentStateStart = now;
    } else if (inPhase >= retractedTime) {
        a->SetBool("extend", true);
        currentStateStart = now;
        WakeWhatTheBladesReach();
    }
}

// Looks up to eight solid colliders in the box around the harm collider and wakes their bodies;
// colliders without a body are passed over.
void WallSpike::WakeWhatTheBladesReach() {
    const engine::Collider* harm = harm_.get();
    if (!harm) return;
    engine::Bounds reach = harm->bounds();
    std::array<engine::Collider*, 8> found{};
    int n = engine::Physics::OverlapArea(reach.min, reach.max, engine::Layers::kAll, found,
                                         engine::QueryTriggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (engine::Rigidbody* body = found[size_t(i)]->attachedRigidbody()) body->WakeUp();
}

} // namespace game
