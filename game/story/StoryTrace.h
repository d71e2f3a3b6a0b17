#pragma once
// The story's block of the headless trace.
namespace game::story {

// Registers the `balloon` block: {text, shown} of the TextBaloon on the object tagged "Player"
// (the line in the balloon, the last one shown; whether the balloon is up), or null when there is
// none; and the `cutScene` block: {frame, frames} of the scene's StartAnimation (the index of the
// frame on screen, from 0, or null when none is; the number of frames), or null outside cut-scenes.
void RegisterTraceBlocks();

} // namespace game::story
