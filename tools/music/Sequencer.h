#pragma once
// Renders a song: every note of every track through its instrument (oscillator, ADSR envelope,
// optional slide, vibrato and low-pass), mixed. The tail of a note that rings past the song's end
// is wrapped to its start, so the file loops without a click.
#include "tools/music/Song.h"

#include <vector>

namespace tools {

// round(length × sampleRate) samples in [-1, 1].
std::vector<float> RenderSong(const Song& song, int sampleRate = 44100);

} // namespace tools
