#include "engine/core/Log.h"
#include "game/player/CameraTrace.h"
#include "game/player/PlayerTrace.h"

#include <gtest/gtest.h>

// The player and camera blocks name their fields as the components' field lists do: a field
// renamed in Describe and not in its block writes an error line here.
TEST(TraceBlocks, PlayerAndCameraBlocksNameOnlyDeclaredFields) {
    engine::LogCapture log;
    game::player::RegisterTraceBlocks();
    game::camera::RegisterTraceBlocks();
    for (auto& line : log.lines()) ADD_FAILURE() << line.text;
}
