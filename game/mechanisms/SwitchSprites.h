#pragma once
// A switch shows one of two pictures by its state: `enabled` while on, `disabled` while off.
// Either may be absent.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

inline void ShowStateSprite(bool on, const engine::Ref<engine::Object>& enabled,
                            const engine::Ref<engine::Object>& disabled) {
    if (engine::Object* o = enabled.get()) o->SetActive(on);
    if (engine::Object* o = disabled.get()) o->SetActive(!on);
}

} // namespace game
