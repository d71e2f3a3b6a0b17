/*
 * Senses what the character touches and turns move and jump requests into velocity, animation and
 * sound; it also switches the fat state and fires the fart cloud. In each physics step
 * CheckSurroundings refreshes forwardClear and grounded, and Move reads them to choose between
 * ground and air rules. cliffHangerState and cliffHangerTime link the two: they let a jump count
 * as a ground jump for a short time after walking off an edge, and tell that case from a jump
 * already made. Start has to find the body and the check boxes first; steps that need a missing
 * one are skipped.
 */
#include "game/player/PlayerCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/player/Fart.h"
#include "game/player/PlayerSounds.h"

#include <cmath>

namespace game {

namespace {

// The first box collider of a named child, or null (logged: the template is missing a part).
engine::BoxCollider* ChildBox(engine::Object& owner, const char* child) {
    engine::Object* o = owner.transform().Find(child);
    engine::BoxCollider* box = o ? o->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box)
        engine::Log::Error("PlayerCharacter on \"" + owner.path() + "\": no box collider on child \"" +
                               child + "\"; that check finds nothing",
                           &owner);
    return box;
}

engine::Vec2 Velocity(const engine::Ref<engine::Rigidbody>& body) {
    // Without a body the velocity reads as zero, so callers need no check of their own.
    return body ? body->velocity() : engine::Vec2{};
}

} // namespace

void PlayerCharacter::Describe(engine::Fields<PlayerCharacter>& f) {
    f.Public("maxSpeed", &PlayerCharacter::maxSpeed)
        .Public("maxAirSpeed", &PlayerCharacter::maxAirSpeed)
        .Public("jumpForce", &PlayerCharacter::jumpForce)
        .Public("whatIsGround", &PlayerCharacter::whatIsGround)
        .Public("jumpSmokeAnim", &PlayerCharacter::jumpSmokeAnim)
        .Public("fart", &PlayerCharacter::fart)
        .Public("grounded", &PlayerCharacter::grounded)
        .Public("debugFat", &PlayerCharacter::debugFat)
        .Public("groundCheckCollider", &PlayerCharacter::groundCheckCollider)
        .Public("fartReady", &PlayerCharacter::fartReady)
        .Public("textBaloon", &PlayerCharacter::textBaloon)
        .Public("shieldSprite", &PlayerCharacter::shieldSprite)
        .Public("maxLives", &PlayerCharacter::maxLives)
        .Public("shieldTime", &PlayerCharacter::shieldTime)
        .Private("lives", &PlayerCharacter::lives_)
        .Private("dead", &PlayerCharacter::dead)
        .Private("iddqd", &PlayerCharacter::iddqd)
        .Private("damageTime", &PlayerCharacter::damageTime)
        .Private("shieldUp", &PlayerCharacter::shieldUp)
        .Private("shieldStartTime", &PlayerCharacter::shieldStartTime)
        .Private("saveFrequency", &PlayerCharacter::saveFrequency)
        .Private("globalAnimator", &PlayerCharacter::globalAnimator)
        .Private("facingRight", &PlayerCharacter::facingRight)
        .Private("anim", &PlayerCharacter::anim)
        .Private("forwardClear", &PlayerCharacter::forwardClear)
        .Private("doubleJumped", &PlayerCharacter::doubleJumped)
        .Private("fat", &PlayerCharacter::fat)
        .Private("rBody", &PlayerCharacter::rBody)
        .Private("playerSounds", &PlayerCharacter::playerSounds)
        .Private("forwardCollider", &PlayerCharacter::forwardCollider)
        .Private("lastGrounded", &PlayerCharacter::lastGrounded)
        .Private("lastFarted", &PlayerCharacter::lastFarted)
        .Private("fartedCoolDown", &PlayerCharacter::fartedCoolDown)
        .Private("fartForce", &PlayerCharacter::fartForce)
        .Private("lastMove", &PlayerCharacter::lastMove)
        .Private("finalVelocity", &PlayerCharacter::finalVelocity)
        .Private("cliffHangerState", &PlayerCharacter::cliffHangerState)
        .Private("cliffHangerTime", &PlayerCharacter::cliffHangerTime)
        .Private("needToSavePosition", &PlayerCharacter::needToSavePosition)
        .Private("lastSave", &PlayerCharacter::lastSave)
        .Method("Flip", &PlayerCharacter::Flip)
        .Method("SetFat", &PlayerCharacter::SetFat)
        .Method("Fart", &PlayerCharacter::Fart)
        .Method("DoJump", &PlayerCharacter::DoJump)
        .Method("Die", &PlayerCharacter::Die)
        .Method("DieImmediately", &PlayerCharacter::DieImmediately)
        .Method("ShieldsUp", &PlayerCharacter::ShieldsUp)
        .Method("UnDie", &PlayerCharacter::UnDie)
        .Method("ChangeSkin", &PlayerCharacter::ChangeSkin)
        .Method("ChangeSkinRed", &PlayerCharacter::ChangeSkinRed)
        .Method("ChangeSkinWhite", &PlayerCharacter::ChangeSkinWhite)
        .Method("ChangeSkinBlack", &PlayerCharacter::ChangeSkinBlack);
}

