#pragma once
// PlaceholderLevel: the stand-in exit of a placeholder level, a trigger at its right end. It makes
// its object the level's real exit: when the level loads it adds the end-of-level component
// "EndGame" (the in-level interface, a folder above this one, reached by its registered name) with
// the end-of-level sound, so running into it finishes the level, saves the result and shows the
// results screen like any level.
#include "engine/core/Component.h"

namespace game {

class PlaceholderLevel : public engine::Behaviour {
public:
    void Awake() override;
    static void Describe(engine::Fields<PlaceholderLevel>& f);
};

} // namespace game
