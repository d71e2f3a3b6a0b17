#pragma once
// SaveStateExt: the base of a component with state of its own to keep across a checkpoint, state
// that the checkpoint's copy of its public fields does not carry. A checkpoint calls SaveState on
// every one in the scene when it is lit, and LoadState on the same ones, in the same order, when it
// is restored; both do nothing here.
#include "engine/core/Component.h"

namespace game {

class SaveStateExt : public engine::Behaviour {
public:
    virtual void SaveState() {}
    virtual void LoadState() {}
};

} // namespace game