void PlayerCharacter::Awake() {
    engine::Object* image = transform().Find("image");
    // Without an "image" child anim stays empty, which is why each use of it below tests it first.
    anim.Reset(image ? image->GetComponent<engine::Animator>() : nullptr);
}

void PlayerCharacter::Start() {
    rBody.Reset(gameObject().GetComponentInChildren<engine::Rigidbody>(true));
    if (!rBody)
        engine::Log::Error("PlayerCharacter on \"" + gameObject().path() + "\": no Rigidbody", &gameObject());
    groundCheckCollider.Reset(ChildBox(gameObject(), "GroundCheck"));
    forwardCollider.Reset(ChildBox(gameObject(), "ForwardCheck"));
    playerSounds.Reset(GetComponent<PlayerSounds>());
    // Comes last, once the body, the check boxes and the sounds have been looked up.
    StartHealth();
}

void PlayerCharacter::FixedUpdate() {
    CheckSurroundings();
}

void PlayerCharacter::Update() {
    WeighHarm(); // before the fat switch
    // Polling debugFat lets a change of that field switch the state. SetFat writes the field back,
    // so a direct call is not undone here in the next frame.
    SetFat(debugFat);
    ReadSkinKeys();
}

// The wall check comes first because the ledge step relies on a fresh forwardClear. Without a
// ground check box, grounded and the animator's values simply keep their last state.
void PlayerCharacter::CheckSurroundings() {
    auto& physics = world().GetService<engine::PhysicsWorld>();
    if (engine::BoxCollider* box = forwardCollider.get()) {
        engine::Bounds b = box->bounds();
        forwardClear = physics.OverlapArea(b.min, b.max, whatIsGround, forwardCheckCollisions) == 0;
    }
    if (engine::BoxCollider* box = groundCheckCollider.get()) {
        engine::Bounds b = box->bounds();
        int hits = physics.OverlapArea(b.min, b.max, whatIsGround, groundCheckCollisions);
        if (!HasGround(hits))
            if (engine::Collider* ledge = StepOntoLedge(physics, b)) {
                // The ledge takes the place of the earlier hits, so HasGround and OnGround treat
                // it like any other ground collider.
                groundCheckCollisions[0] = ledge;
                hits = 1;
            }
        if (HasGround(hits))
            OnGround(hits);
        else
            OnNoGround();
        // Updated only after OnNoGround, which needs the value of the previous step to notice the
        // moment the ground is lost.
        lastGrounded = grounded;
        if (engine::Animator* a = anim.get()) {
            a->SetBool("Ground", grounded);
            a->SetFloat("vSpeed", Velocity(rBody).y);
        }
    }
    // in the air the character does not cling to walls
    if (!forwardClear && !grounded && rBody) rBody->SetVelocity({0, rBody->velocity().y});
}

engine::Collider* PlayerCharacter::StepOntoLedge(engine::PhysicsWorld& physics,
                                                 const engine::Bounds& ground) {
    engine::BoxCollider* forward = forwardCollider.get();
    // With a wall ahead there is no free space to step into, and without a body nothing to hold
    // up.
    if (!forward || !forwardClear || !rBody) return nullptr;
    // Below the forward check and in front of the feet a ledge's top corner can catch the body's
    // lower front; the ground check under the feet does not reach it and the wall check does not
    // see it, so it would hold the character in the air. Its top is low enough to step onto.
    engine::Bounds front = forward->bounds();
    // The side is read from where the boxes are now, not from the facingRight field.
    bool facingRightNow = front.center().x >= ground.center().x;
    float x = facingRightNow ? front.max.x - kLedgeProbeInset : front.min.x + kLedgeProbeInset;
    // The ray covers just the gap between the two boxes: with the forward box's bottom at 1.0 and
    // the ground box's bottom at 0.6 it is 0.4 long. With no gap there is nothing to probe.
    float top = front.min.y, depth = top - ground.min.y;
    if (depth <= 0) return nullptr;
    std::optional<engine::RaycastHit> hit =
        physics.Raycast({x, top}, {0, -1}, depth, whatIsGround, engine::QueryTriggers::Ignore);
    if (!hit) return nullptr;
    // Lifts the character until the ledge's top is level with the middle of the ground box: a hit
    // at 0.9 with the middle at 0.7 raises it by 0.2. A lower hit moves nothing but still counts
    // as ground.
    float rise = hit->point.y - ground.center().y;
    if (rise > 0) transform().SetPosition(transform().position() + engine::Vec3{0, rise, 0});
    return hit->collider;
}

