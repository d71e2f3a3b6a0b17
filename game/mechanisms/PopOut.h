#pragma once
// What a prize hidden in a box or a chest shares: it waits behind the box (no collider, a body that
// neither falls nor turns, its sprite on "Default" at order -256) and, when freed, comes out in front
// (on "Characters" at order 256) with a hop: up 2.2 in 0.4 s, a 0.2 s pause, its collider back on,
// then down to its resting height in 0.6 s, easing in and out.
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Collider;
class Object;
class Rigidbody;
class SpriteRenderer;
} // namespace engine

namespace game {

struct PopOut {
    static constexpr float kHopHeight = 2.2f;
    static constexpr float kHopUpTime = 0.4f;
    static constexpr float kHopPause = 0.2f;
    static constexpr float kHopDownTime = 0.6f;

    // The prize behind its box: its first collider off; a kinematic body with frozen rotation and
    // no gravity (one is added if the prize has none); its first sprite below it behind the box,
    // and hidden when `hide`. Returns the body; `sprite` and `collider` are set to what was found.
    static engine::Rigidbody& HideBehindBox(engine::Object& prize, bool hide,
                                            engine::Ref<engine::SpriteRenderer>& sprite,
                                            engine::Ref<engine::Collider>& collider);
    // The sprite in front of everything in the level, shown.
    static void BringToFront(engine::SpriteRenderer* sprite);
    // The hop, moving `prize`; it ends at restHeight above where it started.
    static engine::Sequence Hop(engine::Object& prize, engine::Ref<engine::Collider> collider,
                                float restHeight);
};

} // namespace game
