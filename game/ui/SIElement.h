#pragma once
// SIElement: the five secret-ingredient pictures of one recipe, one per level of the recipe
// (sprite names), as the recipe book shows them.
#include "engine/core/Fields.h"

#include <string>

namespace game {

struct SIElement {
    std::string SI1, SI2, SI3, SI4, SI5;

    const std::string& Picture(int k) const { // k = 1 to 5
        const std::string* all[] = {&SI1, &SI2, &SI3, &SI4, &SI5};
        return *all[k - 1];
    }

    static void Describe(engine::Fields<SIElement>& f) {
        f.Public("SI1", &SIElement::SI1)
            .Public("SI2", &SIElement::SI2)
            .Public("SI3", &SIElement::SI3)
            .Public("SI4", &SIElement::SI4)
            .Public("SI5", &SIElement::SI5);
    }
};

} // namespace game
