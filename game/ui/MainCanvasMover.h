#pragma once
// MainCanvasMover: switches the main menu's canvas on and off for the screen switcher, which
// hides it while the recipe book is open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

namespace game {

class MainCanvasMover : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> mainCanvas; // set in the scene file

    void _ShowMainCanvas();
    void _HideMainCanvas();

    void Start() override; // the canvas starts switched on
    static void Describe(engine::Fields<MainCanvasMover>& f);
};

} // namespace game
