/*
 * Moves menu screens and tells whether one is in view. Place and PlaceOf make the same choice
 * between anchored and local position and must keep doing so, or Shown would read a value that
 * Place didn't write.
 */
#include "game/ui/ScreenPlacement.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace game::menu_screen {

void Place(engine::Object& screen, engine::Vec3 position) {
    auto* rect = screen.GetComponent<engine::RectTransform>();
    if (rect && !screen.GetComponent<engine::Canvas>()) {
        // The anchored position has no z, so that part is dropped.
        rect->anchoredPosition = {position.x, position.y};
        return;
    }
    screen.transform().SetLocalPosition(position);
}

namespace {
engine::Vec3 PlaceOf(const engine::Object& screen) {
    auto* rect = screen.GetComponent<engine::RectTransform>();
    if (rect && !screen.GetComponent<engine::Canvas>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return screen.transform().localPosition();
}
} // namespace

bool Shown(const engine::Object& screen) {
    engine::Vec3 p = PlaceOf(screen);
    // (300, 0) counts as shown; one axis at 555555 is enough to fail.
    return std::abs(p.x) < 1000 && std::abs(p.y) < 1000;
}

} // namespace game::menu_screen
