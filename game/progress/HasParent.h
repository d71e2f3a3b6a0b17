#pragma once
// HasParent: a marker without fields. A checkpoint snapshots an object that carries it through its
// parent object: the parent is copied whole, with this object among its children, so a part that
// cannot stand alone (a body inside a mechanism) comes back together with what holds it.
#include "engine/core/Component.h"

namespace game {

class HasParent : public engine::Component {};

} // namespace game
