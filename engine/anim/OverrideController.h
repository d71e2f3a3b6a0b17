#pragma once
// Override controllers (assets/anim/<Name>.override.json): a base controller with some of its clips
// replaced, so that a skin plays its own frames through the same states, parameters and timing.
#include "engine/anim/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Finds a controller by name for an override being read: null (and why) when it cannot be loaded.
using ControllerSource =
    std::function<std::shared_ptr<const AnimatorController>(std::string_view name, std::string& why)>;

// Reads an override file's text into a controller: the base's layout, named after the override,
// with the replaced clips. Null and a message naming the place when it is not valid.
std::shared_ptr<const AnimatorController> ParseOverride(std::string_view text, std::string_view name,
                                                        const ControllerSource& controllers,
                                                        const ClipSource& clips, std::string& error);

} // namespace engine
