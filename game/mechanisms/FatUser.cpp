/*
 * Passes the weight of a fat character on to a mechanism in the same object tree. Start searches
 * that tree once and keeps the result; enter and stay contacts both go through Weigh, which
 * filters them, applies the one-shot rule and calls the mechanism.
 */
#include "game/mechanisms/FatUser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/mechanisms/FatAction.h"
#include "game/mechanisms/LevelFault.h"
#include "game/player/PlayerCharacter.h"

namespace game {

BRIMBLE_COMPONENT(FatUser);

void FatUser::Describe(engine::Fields<FatUser>& f) {
    f.Public("usableOnce", &FatUser::usableOnce)
        .Private("used", &FatUser::used)
        .Private("hasSavesState", &FatUser::hasSavesState)
        .Private("usedSave", &FatUser::usedSave)
        .Private("actifSelf", &FatUser::actifSelf);
}

namespace {
// Depth first, an object's own components before its children. The first match wins, so a second
// mechanism under the same root is not reached.
FatAction* FindIn(const engine::Object& o) {
    for (const auto& c : o.components())
        if (auto* action = dynamic_cast<FatAction*>(c.get())) return action;
    for (const engine::Object* child : o.transform().children())
        if (FatAction* action = FindIn(*child)) return action;
    return nullptr;
}
} // namespace

FatAction* FatUser::FindAction() const {
    const engine::Object* root = transform().root();
    return root ? FindIn(*root) : nullptr;
}

// Levels always pair a zone with its mechanism: a zone without one is reported once, when the level
// starts, and does nothing.
void FatUser::Start() {
    FatAction* action = FindAction();
    // FatAction is not itself a Component, so the pointer is cross-cast to fit the Ref, and Weigh
    // casts it back.
    action_.Reset(dynamic_cast<engine::Component*>(action));
    if (!action)
        ReportLevelFault("FatUser", gameObject(),
                         "no FatAction in its root object or below it; the zone does nothing");
}

void FatUser::OnTriggerEnter(engine::Collider& other) {
    Weigh(other);
}

void FatUser::OnTriggerStay(engine::Collider& other) {
    Weigh(other);
}

void FatUser::Weigh(const engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const auto* character = other.gameObject().GetComponent<PlayerCharacter>();
    if (!character || !character->GetFat()) return;
    if (usableOnce) {
        // Switching off comes before the `used` test, so a spent zone that was made active again
        // goes off at the next fat contact without firing.
        gameObject().SetActive(false);
        if (used) return;
    }
    used = true;
    if (auto* action = dynamic_cast<FatAction*>(action_.get())) action->FatUse(gameObject());
}

void FatUser::SaveState() {
    hasSavesState = true;
    usedSave = used;
    actifSelf = gameObject().activeSelf();
}

void FatUser::LoadState() {
    // With no snapshot the saved fields hold just their defaults, and loading them would rearm and
    // reactivate the zone.
    if (!hasSavesState) return;
    used = usedSave;
    gameObject().SetActive(actifSelf);
}

} // namespace game
