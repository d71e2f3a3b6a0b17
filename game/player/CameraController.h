#pragma once
// CameraController: the minimal follower for scenes that do not use FollowTarget. After every
// other update it puts its camera at the player character's x and y, at depth -10; FreezeX holds
// the camera's x (the level's exit) until UnFreezeX.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CameraController : public engine::Behaviour {
public:
    static constexpr float kDepth = -10;

    engine::Ref<engine::Object> character; // the object tagged "Player", found before the first frame
    bool stopX = false;                    // x is held …
    float stoppedX = 0;                    // … at this coordinate

    void FreezeX();
    void UnFreezeX() { stopX = false; }

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::Fields<CameraController>& f);
};

} // namespace game
