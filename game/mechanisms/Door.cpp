/*
 * Keeps one flag, `opened`, and derives the animators and the solid box from it. Use, UnUse and
 * OnEnable go through SetDoorState, which may play the sound; loading a state calls ShowState
 * alone.
 */
#include "game/mechanisms/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/SoundManager.h"

#include <vector>

namespace game {

BRIMBLE_COMPONENT(Door);

void Door::Describe(engine::Fields<Door>& f) {
    f.Public("opened", &Door::opened)
        .Public("sound", &Door::sound)
        .Private("lastOpened", &Door::lastOpened_)
        .Method("SetDoorState", &Door::SetDoorState);
}

void Door::OnEnable() {
    SetDoorState(opened);
}

void Door::Start() {
    lastOpened_ = opened;
}

bool Door::Use(engine::Object&) {
    SetDoorState(!opened);
    return true;
}

// Flips rather than closes, so a door placed open shuts on Use and opens again on UnUse.
bool Door::UnUse(engine::Object&) {
    SetDoorState(!opened);
    return true;
}

void Door::SetDoorState(bool open) {
    opened = open;
    // For a door that started closed, opening compares true with false and plays; closing compares
    // false with false and is silent.
    if (open != lastOpened_) SoundManager::Play(sound, gameObject(), 1);
    ShowState();
}

void Door::ShowState() {
    std::vector<engine::Animator*> animators;
    gameObject().GetComponentsInChildren(animators, true);
    for (engine::Animator* a : animators) a->SetBool("Open", opened);
    std::vector<engine::BoxCollider*> boxes;
    gameObject().GetComponents(boxes);
    // Trigger boxes are left alone, so they go on working whether the door is open or closed.
    for (engine::BoxCollider* box : boxes)
        if (!box->isTrigger.get()) box->SetEnabled(!opened);
}

} // namespace game
