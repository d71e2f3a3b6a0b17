/*
 * Turns contacts into press and release by keeping a list of the root objects on the plate.
 * Entering adds a root, leaving removes it, and `state` keeps targets from being used or released
 * twice in a row. With boxes A and B, A presses, B only joins the list, A leaving changes nothing
 * and B leaving releases.
 */
#include "game/mechanisms/GameButtonToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/SwitchSprites.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(GameButtonToggle);

namespace {
// Falls back to the object itself, so there is something to list even when no root is returned.
engine::Object& RootOf(engine::Object& o) {
    engine::Object* root = o.transform().root();
    return root ? *root : o;
}
} // namespace

void GameButtonToggle::Describe(engine::Fields<GameButtonToggle>& f) {
    f.Public("clickSound", &GameButtonToggle::clickSound)
        .Public("state", &GameButtonToggle::state)
        .Public("spriteEnabled", &GameButtonToggle::spriteEnabled)
        .Public("spriteDisabled", &GameButtonToggle::spriteDisabled)
        .Public("usableObject", &GameButtonToggle::usableObject)
        .Public("objectsArray", &GameButtonToggle::objectsArray)
        .Private("inside", &GameButtonToggle::inside)
        .Method("ButtonPressed", &GameButtonToggle::ButtonPressed)
        .Method("ButtonReleased", &GameButtonToggle::ButtonReleased);
}

void GameButtonToggle::OnEnable() {
    RefreshSprites();
}

void GameButtonToggle::Start() {
    RefreshSprites();
    inert_ = !CheckHasTargets(gameObject(), "GameButtonToggle", usableObject, objectsArray);
}

void GameButtonToggle::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || inert_) return;
    engine::Object& root = RootOf(other.gameObject());
    if (std::find(inside.begin(), inside.end(), engine::Ref<engine::Object>(root)) != inside.end()) return;
    inside.emplace_back(root);
    // Tests `state` and not the list size: on a plate already down, say after a restore, a new
    // arrival is listed without using the targets again.
    if (!state) ButtonPressed();
}

void GameButtonToggle::OnTriggerExit(engine::Collider& other) {
    if (other.isTrigger) return;
    auto it =
        std::find(inside.begin(), inside.end(), engine::Ref<engine::Object>(RootOf(other.gameObject())));
    // An unlisted object leaving must not release a plate that is down with an empty list.
    if (it == inside.end()) return;
    inside.erase(it);
    if (inside.empty() && state) ButtonReleased();
}

// Does not check `state` itself; the trigger callbacks do that, and a call by name acts every
// time.
void GameButtonToggle::ButtonPressed() {
    state = true;
    RefreshSprites();
    UseTargets(gameObject(), usableObject, objectsArray, TargetLookup::TargetAndChildren);
    SoundManager::Play(clickSound, gameObject(), 1);
}

void GameButtonToggle::ButtonReleased() {
    state = false;
    RefreshSprites();
    UnUseTargets(gameObject(), usableObject, objectsArray, TargetLookup::TargetAndChildren);
}

void GameButtonToggle::RefreshSprites() {
    ShowStateSprite(state, spriteEnabled, spriteDisabled);
}

} // namespace game