// Reads groundCheckCollisions, so it must follow the query that filled it, with that query's
// count. Two or more hits count as ground without a look at what they are.
bool PlayerCharacter::HasGround(int hits) const {
    if (hits == 0) return false;
    if (hits > 1) return true;
    // a one-way floor that is letting the character through is not ground on its own
    engine::Object& only = groundCheckCollisions[0]->gameObject();
    auto* floor = only.GetComponent<engine::BoxCollider>();
    return !(only.CompareTag("PassableCollider") && floor && !floor->enabled());
}

void PlayerCharacter::OnGround(int hits) {
    grounded = true;
    doubleJumped = false;
    cliffHangerState = CliffHanger::Grounded;
    // A position is stored only on request, and the request is closed only once one has been
    // stored.
    if (!needToSavePosition || !rBody) return;
    // standing on water keeps the request for a safe position open
    for (int i = 0; i < hits; ++i)
        if (groundCheckCollisions[size_t(i)]->gameObject().CompareTag("Water")) return;
    savedPosition = rBody->position();
    lastSave = world().clock().time;
    needToSavePosition = false;
}

void PlayerCharacter::OnNoGround() {
    grounded = false;
    // The grace period starts once per walk off an edge: after a jump the state is Jumped, and on
    // later steps in the air lastGrounded is already false.
    if (lastGrounded && cliffHangerState == CliffHanger::Grounded) {
        cliffHangerState = CliffHanger::Hanging;
        cliffHangerTime = world().clock().time;
    }
}

bool PlayerCharacter::CountsAsGrounded() const {
    // Hanging does not end by itself; the elapsed time decides. With a duration of 0.1 s, a jump
    // 0.05 s after the edge is still a ground jump.
    return grounded || (cliffHangerState == CliffHanger::Hanging &&
                        world().clock().time - cliffHangerTime < cliffHangerDuration);
}

// The sign of move is the direction and its size scales the speed. A call with move at 0 and stop
// set gives one slower step from lastMove; lastMove is then 0, so a repeated call gives no
// sideways speed.
void PlayerCharacter::Move(float move, bool stop, bool jump) {
    // Starts from the body's own velocity, so the vertical speed is kept, and the sideways speed
    // too when neither move nor stop asks for a change on the ground.
    finalVelocity = Velocity(rBody);
    if (CountsAsGrounded()) {
        if (engine::Animator* a = anim.get()) a->SetFloat("Speed", std::fabs(move));
        if (move != 0)
            finalVelocity.x = maxSpeed * move;
        else if (stop)
            finalVelocity.x = lastMove * maxSpeed * 0.5f; // a last step at half speed in the old direction
        if (jump) {
            // DoJump clears the body's velocity but leaves finalVelocity.x alone, so the running
            // speed returns with the write at the end of Move.
            DoJump(false);
            if (!forwardClear) finalVelocity.x = 0; // a jump against a wall goes straight up
        }
    } else {
        // A fat character gets no air jump, though the ground branch still lets it jump.
        if (jump && !fat && !doubleJumped) {
            // after a ground jump cliffHangerTime is 0, so this always marks the air jump as used;
            // after walking off an edge the air jump stays available once more
            if (world().clock().time - cliffHangerTime > cliffHangerDuration) doubleJumped = true;
            DoJump(true);
        }
        // forwardClear changes only at the next check, so a turn away from a wall in the air still
        // gets no sideways speed in this call.
        if (!forwardClear)
            finalVelocity.x = 0;
        else if (move != 0)
            finalVelocity.x = maxAirSpeed * move;
        else if (stop)
            finalVelocity.x = lastMove * maxAirSpeed * 0.5f;
    }
    if (rBody) rBody->SetVelocity(finalVelocity);
    // With move at 0 neither test holds, so a standing character keeps its facing.
    if ((move > 0 && !facingRight) || (move < 0 && facingRight)) Flip();
    lastMove = move;
}

