#pragma once
// MultiButtonUse: a set of MultiButtons that must all be pressed, in the order of `buttons` unless
// `checkOrder` is off. When the last one is pressed a right set uses the Usable on its own object or
// below, once for good, and with `turnDarkOn` darkens the screen around the character; a wrong set
// lights all its pressed buttons again and starts over. A set with no buttons is reported once when
// it starts and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class MultiButtonUse : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> buttons; // the set's buttons, in the required order
    bool checkOrder = true;
    bool turnDarkOn = true;

    void ButtonPressed(engine::Object& button);
    bool CheckSequence() const;
    void ResetSequence();
    const std::vector<engine::Ref<engine::Object>>& pressed() const { return pressedButtons; }

    void Start() override;

    static void Describe(engine::Fields<MultiButtonUse>& f);

private:
    void Solved();

    std::vector<engine::Ref<engine::Object>> pressedButtons; // in press order
    bool inert_ = false;
};

} // namespace game
