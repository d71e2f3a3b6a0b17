#pragma once
// EndGame: the exit of a level, a trigger volume the natural route runs into. When the player
// character enters it the camera stops following sideways and the background stops scrolling;
// walking back out to the left gives both back (out on the right, past the exit's x, it runs on). Once the
// character has run off the right of the screen, or more than runOffDistance past the exit, the end sequence
// runs, once: it saves the carrots and ingredients collected, stores the stars, marks the level finished
// (which may open further levels, Data::SetLevelFinished), starts the results screen's count-up and, after
// payDelay seconds of game time, pays the stars' gold and the level items still held into the
// stored gold balance and sends "EndLevel".
//
// Until then it also keeps the out-of-level zone, a fixed box below every level (between origin
// and size, world points): the player character dies there at once; anything else that falls in
// is lifted back 10 units and switched off.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/ui/EndGameResult.h"

#include <array>

namespace engine {
class Collider;
}

namespace game {

class CameraController;
class EndGameCanvas;
class FollowTarget;
class Parallax;
class PlayerCharacter;
class PlayerInput;
class ScoreKeeping;

class EndGame : public engine::Behaviour {
public:
    using CoinsAndStars = game::CoinsAndStars;
    static constexpr int kHitSlots = 10;

    bool ending = false;          // the character is inside the exit
    bool finished = false;        // the end sequence has started
    engine::AudioClipAsset sound; // played as the end sequence starts
    engine::Ref<PlayerCharacter> player;
    engine::Ref<Parallax> parallax; // none in a level without a background scroller
    engine::Ref<EndGameCanvas> canvas;
    engine::Ref<ScoreKeeping> scoreKeeping;
    engine::Vec2 origin{-2000, -50}; // corners of the out-of-level zone
    engine::Vec2 size{4000, -1000};
    int hits = 0;             // colliders found in the zone by the last query
    float runOffDistance = 4; // past the exit's x, the character has left
    float payDelay = 1.5f;    // seconds of game time from the start of the end sequence to the payment

    CoinsAndStars GetCoinsAndStarsWon(int lvlIndex) const;
    engine::Sequence EndSequence();

    // Gold paid into the balance by the end sequence; 0 until paid.
    int coinsPaid() const { return coinsPaid_; }
    const CoinsAndStars& result() const { return result_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::Fields<EndGame>& f);

private:
    void CheckOutOfLevelZone();
    bool RanOff() const;
    void FreezeCamera(bool frozen);
    void SetBlur(bool on);

    std::array<engine::Collider*, kHitSlots> hitArray_{};
    engine::Ref<PlayerInput> input_;
    engine::Ref<FollowTarget> follow_;
    engine::Ref<CameraController> simpleFollow_;
    CoinsAndStars result_;
    int coinsPaid_ = 0;
};

} // namespace game
