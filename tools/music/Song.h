#pragma once
// A song for the music generator, as written in assets/audio/music/<name>.json (docs/assets.md):
// a tempo and tracks, each an instrument and a list of notes ("C4 1/8", "F#3 1/4", "r 1/2" for a
// rest), nested lists to group notes into bars, and {"repeat": N, "notes": […]} blocks for
// patterns that loop. Every track starts at the
// beginning; the song lasts as long as its longest track and is meant to loop.
#include "tools/audio/Wave.h"

#include <string>
#include <vector>

namespace tools {

struct Instrument {
    Wave wave = Wave::Square;
    float duty = 0.5f;
    float attack = 0.01f;  // seconds to full level
    float decay = 0.1f;    // seconds from full to the sustain level
    float sustain = 0.7f;  // level held while the note lasts (0–1)
    float release = 0.05f; // seconds to silence after the note ends
    float gate = 0.9f;     // part of a note's length it is held, so repeated notes stay apart
    float volume = 0.3f;
    float slide = 0; // octaves per second within each note (drums: a falling kick)
    float vibratoDepth = 0;
    float vibratoSpeed = 0;
    float lowPass = 0; // Hz, 0: off
};

struct Note {
    double start = 0;  // seconds from the song's start
    double length = 0; // seconds
    double frequency = 0;
};

struct Track {
    std::string name;
    Instrument instrument;
    std::vector<Note> notes;
    double length = 0; // seconds, rests included
};

struct Song {
    float tempo = 120; // quarter notes per minute
    float volume = 0.8f;
    std::vector<Track> tracks;
    double length = 0; // seconds: the longest track

    double wholeNote() const { return 240.0 / tempo; }
};

// "A4" → 440; "C#5", "Bb3"; octaves 0–8. False for anything else.
bool NoteFrequency(std::string_view name, double& hz);
// "1/8", "3/8", "1", "0.25" → a fraction of a whole note. False for anything else.
bool NoteLength(std::string_view text, double& wholes);

bool ParseSong(const std::string& text, const std::string& file, Song& out, std::string& error);

} // namespace tools
