#pragma once
// BoxZaRazbit: the shell of a breakable box. When it becomes active it switches on the FatDestroy
// below it; without leftOvers its child "sprite" (the whole box's picture) is hidden, so only what
// the breakable's animation draws remains.
#include "engine/core/Component.h"

namespace game {

class BoxZaRazbit : public engine::Behaviour {
public:
    bool leftOvers = true;

    static void Describe(engine::Fields<BoxZaRazbit>& f);

    void OnEnable() override;
};

} // namespace game