void PlayerCharacter::DoJump(bool doubleJump) {
    if (doubleJump) {
        if (engine::Animator* smoke = jumpSmokeAnim.get()) smoke->SetTrigger("play");
        if (playerSounds) PlaySound(playerSounds->doubleJumpSound, 0.2f);
    } else if (playerSounds) {
        PlaySound(playerSounds->jumpSound, 1.0f);
    }
    // Cleared at once rather than at the next physics check, so a second Move before that check
    // cannot make another ground jump.
    grounded = false;
    if (engine::Animator* a = anim.get()) a->SetBool("Ground", false);
    if (rBody) {
        // Starting from rest gives a jump the same push whether the character was falling or
        // rising. finalVelocity.y is cleared as well, or Move would write the old vertical speed
        // back.
        rBody->SetVelocity({0, 0});
        finalVelocity.y = 0;
        rBody->AddForce({0, jumpForce}, engine::ForceMode::Force);
    }
    // Keeps OnNoGround from starting a grace period when the body leaves the ground by jumping.
    cliffHangerState = CliffHanger::Jumped;
    cliffHangerTime = 0;
}

void PlayerCharacter::Flip() {
    facingRight = !facingRight;
    auto mirror = [](engine::Transform& t) {
        engine::Vec3 s = t.localScale();
        t.SetLocalScale({-s.x, s.y, s.z});
    };
    // Negating the root's x scale also carries the ForwardCheck child over to the side the
    // character now faces.
    mirror(transform());
    // the shield and the speech balloon keep reading the right way
    if (shieldSprite) mirror(shieldSprite->transform());
    if (textBaloon) mirror(textBaloon->transform());
}

void PlayerCharacter::SetFat(bool state) {
    // Update calls this every frame, so only a real change may pass: otherwise the sound would
    // repeat and maxSpeed would drift.
    if (state == fat) return;
    fat = state;
    debugFat = state;
    if (playerSounds) PlaySound(state ? playerSounds->getFatSound : playerSounds->getThinSound, 1.0f);
    if (engine::Animator* a = anim.get()) a->SetLayerWeight(1, state ? 1.0f : 0.0f);
    // The change is relative, so gaining and losing fat cancel out: 5 becomes 4, then 5 again.
    // maxAirSpeed is not touched.
    maxSpeed += state ? -1.0f : 1.0f;
}

void PlayerCharacter::Fart() {
    float now = world().clock().time;
    // Two conditions must hold: the previous cloud has come back, since ReturnFartToPlayer sets
    // fartReady, and the cooldown has passed.
    if (!fartReady || now - lastFarted < fartedCoolDown) return;
    engine::Object* cloud = fart.get();
    if (!cloud) {
        engine::Log::Error("PlayerCharacter on \"" + gameObject().path() + "\": field \"fart\" is not set",
                           &gameObject());
        return;
    }
    // Set only after the cloud is known to exist, so a failed attempt does not use up the
    // cooldown.
    lastFarted = now;
    engine::Vec3 scale = transform().localScale();
    cloud->transform().SetParent(nullptr, true); // the cloud stays where it was while it plays
    // The cloud has no parent now, so it takes over the character's scale, sign included, to face
    // the same way.
    cloud->transform().SetLocalScale(scale);
    // The qualified name is needed because plain Fart means the method inside this class. The x
    // force follows the facing: 3 at scale -1 becomes -3.
    if (auto* push = cloud->GetComponent<game::Fart>())
        push->fartForce = {fartForce.x * scale.x, fartForce.y};
    if (auto* a = cloud->GetComponent<engine::Animator>()) a->SetTrigger("Fart");
    fartReady = false;
    if (playerSounds) PlaySound(playerSounds->fartSound, 1.0f);
}

bool PlayerCharacter::IsFalling() const {
    // Standing still gives 0 and so does a missing body; neither counts as falling.
    return Velocity(rBody).y < 0;
}

void PlayerCharacter::PlaySound(const engine::AudioClipAsset& clip, float volume) {
    SoundManager::Play(clip, gameObject(), volume);
}

BRIMBLE_COMPONENT(PlayerCharacter);

} // namespace game
