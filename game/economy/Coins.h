#pragma once
// Coins: a gold display. Each frame its text (the first Text on its object or below it) shows the
// gold balance, rewritten only when the balance changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class Coins : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;

    void Start() override;
    void Update() override;

    static void Describe(engine::Fields<Coins>& f);

private:
    int shown_ = -1;
    bool first_ = true;
};

} // namespace game
