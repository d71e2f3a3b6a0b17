/*
 * Keeps two independent flags in process-wide variables, so a value set in one scene still holds
 * in the next.
 */
#include "game/audio/StoredAudioFlags.h"

namespace game::stored_audio_flags {
namespace {
bool g_music = true;
bool g_sounds = true;
} // namespace

bool GetMusicOnOff() {
    return g_music;
}
void SetMusicOnOff(bool value) {
    g_music = value;
}
bool GetSoundsOnOff() {
    return g_sounds;
}
void SetSoundsOnOff(bool value) {
    g_sounds = value;
}

} // namespace game::stored_audio_flags
