#pragma once
// IgnoreCheckpoint: a marker without fields. A checkpoint never snapshots an object that carries
// it, so scenery with a physics body (a swinging sign, a static prop) is left out of the level's
// snapshot and keeps whatever state it has across a restore.
#include "engine/core/Component.h"

namespace game {

class IgnoreCheckpoint : public engine::Component {};

} // namespace game
