#pragma once
// CutScenePlaceholder: stands in for a cut-scene's shots until they are drawn. The scene shows
// the cut-scene's title; this component waits `seconds` of game time and then asks the scene
// manager for the level the cut-scene introduces, as the cut-scene's last shot will.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class CutScenePlaceholder : public engine::Behaviour {
public:
    int level = 1;     // the level this cut-scene introduces
    float seconds = 2; // how long the title stays

    void Start() override;
    static void Describe(engine::Fields<CutScenePlaceholder>& f);

private:
    engine::Sequence Play();
};

} // namespace game
