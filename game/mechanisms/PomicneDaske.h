#pragma once
// PomicneDaske: drop boards that fold down and come back. It sits on a child object with the
// animator, the planks and a trigger box; the parent holds the solid box and the one-way floor
// (PassableColliderPomicneDaske) that says whether the player is above.
//
// Three ways of working: touched by the player (cookTrigger: down, then back after returnAfter),
// by a switch (leverTrigger: Use and UnUse flip them), or on a cycle (neither: they flip every
// returnAfter). The waits run on the world clock, so slow motion slows them too. The animation
// writes `state` and opens and closes the boards for standing through its callbacks.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/Usable.h"

#include <vector>

namespace engine {
class Animator;
class BoxCollider;
class SpriteRenderer;
} // namespace engine

namespace game {

class PomicneDaske : public engine::Behaviour, public Usable {
public:
    enum class State { Up = 0, Down = 1, Transit = 2 };
    enum class StartState { Up = 0, Down = 1 };

    bool leverTrigger = false;
    bool cookTrigger = true;
    float returnAfter = 2; // world-clock seconds before coming back, or the cycle's period
    State state = State::Up;
    StartState startState = StartState::Up;
    float currentStateStart = 0;   // world-clock time the current wait began; 0: none
    bool colliderAnim = true;      // the animation says the boards can be stood on
    bool colliderPassable = false; // the one-way floor says the player is above
    engine::AudioClipAsset soundDown, soundUp;

    // Both flip the boards (down if up, up if down; nothing while moving) and return true.
    bool Use(engine::Object& caller) override;
    bool UnUse(engine::Object& caller) override;

    void DropBoards();
    void RaiseBoards();
    void StateChange();
    // The solid box on the parent is on exactly while the animation and the one-way floor agree.
    void ResolveCollider();

    // Animation callbacks at the clips' key frames.
    void StateTransit() { state = State::Transit; }
    void StateUp() { state = State::Up; }
    void StateDown() { state = State::Down; }
    void EnableCollider();
    void DisableCollider();

    static void Describe(engine::Fields<PomicneDaske>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool OnScreen() const;

    engine::Ref<engine::BoxCollider> enemyCollider; // optional box for enemies, set in the editor
    engine::Ref<engine::BoxCollider> solidBox_;     // the parent's
    engine::Ref<engine::Animator> animator_;
    std::vector<engine::Ref<engine::SpriteRenderer>> images_; // the planks, for "on screen"
};

} // namespace game
