#pragma once
// GameButtonToggle: a pressure plate. It stays down while anything solid rests on it: the first
// object to land uses the targets (the Usable on each target or its children) and clicks, the last
// one to leave releases them. Objects are counted by their root, so a body with several colliders
// counts once; trigger colliders (sensors) never press it. A plate with no target at all is
// reported once when it starts and does nothing.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/progress/SaveStateExt.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class GameButtonToggle : public SaveStateExt {
public:
    static constexpr size_t kInsideCapacity = 5;

    engine::AudioClipAsset clickSound;
    bool state = false; // true while pressed
    engine::Ref<engine::Object> spriteEnabled, spriteDisabled;
    engine::Ref<engine::Object> usableObject;
    TargetList objectsArray;

    GameButtonToggle() { inside.reserve(kInsideCapacity); }

    void ButtonPressed();
    void ButtonReleased();
    const std::vector<engine::Ref<engine::Object>>& resting() const { return inside; }

    void OnEnable() override;
    void Start() override;
    // A checkpoint brought `state` back: show its picture.
    void LoadState() override { RefreshSprites(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::Fields<GameButtonToggle>& f);

private:
    void RefreshSprites();

    std::vector<engine::Ref<engine::Object>> inside; // root objects now resting on the plate
    bool inert_ = false;
};

} // namespace game
