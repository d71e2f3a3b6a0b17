#pragma once
// ObjectPair: one snapshotted object of a checkpoint, the live object and its hidden copy.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

struct ObjectPair {
    engine::Ref<engine::Object> original; // the live object; replaced when it has to be re-created
    engine::Ref<engine::Object> clone;    // its hidden, inactive copy under the checkpoint's SaveRoot

    static void Describe(engine::Fields<ObjectPair>& f) {
        f.Public("original", &ObjectPair::original).Public("clone", &ObjectPair::clone);
    }
};

} // namespace game
