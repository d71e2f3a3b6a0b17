/*
 * Looks up the player's input and the camera's FollowTarget by tag, then brackets the awaited
 * flight with DisableInput and EnableInput.
 */
#include "game/mechanisms/SwitchPeek.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/player/FollowTarget.h"
#include "game/player/PlayerInput.h"

namespace game {

engine::Sequence SwitchPeek::Run(engine::World& world, engine::Ref<engine::Object> point,
                                 float peekDuration) {
    engine::Ref<PlayerInput> input;
    if (engine::Object* player = world.FindWithTag("Player")) input = player->GetComponent<PlayerInput>();
    if (input) input->DisableInput();
    engine::Ref<FollowTarget> camera;
    if (engine::Object* cam = world.FindWithTag("MainCamera")) camera = cam->GetComponent<FollowTarget>();
    // With no camera to follow the call, nothing is awaited either, and the hold and release run
    // back to back.
    if (point && camera)
        co_await camera->PeekAt(point->transform().position(), peekDuration, true, kTransitionSeconds);
    if (input) input->EnableInput();
}

} // namespace game
