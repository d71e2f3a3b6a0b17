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
//
// Health: harm is reported, not applied. Contacts call ShouldDie(source), stomps ShouldNOTDie(source,
// …); once a frame the character loses one life if a harmful source was not also overcome. A hit
// with lives to spare blinks for damageTime seconds of invulnerability; the last life starts the
// death sequence, which respawns at the checkpoint lit last or reloads the level. Animation
// parameters: "Dead" on the "image" animator, "Blinking" on the character's own animator (the
// blinking), "Blink" on the shield's animator (its last three seconds).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
struct AudioClipAsset;
class BoxCollider;
struct Bounds;
class Collider;
class InputSystem;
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

    // ---- health: lives, damage, death and respawn, the shield and the skins ----

    int maxLives = 3;                         // lives at start and after a respawn
    bool dead = false;                        // the death sequence has started
    bool iddqd = false;                       // invulnerable: harmful contacts are ignored
    float damageTime = 2;                     // seconds of blinking invulnerability after a hit
    engine::Ref<engine::Object> shieldSprite; // the shield bubble, a child with its own animator
    bool shieldUp = false;
    float shieldTime = 5;      // seconds a shield lasts
    float shieldStartTime = 0; // game time the current shield began
    // The last safe ground position recorded while shielded; a fall into water goes back there.
    std::optional<engine::Vec2> savedPosition;
    float saveFrequency = 1; // least seconds between two safe-position records
    bool needToSavePosition = false;
    float lastSave = 0;
    engine::Ref<engine::Animator> globalAnimator; // the controller on the character's own object
    engine::Ref<engine::Object> textBaloon;       // flipped back on a turn
    // Harmful sources and the sources that spared the character, since the last frame. Two slots
    // each, reserved when the object is made: a report of up to two sources allocates nothing.
    std::vector<engine::Ref<engine::Object>> shouldDie;
    std::vector<engine::Ref<engine::Object>> shouldNOTDie;

    int lives() const { return lives_; }
    void SetLives(int value) { lives_ = value; }
    bool HasFullLives() const { return lives_ >= maxLives; }
    // One more life unless they are full; whether one was added.
    bool AddHealth();
    bool IsDead() const { return dead; }

    // A harmful contact with source; ignored while invulnerable or dead, and once per source.
    void ShouldDie(engine::Object& source);
    // source was overcome (a stomped enemy): it does no harm this frame; with shouldJump the
    // character bounces at half its jump force.
    void ShouldNOTDie(engine::Object& source, bool shouldJump);
    // Water and the level's edge: the shield rescue when a safe position is known, otherwise
    // death whatever the lives.
    void DieImmediately();
    // One life less and the blinking, or the death sequence on the last life.
    void Die();
    // A shield for shieldTime seconds; nothing while one is up.
    void ShieldsUp();
    // Back in play at resetPosition, or the level's start marker, or where it stands.
    void ResetPlayer(std::optional<engine::Vec3> resetPosition, bool setFat);
    void UnDie();
    // Loads the override controller of the skin template skinName onto the "image" child; a missing
    // template keeps the current look (logged).
    void ChangeSkin(const std::string& skinName);
    void ChangeSkinRed();
    void ChangeSkinWhite();
    void ChangeSkinBlack();
    // The skin template last applied, or "" for the character's own look.
    const std::string& skin() const { return skin_; }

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
    static bool Contains(const std::vector<engine::Ref<engine::Object>>& list,
                         const engine::Ref<engine::Object>& o);
    void StartHealth();
    void WeighHarm();
    void ReadSkinKeys();
    engine::Sequence Damage();
    engine::Sequence DieForReal();
    engine::Sequence DisableControlsFor(float sec);
    engine::Sequence ShieldStuff();
    void SetInputEnabled(bool on);
    void UnFreezeCamera();
    void ShowShield(bool on);
    void SetImageBool(const char* name, bool value);
    bool HasGround(int hits) const;
    // Lifts the character onto a ledge corner caught below the wall check; the ledge, if there is one.
    engine::Collider* StepOntoLedge(engine::PhysicsWorld& physics, const engine::Bounds& ground);
    void OnGround(int hits);
    void OnNoGround();
    bool CountsAsGrounded() const;
    void PlaySound(const engine::AudioClipAsset& clip, float volume);

    int lives_ = 3;
    std::string skin_;
    engine::InputSystem* input_ = nullptr; // the world's input, for the skin keys; cached at start
};

} // namespace game
