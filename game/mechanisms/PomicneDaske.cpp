/*
 * Turns requests to flip the boards into animator triggers and sounds, while the change of `state`
 * waits for the animation's callbacks. StateChange reads `state` to choose between DropBoards and
 * RaiseBoards, neither of which writes it. Update times the return or the cycle from
 * currentStateStart. Whether the boards carry the player rests on two flags with separate writers,
 * colliderAnim set here and colliderPassable set by the floor, joined in ResolveCollider.
 */
#include "game/mechanisms/PomicneDaske.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/core/WorldClock.h"
#include "game/mechanisms/OnScreen.h"

#include <vector>

namespace game {

BRIMBLE_COMPONENT(PomicneDaske);

void PomicneDaske::Describe(engine::Fields<PomicneDaske>& f) {
    f.Public("leverTrigger", &PomicneDaske::leverTrigger)
        .Public("cookTrigger", &PomicneDaske::cookTrigger)
        .Public("returnAfter", &PomicneDaske::returnAfter)
        .Public("state", &PomicneDaske::state)
        .Public("startState", &PomicneDaske::startState)
        .Public("currentStateStart", &PomicneDaske::currentStateStart)
        .Public("colliderAnim", &PomicneDaske::colliderAnim)
        .Public("colliderPassable", &PomicneDaske::colliderPassable)
        .Public("soundDown", &PomicneDaske::soundDown)
        .Public("soundUp", &PomicneDaske::soundUp)
        .Private("enemyCollider", &PomicneDaske::enemyCollider)
        .Method("DropBoards", &PomicneDaske::DropBoards)
        .Method("RaiseBoards", &PomicneDaske::RaiseBoards)
        .Method("StateChange", &PomicneDaske::StateChange)
        .Method("ResolveCollider", &PomicneDaske::ResolveCollider)
        .Method("StateTransit", &PomicneDaske::StateTransit)
        .Method("StateUp", &PomicneDaske::StateUp)
        .Method("StateDown", &PomicneDaske::StateDown)
        .Method("EnableCollider", &PomicneDaske::EnableCollider)
        .Method("DisableCollider", &PomicneDaske::DisableCollider);
}

void PomicneDaske::Awake() {
    animator_ = GetComponent<engine::Animator>();
    std::vector<engine::SpriteRenderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (engine::SpriteRenderer* r : found) images_.emplace_back(r);
    // A trigger box on the parent counts as no box, and the log line below is then written.
    if (engine::Object* parent = transform().parent())
        if (auto* box = parent->GetComponent<engine::BoxCollider>(); box && !box->isTrigger) solidBox_ = box;
    if (!solidBox_)
        engine::Log::Info("PomicneDaske on \"" + gameObject().path() +
                          "\": no solid box on its parent object; the boards cannot be stood on");
    if (!animator_)
        engine::Log::Info("PomicneDaske on \"" + gameObject().path() +
                          "\": no Animator; the boards never move");
}

void PomicneDaske::Start() {
    // Sets the trigger directly instead of calling DropBoards, so boards that start down make no
    // sound. `state` keeps its value until a callback changes it.
    if (startState == StartState::Down && animator_) animator_->SetTrigger("Spusti");
    // Touch mode stops here: its trigger box must stay on, and its wait begins only with a touch.
    if (cookTrigger) return;
    // OnTriggerEnter does not check the mode itself; switching the trigger box off is what keeps a
    // touch from dropping lever or cycle boards.
    if (auto* trigger = GetComponent<engine::BoxCollider>(); trigger && trigger->isTrigger)
        trigger->SetEnabled(false);
    // The first period of a cycle counts from now. Counted from 0, a world clock already past
    // returnAfter would flip the boards at the first update.
    if (!leverTrigger) currentStateStart = WorldClock::Now();
}

bool PomicneDaske::OnScreen() const {
    for (const auto& ref : images_)
        if (const engine::SpriteRenderer* r = ref.get(); r && IsOnScreen(*r)) return true;
    return false;
}

void PomicneDaske::DropBoards() {
    // Only the sound depends on being seen; boards off screen still move, silently.
    if (soundDown && OnScreen()) SoundManager::Play(soundDown, gameObject());
    if (animator_) animator_->SetTrigger("Spusti");
}

void PomicneDaske::RaiseBoards() {
    if (soundUp && OnScreen()) SoundManager::Play(soundUp, gameObject());
    if (animator_) animator_->SetTrigger("Digni");
}

void PomicneDaske::StateChange() {
    if (state == State::Down)
        RaiseBoards();
    else if (state == State::Up)
        DropBoards();
}

bool PomicneDaske::Use(engine::Object&) {
    StateChange();
    return true;
}

bool PomicneDaske::UnUse(engine::Object&) {
    StateChange();
    return true;
}

void PomicneDaske::OnTriggerEnter(engine::Collider& other) {
    // A touch while the boards are down or in transit neither sets the trigger again nor restarts
    // the wait.
    if (!other.gameObject().CompareTag("Player") || state != State::Up) return;
    DropBoards();
    // With returnAfter 0 no wait is started, so the touch brings no timed return.
    if (returnAfter != 0) currentStateStart = WorldClock::Now();
}

void PomicneDaske::Update() {
    float t = WorldClock::Now();
    if (cookTrigger) {
        // Touched at 10 with returnAfter 2, the boards are due back at the first update at or
        // after 12. A start of 0 means no wait is running.
        if (currentStateStart > 0 && t - currentStateStart >= returnAfter) {
            // a return that falls due mid-swing is dropped, not put off
            if (state == State::Down) RaiseBoards();
            currentStateStart = 0;
        }
    } else if (!leverTrigger) {
        if (t - currentStateStart >= returnAfter) {
            StateChange();
            // Restarted even if StateChange did nothing because the boards were in transit: with a
            // period of 2, a flip lost at 10 is tried again at 12.
            currentStateStart = t;
        }
    }
}

void PomicneDaske::ResolveCollider() {
    if (engine::BoxCollider* box = solidBox_.get()) box->SetEnabled(colliderAnim && colliderPassable);
}

void PomicneDaske::EnableCollider() {
    colliderAnim = true;
    ResolveCollider();
    // The enemies' box follows the animation alone; colliderPassable, which depends on the
    // player's height, has no part in it.
    if (engine::BoxCollider* box = enemyCollider.get()) box->SetEnabled(true);
}

void PomicneDaske::DisableCollider() {
    colliderAnim = false;
    ResolveCollider();
    if (engine::BoxCollider* box = enemyCollider.get()) box->SetEnabled(false);
}

} // namespace game
