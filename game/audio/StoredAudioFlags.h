#pragma once
// The stored music and sound switches, as the save store will keep them (both on by default).
// Held in memory for now; the save store's Data takes them over once it is in the build.
namespace game::stored_audio_flags {

bool GetMusicOnOff();
void SetMusicOnOff(bool value);
bool GetSoundsOnOff();
void SetSoundsOnOff(bool value);

} // namespace game::stored_audio_flags
