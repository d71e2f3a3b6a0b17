#pragma once
// PlayerCharacter: the controller of the player character, a physics body driven by setting its
// velocity every physics step. It owns the ground and forward (wall) checks, running and air
// control, the ground jump and the one air jump, the short grace after walking off an edge (the
// cliff-hanger states), turning, the fat state, the fart jump, the animation parameters of the
// "image" child and the movement sounds.
//
// It reads no input of its own: PlayerInput calls Move once per physics step. The ground and
// forward checks run in FixedUpdate, into buffers made at construction: a physics step of the
// controller allocates nothing.
//
// Children found by name: "image" (sprite and main animator), "GroundCheck" and "ForwardCheck"
// (box colliders used only as query areas; keep them switched off so they take no part in
// contacts). The jump smoke, the fart cloud, the shield sprite and the speech balloon are set in the
// level editor.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
class Animator;
struct AudioClipAsset;
class BoxCollider;
struct Bounds;
class Collider;
class Object;
class PhysicsWorld;
class Rigidbody;
} // namespace engine

namespace game {

class PlayerSounds;

// How the character last left the ground.
enum class CliffHanger {
    Grounded = 0, // standing on ground
    Jumped = 1,   // left the ground by a jump
    Hanging = 2,  // walked or was carried off an edge: ground rules hold for cliffHangerDuration
};

class PlayerCharacter : public engine::Behaviour {
public:
    static constexpr int kCheckSlots = 10;
    // How far inside the wall check's front edge the ledge probe looks down, metres.
    static constexpr float kLedgeProbeInset = 0.01f;
    // Grace period after walking off an edge, seconds of game time.
    static constexpr float cliffHangerDuration = 0.1f;

    bool facingRight = true; // the horizontal scale is positive

    // Movement, set in the level editor.
    float maxSpeed = 4.5f;     // units per second on the ground at full input
    float maxAirSpeed = 3.6f;  // units per second in the air at full input
    float jumpForce = 450;     // upward force acting during one physics step
    uint32_t whatIsGround = 0; // layer mask of what counts as ground and as walls
    engine::Ref<engine::Animator> jumpSmokeAnim;
    engine::Ref<engine::Object> fart; // the fart cloud, a child while idle

    bool grounded = false;
    engine::Ref<engine::Animator> anim; // the "image" child's animator
    bool forwardClear = true;
    bool doubleJumped = false;
    bool debugFat = false; // wanted fat state, applied each frame
    bool fat = false;
    engine::Ref<engine::Rigidbody> rBody;
    engine::Ref<PlayerSounds> playerSounds;
    std::array<engine::Collider*, kCheckSlots> groundCheckCollisions{};
    std::array<engine::Collider*, kCheckSlots> forwardCheckCollisions{};
    engine::Ref<engine::BoxCollider> groundCheckCollider;
    engine::Ref<engine::BoxCollider> forwardCollider;
    bool lastGrounded = true;
    float lastFarted = 0;
    float fartedCoolDown = 0.7f;
    engine::Vec2 fartForce{150, 100};
    bool fartReady = true;
    float lastMove = 0;
    engine::Vec2 finalVelocity;
    CliffHanger cliffHangerState = CliffHanger::Grounded;
    float cliffHangerTime = 0;

    // Shared with health, damage and respawn: flipped back on a turn, and the safe position the
    // ground check records while a shield is up.
    engine::Ref<engine::Object> textBaloon;
    engine::Ref<engine::Object> shieldSprite;
    bool needToSavePosition = false;
    std::optional<engine::Vec2> savedPosition;
    float lastSave = 0;

    // Health, standing in until damage and death are built.
    int lives = 3;
    int maxLives = 3;
    bool dead = false;
    bool IsDead() const { return dead; }

    static void Describe(engine::Fields<PlayerCharacter>& f);

    // One physics step of movement: move in [-1, 1]; stop in the one step in which the horizontal
    // input has just returned to 0; jump asks for a jump.
    void Move(float move, bool stop, bool jump);
    void DoJump(bool doubleJump);
    void Flip();
    void SetFat(bool state);
    bool GetFat() const { return fat; }
    // Starts a fart jump unless the cloud is still out or the cooldown has not passed.
    void Fart();
    bool IsFalling() const;

    // The ground check, then the forward check, over the two child boxes (called each physics step).
    void CheckSurroundings();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool HasGround(int hits) const;
    // Lifts the character onto a ledge corner caught below the wall check; the ledge, if there is one.
    engine::Collider* StepOntoLedge(engine::PhysicsWorld& physics, const engine::Bounds& ground);
    void OnGround(int hits);
    void OnNoGround();
    bool CountsAsGrounded() const;
    void PlaySound(const engine::AudioClipAsset& clip, float volume);
};

} // namespace game
