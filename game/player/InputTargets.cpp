/*
 * Lays out three square touch buttons in screen pixels, two at the left and one at the right.
 */
#include "game/player/InputTargets.h"

#include "engine/platform/Screen.h"

namespace game {

bool HudStandIn::GetKeysForInput(std::array<engine::Rect, 3>& out) const {
    if (!keysShown) return false;
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // Sized by height alone: 1000 pixels give sides of 220 and margins of 30, so the second button
    // starts at x 280.
    float side = h * 0.22f, margin = h * 0.03f;
    out[0] = {margin, margin, side, side};
    out[1] = {margin * 2 + side, margin, side, side};
    out[2] = {w - margin - side, margin, side, side};
    return true;
}

} // namespace game
