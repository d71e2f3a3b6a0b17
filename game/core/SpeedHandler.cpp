#include "game/core/SpeedHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"

#include <exception>

namespace game {

BRIMBLE_COMPONENT(SpeedHandler);

void SpeedHandler::Describe(engine::Fields<SpeedHandler>& f) {
    f.Public("speed", &SpeedHandler::speed);
}

// The animators are gathered when the handler becomes active, so following a change of speed
// (every frame of an ease) allocates nothing.
void SpeedHandler::FindAnimators() {
    std::vector<engine::Animator*> found;
    gameObject().GetComponentsInChildren(found, true);
    animators_.clear();
    for (engine::Animator* a : found) animators_.emplace_back(a);
}

void SpeedHandler::OnEnable() {
    FindAnimators();
    GlobalSettings* settings = GlobalSettings::inst();
    if (!settings) return;
    ApplySpeed(settings->speed());
    settings->SpeedChanged.Add(this, [this](GlobalSettings&, const GlobalSettings::SpeedChangedEventArgs& e) {
        ApplySpeed(e.newValue);
    });
}

void SpeedHandler::Start() {
    FindAnimators(); // children added after activation are followed too
    if (GlobalSettings* settings = GlobalSettings::inst()) ApplySpeed(settings->speed());
}

// Only an existing settings object is asked: none is made while the world is taken down.
void SpeedHandler::OnDisable() {
    if (GlobalSettings* settings = Singleton<GlobalSettings>::Current()) settings->SpeedChanged.Remove(this);
}

void SpeedHandler::ApplySpeed(float value) {
    speed = value;
    try {
        for (auto& ref : animators_)
            if (engine::Animator* a = ref.get()) a->SetFloat("Speed", value);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("SpeedHandler on \"") + gameObject().path() + "\": " + e.what());
    }
}

} // namespace game
