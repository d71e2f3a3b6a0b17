/*
 * Reaches the UIManager singleton by name and calls its ShowGameUI with an empty argument; without
 * an instance the request is dropped, and a failed call is only logged.
 */
#include "game/core/ScreenSwitcher.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "game/core/Singleton.h"

#include <string>

namespace game::screen_switcher {

engine::Component* Get() {
    return SingletonByName("UIManager", "UIManager");
}

void ShowGameUI() {
    engine::Component* ui = Get();
    if (!ui) return;
    std::string error;
    if (!engine::CallMethod(*ui, "ShowGameUI", engine::Value(), error))
        engine::Log::Error("UIManager: " + error);
}

} // namespace game::screen_switcher
