#pragma once
// The story's block of the headless trace.
namespace game::story {

// Registers the `balloon` block: {text, shown} of the TextBaloon on the object tagged "Player"
// (the line in the balloon, the last one shown; whether the balloon is up), or null when there is
// none.
void RegisterTraceBlocks();

} // namespace game::story
