#pragma once
// GoldCounter: the HUD's gold balance. It reads the stored balance when it comes on screen and when
// a flying coin label lands on it (Refresh), never in a steady frame: reading the balance decrypts
// it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class GoldCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> goldNum;

    // Shows the stored balance.
    void Refresh();
    int shown() const { return shown_; }

    void OnEnable() override;
    static void Describe(engine::Fields<GoldCounter>& f);

private:
    int shown_ = -1;
};

} // namespace game
