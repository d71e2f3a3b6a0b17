/*
 * Switches one canvas through two methods that are also registered by name for the scene. Start
 * takes the same path as a call to show it, and each method does nothing while the canvas
 * reference is empty.
 */
#include "game/ui/MainCanvasMover.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace game {

BRIMBLE_COMPONENT(MainCanvasMover);

void MainCanvasMover::Describe(engine::Fields<MainCanvasMover>& f) {
    f.Public("mainCanvas", &MainCanvasMover::mainCanvas)
        .Method("_ShowMainCanvas", &MainCanvasMover::_ShowMainCanvas)
        .Method("_HideMainCanvas", &MainCanvasMover::_HideMainCanvas);
}

void MainCanvasMover::Start() {
    _ShowMainCanvas();
}

void MainCanvasMover::_ShowMainCanvas() {
    if (engine::Canvas* canvas = mainCanvas.get()) canvas->SetEnabled(true);
}

void MainCanvasMover::_HideMainCanvas() {
    if (engine::Canvas* canvas = mainCanvas.get()) canvas->SetEnabled(false);
}

} // namespace game
