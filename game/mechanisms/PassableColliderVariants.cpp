/*
 * Overrides the two hooks that PassableCollider::Update calls. The balcony and elevator floors let
 * the base switch the collider, then move one sprite between the layers "Characters" and
 * "Foreground", in opposite directions. The drop-board floor leaves the base hooks out: it writes
 * colliderPassable on the PomicneDaske found in Awake and has ResolveCollider work out the solid
 * box.
 */
#include "game/mechanisms/PassableColliderVariants.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/PomicneDaske.h"

#include <string_view>

namespace game {

BRIMBLE_COMPONENT(PassableColliderBalkon);
BRIMBLE_COMPONENT(PassableColliderElevator);
BRIMBLE_COMPONENT(PassableColliderPomicneDaske);

namespace {

// Written every frame, so only a real change touches the renderer.
void SetSortingLayer(engine::SpriteRenderer* image, std::string_view layer) {
    // A null renderer is accepted, so a floor with no sprite assigned still switches its collider.
    if (image && image->sortingLayerName != layer) image->sortingLayerName = layer;
}

} // namespace

void PassableColliderBalkon::Describe(engine::Fields<PassableColliderBalkon>& f) {
    f.Base<PassableCollider>().Public("ograda", &PassableColliderBalkon::ograda);
}

void PassableColliderBalkon::ColliderEnable() {
    PassableCollider::ColliderEnable();
    SetSortingLayer(ograda.get(), "Characters");
}

void PassableColliderBalkon::ColliderDisable() {
    PassableCollider::ColliderDisable();
    SetSortingLayer(ograda.get(), "Foreground");
}

void PassableColliderElevator::Describe(engine::Fields<PassableColliderElevator>& f) {
    f.Base<PassableCollider>().Public("pozadina", &PassableColliderElevator::pozadina);
}

void PassableColliderElevator::ColliderEnable() {
    PassableCollider::ColliderEnable();
    // The reverse of the balcony: here the solid floor puts its sprite on "Foreground" and the
    // passable one on "Characters".
    SetSortingLayer(pozadina.get(), "Foreground");
}

void PassableColliderElevator::ColliderDisable() {
    PassableCollider::ColliderDisable();
    SetSortingLayer(pozadina.get(), "Characters");
}

void PassableColliderPomicneDaske::Describe(engine::Fields<PassableColliderPomicneDaske>& f) {
    f.Base<PassableCollider>().Private("pomicneDaske", &PassableColliderPomicneDaske::pomicneDaske);
}

void PassableColliderPomicneDaske::Awake() {
    pomicneDaske = gameObject().GetComponentInChildren<PomicneDaske>(true);
    if (!pomicneDaske)
        engine::Log::Info("PassableColliderPomicneDaske on \"" + gameObject().path() +
                          "\": no PomicneDaske below it; the floor stays as it is");
}

void PassableColliderPomicneDaske::ColliderEnable() {
    if (PomicneDaske* boards = pomicneDaske.get()) {
        // The base version is not called, as it would switch this object's collider on regardless
        // of the animation. With the player above but colliderAnim false, the solid box stays off.
        boards->colliderPassable = true;
        boards->ResolveCollider();
    }
}

void PassableColliderPomicneDaske::ColliderDisable() {
    if (PomicneDaske* boards = pomicneDaske.get()) {
        boards->colliderPassable = false;
        // Must follow the write, because ResolveCollider reads the flag; with it false the box
        // goes off whatever colliderAnim says.
        boards->ResolveCollider();
    }
}

} // namespace game
