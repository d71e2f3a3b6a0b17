#pragma once
// Carrot: one of a level's carrots, the recipe's main ingredient. Its object carries the tag
// "Carrot" and a trigger volume; ScoreKeeping on the player collects it. A carrot saved as
// collected in an earlier play removes itself when the level starts.
#include "engine/core/Component.h"

namespace game {

class Carrot : public engine::Behaviour {
public:
    int id = 0; // the carrot's number in its level, 0 to (number of carrots - 1), unique in the level

    void Start() override;

    static void Describe(engine::Fields<Carrot>& f);
};

} // namespace game
