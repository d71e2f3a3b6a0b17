#pragma once
// Spider2Collider: the spider's stun sensor, a trigger volume on its moving part: an object tagged
// "StunEnemy" that touches it stuns the Spider2 on the parent object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Spider2;

class Spider2Collider : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Spider2Collider>& f);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Spider2> parentScript;
};

} // namespace game
