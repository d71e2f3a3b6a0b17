// Feeds bytes as a scene file with physics components (bodies, boxes, circles, triggers, a contact
// listener) and steps the world for a few fixed steps: whatever the reader builds, Box2D must take
// without an assertion, and every contact callback must find its objects alive.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Hears every contact and, when asked, removes itself or its object from inside the callback.
struct FuzzContactListener : engine::Behaviour {
    int heard = 0;
    int removeAfter = -1; // callbacks before it removes its object; -1 never
    void Hear() {
        if (++heard == removeAfter) world().Destroy(gameObject());
    }
    void OnTriggerEnter(engine::Collider&) override { Hear(); }
    void OnTriggerStay(engine::Collider&) override { Hear(); }
    void OnTriggerExit(engine::Collider&) override { Hear(); }
    void OnCollisionEnter(engine::Collision&) override { Hear(); }
    void OnCollisionStay(engine::Collision&) override { Hear(); }
    void OnCollisionExit(engine::Collision&) override { Hear(); }
    static void Describe(engine::Fields<FuzzContactListener>& f) {
        f.Public("removeAfter", &FuzzContactListener::removeAfter);
    }
};
BRIMBLE_COMPONENT(FuzzContactListener);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::World world;
    world.GetService<engine::PhysicsWorld>();
    if (!engine::LoadSceneText(world, "Fuzz", text)) return 0;
    const float dt = world.clock().fixedDeltaTime;
    for (int i = 0; i < 8; ++i) world.Step(dt);
    return 0;
}
