#pragma once
// LevelChooser: the levels of one world, grouped in recipes of five, each level with its lock and
// stars and each recipe with a button into the recipe book. World 0 (levels 1 to 15) uses the
// 15-level layout of three recipes; every later world w (levels 10w + 6 to 10w + 15) the 10-level
// layout of two. Filled afresh each time it is shown; it stores nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
}

namespace game {

class LevelButton;
class RecipeButtonScript;

class LevelChooser : public engine::Behaviour {
public:
    engine::Ref<engine::Object> resizer10, resizer15; // the two layouts
    engine::Ref<engine::Object> upperPanel10, lowerPanel10, upperPanel15, middlePanel15, lowerPanel15;
    engine::Ref<RecipeButtonScript> upperPanel10Recipe, lowerPanel10Recipe;
    std::vector<engine::Ref<LevelButton>> panel10LevelButtons; // 10 entries
    engine::Ref<RecipeButtonScript> upperPanel15Recipe, middlePanel15Recipe, lowerPanel15Recipe;
    std::vector<engine::Ref<LevelButton>> panel15LevelButtons; // 15 entries
    engine::Vec3 hidePos{555555, 555555, 0};
    engine::Vec3 showPos10{0, 0, 0}, showPos15{0, 0, 0};

    void Init(int worldNumber);
    void Init10(int worldNumber);
    void Init15(int worldNumber);
    void HideAll();

    // The world last set up, -1 before the first Init.
    int shownWorld() const { return shownWorld_; }

    void Start() override;
    static void Describe(engine::Fields<LevelChooser>& f);

private:
    int shownWorld_ = -1;
};

} // namespace game
