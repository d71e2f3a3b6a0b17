// Feeds bytes as an animation controller file, then plays whatever it accepts for a few frames:
// reading must refuse or accept, and playing an accepted controller must never crash.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Every clip name resolves to this one, so that states and transitions are checked in full.
std::shared_ptr<const engine::AnimationClip> AnyClip(std::string_view, std::string&) {
    static const auto clip = [] {
        std::string error;
        return engine::ParseClip(R"({"length": 0.3, "loop": true,
            "tracks": [{"path": "", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 9}]}],
            "events": [{"time": 0, "method": "Nobody"}]})",
                                 "FuzzClip", error);
    }();
    return clip;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = engine::ParseController(text, "Fuzz", AnyClip, error);
    if (!controller) return 0;
    engine::World world;
    auto& animator = world.CreateObject("fuzz").AddComponent<engine::Animator>();
    animator.SetControllerAsset(controller);
    for (auto& p : controller->parameters) {
        animator.SetFloat(p.name, 1);
        animator.SetInteger(p.name, 1);
        animator.SetBool(p.name, true);
        animator.SetTrigger(p.name);
    }
    for (int layer = 0; layer < animator.layerCount(); ++layer) animator.SetLayerWeight(layer, 0.5f);
    for (int i = 0; i < 8; ++i) world.Step(0.1f);
    return 0;
}
