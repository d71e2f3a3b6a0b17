// Feeds bytes as an animation clip file, then plays whatever it accepts on a small hierarchy:
// reading must refuse or accept, and sampling an accepted clip must never crash.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto clip = engine::ParseClip(text, "Fuzz", error);
    if (!clip) return 0;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = controller->base = "FuzzController";
    engine::AnimatorState state;
    state.name = "Play";
    state.clip = clip;
    controller->layers.push_back({"Base", 1, 0, {state}, {}});
    engine::World world;
    engine::Object& root = world.CreateObject("fuzz");
    world.CreateObject("a", &world.CreateObject("image", &root));
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetControllerAsset(controller);
    for (float dt : {0.0f, 0.05f, 0.3f, 2.5f, 0.01f}) world.Step(dt);
    return 0;
}
