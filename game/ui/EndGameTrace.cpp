/*
 * Registers a callback that reads the exit and its results screen and builds one trace value from
 * them, changing neither.
 */
#include "game/ui/EndGameTrace.h"

#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/headless/TraceFields.h"
#include "game/ui/EndGame.h"
#include "game/ui/EndGameCanvas.h"

#include <string>

namespace game::end_level {

void RegisterTraceBlocks() {
    engine::TraceFields exitFields("endLevel", "EndGame", {"ending", "finished"});
    // The field list is captured by value because the callback is used after this function has
    // returned.
    engine::TraceBlocks::Register("endLevel", [exitFields](engine::World& world) -> engine::Value {
        const EndGame* exit = world.FindObjectOfType<EndGame>(true);
        if (!exit) return {};
        engine::Value out = engine::Value::Members{};
        exitFields.AddTo(exit, out);
        const CoinsAndStars& r = exit->result();
        // These are the stars of this finish, not those in the save.
        out.Set("stars", engine::Value::Array{r.firstStar, r.secondStar, r.thirdStar});
        out.Set("coins", int64_t(exit->coinsPaid()));
        const EndGameCanvas* screen = exit->canvas.get();
        // An exit without a screen reports "hidden", so the phase entry is always present.
        EndGameCanvas::Phase phase = screen ? screen->phase() : EndGameCanvas::Phase::Hidden;
        out.Set("phase", std::string(EndGameCanvas::PhaseName(phase)));
        return out;
    });
}

} // namespace game::end_level
