#pragma once
// ForwardChecker: a trigger volume ahead of a walker that tells it, through HasForwardClear, when
// something solid is in the way. Triggers, the player character, other enemies, one-way floors and
// objects tagged "IgnoreForwardCheck" never block it. While nothing blocks it, every frame reports
// the way as clear again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class HasForwardClear;

class ForwardChecker : public engine::Behaviour {
public:
    int numEntered = 0; // blocking colliders inside the volume

    static void Describe(engine::Fields<ForwardChecker>& f);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // Whether a collider counts as being in the way (the rules above).
    static bool Blocks(const engine::Collider& other);

private:
    engine::Ref<HasForwardClear> character; // on the parent object, found before the first frame
};

} // namespace game
