#pragma once
// Coins: a gold display. Each frame its canvas is drawn, its text (the first Text on its object or
// below it) shows the gold balance, rewritten only when the balance changes. Reading the sealed
// balance allocates, so a display on a screen that is not shown reads nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Text;
} // namespace engine

namespace game {

class Coins : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;

    void Start() override;
    void Update() override;

    static void Describe(engine::Fields<Coins>& f);

private:
    engine::Ref<engine::Canvas> canvas_; // the canvas above it
    int shown_ = -1;
    bool first_ = true;
};

} // namespace game
