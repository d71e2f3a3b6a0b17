#pragma once
// What every stun tells the player character: the stunned enemy was overcome, so its harm this
// frame is cancelled, and with shouldJump (a stomp) the character bounces off it.
namespace engine {
class Object;
}

namespace game {

// Calls ShouldNOTDie(enemy, shouldJump) on the character of the object tagged "Player", if any.
void ReportOvercome(engine::Object& enemy, bool shouldJump);

} // namespace game
