#pragma once
// The music player's block of the headless trace: "music" {music, effect (clip asset names or
// null), musicPlaying, effectPlaying, pitch}; null while there is no music player.
namespace game::audio {

void RegisterTraceBlocks();

} // namespace game::audio
