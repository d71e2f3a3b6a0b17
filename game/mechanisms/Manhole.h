#pragma once
// Manhole: a cover that gives way under a fat character. A FatUser zone under it calls FatUse,
// which removes the cover's object, and the character drops through.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/mechanisms/FatAction.h"

namespace game {

class Manhole : public engine::Behaviour, public FatAction {
public:
    bool FatUse(engine::Object& caller) override;

    static void Describe(engine::Fields<Manhole>&) {}
};

} // namespace game
