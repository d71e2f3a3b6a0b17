// Feeds bytes as a scene file into the scene reader, against a small set of components and two
// templates (one that uses itself): every input is refused or built, never a crash or a leak.
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct FuzzMover : engine::Behaviour {
    float speed = 0;
    int steps = 0;
    bool loop = false;
    std::string label;
    engine::Vec3 offset;
    engine::Color tint;
    engine::Ref<engine::Object> target;
    engine::Ref<FuzzMover> next;
    std::vector<engine::Ref<engine::Object>> path;
    void Update() override { speed += float(path.size()); }
    static void Describe(engine::Fields<FuzzMover>& f) {
        f.Public("speed", &FuzzMover::speed)
            .Public("steps", &FuzzMover::steps)
            .Public("loop", &FuzzMover::loop)
            .Public("label", &FuzzMover::label)
            .Public("offset", &FuzzMover::offset)
            .Public("tint", &FuzzMover::tint)
            .Public("target", &FuzzMover::target)
            .Public("next", &FuzzMover::next)
            .Public("path", &FuzzMover::path);
    }
};
BRIMBLE_COMPONENT(FuzzMover);

struct FuzzMarker : engine::Component {};
BRIMBLE_COMPONENT(FuzzMarker);

bool Setup() {
    engine::Log::SetEcho(false);
    auto root = std::filesystem::path(__FILE__).parent_path() / "../tests/engine/core/fixtures/fuzz";
    engine::Assets::SetRoot(root.lexically_normal().string());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::World world;
    engine::LoadSceneText(world, "Fuzz", text);
    world.Step(1.0f / 60); // what was built must also run
    return 0;
}
