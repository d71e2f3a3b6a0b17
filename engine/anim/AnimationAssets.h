#pragma once
// Loads animation assets by name from the assets folder, once: clips (anim/<Name>.clip.json),
// controllers (anim/<Name>.controller.json) and override controllers (anim/<Name>.override.json).
// A missing or malformed file is reported once, in one log line naming the file and the place,
// and then reads as null every time it is asked for.
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string_view>

namespace engine {

class AnimationAssets {
public:
    static std::shared_ptr<const AnimationClip> Clip(std::string_view name);
    static std::shared_ptr<const AnimatorController> Controller(std::string_view name);
    // The override's base controller with its clips replaced.
    static std::shared_ptr<const AnimatorController> Override(std::string_view name);

    // Forgets everything loaded (animators keep what they hold); content reloads on the next ask.
    static void Clear();
};

} // namespace engine
