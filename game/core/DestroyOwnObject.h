#pragma once
// DestroyOwnObject: removes its own object when asked (an animation event or a button).
#include "engine/core/Component.h"

namespace game {

class DestroyOwnObject : public engine::Component {
public:
    void Destroy();
    static void Describe(engine::Fields<DestroyOwnObject>& f);
};

} // namespace game
