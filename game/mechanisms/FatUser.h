#pragma once
// FatUser: a trigger zone that a heavy mechanism listens through. While a fat character is inside
// it calls FatUse on the FatAction found in the zone's root object or below it (an elevator sent
// off by the weight, a manhole that gives way): on the first contact and on every physics step the
// character stays. A usableOnce zone works once and switches itself off. A checkpoint keeps whether
// it has fired and whether it is on (SaveState, LoadState).
#include "engine/core/Ref.h"
#include "game/progress/SaveStateExt.h"

namespace engine {
class Collider;
}

namespace game {

class FatAction;

class FatUser : public SaveStateExt {
public:
    bool usableOnce = false; // works once, then the zone switches itself off
    bool used = false;       // has fired

    static void Describe(engine::Fields<FatUser>& f);

    void SaveState() override;
    void LoadState() override;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Weigh(const engine::Collider& other);
    FatAction* FindAction() const;

    bool hasSavesState = false;             // a checkpoint snapshot exists
    bool usedSave = false;                  // `used` at the snapshot
    bool actifSelf = true;                  // the zone was active at the snapshot
    engine::Ref<engine::Component> action_; // the mechanism, found when the level starts
};

} // namespace game
