#include "game/player/FollowTarget.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalSettings.h"

#include <algorithm>
#include <cmath>

namespace game {

BRIMBLE_COMPONENT(FollowTarget);

void FollowTarget::Describe(engine::Fields<FollowTarget>& f) {
    f.Public("target", &FollowTarget::target)
        .Public("offset", &FollowTarget::offset)
        .Public("origOffset", &FollowTarget::origOffset)
        .Public("peeking", &FollowTarget::peeking)
        .Public("peekTarget", &FollowTarget::peekTarget)
        .Public("tabletCanvas", &FollowTarget::tabletCanvas)
        .Private("stopX", &FollowTarget::stopX)
        .Private("stopY", &FollowTarget::stopY)
        .Private("stoppedX", &FollowTarget::stoppedX)
        .Private("stoppedY", &FollowTarget::stoppedY)
        .Private("lookDown", &FollowTarget::lookDown)
        .Private("stopLookingDown", &FollowTarget::stopLookingDown)
        .Private("lookDownTarget", &FollowTarget::lookDownTarget)
        .Private("disableLookingDown", &FollowTarget::disableLookingDown)
        .Method("LookDown", &FollowTarget::LookDown)
        .Method("StopLookingDown", &FollowTarget::StopLookingDown)
        .Method("DisableLookingDown", &FollowTarget::DisableLookingDown)
        .Method("EnableLookingDown", &FollowTarget::EnableLookingDown)
        .Method("FreezeX", &FollowTarget::FreezeX)
        .Method("FreezeY", &FollowTarget::FreezeY)
        .Method("UnFreezeX", &FollowTarget::UnFreezeX)
        .Method("UnFreezeY", &FollowTarget::UnFreezeY);
}

void FollowTarget::Start() {
    origOffset = offset;
    if (GlobalSettings::IsTablet()) {
        // room for the tablet HUD above and below the view
        if (auto* camera = GetComponent<engine::Camera>())
            camera->rect = {camera->rect.x, kTabletViewportY, camera->rect.width, kTabletViewportHeight};
        if (engine::Object* canvas = tabletCanvas.get()) canvas->SetActive(true);
    }
    if (!target) target.Reset(world().FindWithTag("Player"));
}

void FollowTarget::LateUpdate() {
    if (peeking) return; // the peek moves the camera
    engine::Vec3 p = transform().position();
    if (engine::Object* t = target.get()) p = t->transform().position() + offset;
    if (stopX) p.x = stoppedX;
    if (stopY) p.y = stoppedY;
    transform().SetPosition(p);
}

void FollowTarget::FreezeX() {
    stopX = true;
    stoppedX = transform().position().x;
}

void FollowTarget::FreezeY() {
    stopY = true;
    stoppedY = transform().position().y;
}

void FollowTarget::LookDown(float amount) {
    if (disableLookingDown || std::isnan(amount)) return;
    lookDownTarget = -amount;
    // the running look picks the new amount up; a look stopped with its object starts anew
    if (lookDown && down_.IsRunning()) return;
    lookDown = true;
    down_ = StartSequence(Down());
}

engine::Sequence FollowTarget::Down() {
    while (!stopLookingDown) {
        // no easing: a stick or a drag moves the view as fast as the hand does
        offset = origOffset + engine::Vec3(0, std::clamp(lookDownTarget, -kMaxLookDown, kMaxLookUp), 0);
        co_await engine::NextFrame();
    }
    co_await ReturnOffsetToRest();
    stopLookingDown = false;
    lookDown = false;
}

engine::TweenHandle FollowTarget::ReturnOffsetToRest() {
    returnFrom_ = offset;
    engine::Ref<FollowTarget> self(this); // the tween may outlive this component
    return engine::Tweens::Value([] { return 0.0f; },
                                 [self](float t) {
                                     if (FollowTarget* f = self.get())
                                         f->offset = engine::Vec3::Lerp(f->returnFrom_, f->origOffset, t);
                                 },
                                 1.0f, kLookReturnSeconds);
}

namespace {
// Hands the camera back to following when a peek ends, also when its sequence is stopped part-way
// (its caller removed): otherwise the camera would stay parked at the peek point for good.
struct PeekGuard {
    engine::Ref<FollowTarget> camera;
    ~PeekGuard() {
        if (FollowTarget* f = camera.get()) {
            f->stopLookingDown = false;
            f->peeking = false;
            f->peekTarget.reset();
        }
    }
};
} // namespace

engine::Sequence FollowTarget::PeekAt(engine::Vec3 point, float peekDuration, bool returnCamera,
                                      float transitionDuration) {
    PeekGuard guard{engine::Ref<FollowTarget>(this)};
    peeking = true;
    stopLookingDown = true; // a running look returns to rest
    engine::Vec3 from = transform().position();
    engine::Vec3 at{point.x, point.y + origOffset.y, from.z};
    peekTarget = at;
    engine::Object& camera = gameObject();
    engine::Ref<engine::Object> cameraRef(camera);

    co_await engine::Tweens::Move(camera, at, transitionDuration);
    co_await engine::WaitSeconds(peekDuration);
    if (returnCamera && cameraRef) co_await engine::Tweens::Move(camera, from, transitionDuration);
    co_await engine::NextFrame();
    // the guard ends the peek: following resumes from the next frame
}

} // namespace game
