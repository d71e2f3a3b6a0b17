#pragma once
// Implemented by every enemy: whether it is stunned (a stomp knocked it out for a while). The
// player's contacts ask it before they report the enemy as harmful; the enemies are in a folder
// above the player's, so the player's folder owns the question.
namespace game {

class Stunnable {
public:
    virtual ~Stunnable() = default;
    virtual bool IsStunned() const = 0;
};

} // namespace game
