// brimble_music: renders a song's note file into a looping 16-bit mono 44.1 kHz WAVE file.
//   brimble_music assets/audio/music/level1.json build/generated/audio/music/level1.wav
#include "tools/audio/WavWriter.h"
#include "tools/music/Sequencer.h"

#include "engine/core/Assets.h"

#include <cstdio>
#include <filesystem>

// Runs reading, parsing, rendering, encoding and writing in turn. A stage that fails leaves its
// reason in the shared error string and falls through to the single message and exit code 1; a
// wrong argument count gives 2, and 0 is returned only once the output is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brimble_music SONG.json OUT.wav\n");
        return 2;
    }
    constexpr int kSampleRate = 44100;
    std::string text, error;
    std::string file = std::filesystem::path(argv[1]).filename().string();
    tools::Song song;
    if (!engine::Assets::ReadPath(argv[1], text)) {
        error = std::string(argv[1]) + ": cannot be read";
    } else if (tools::ParseSong(text, file, song, error)) {
        auto samples = tools::RenderSong(song, kSampleRate);
        if (tools::WriteFileBytes(argv[2], tools::EncodeWav16(samples, kSampleRate), error)) return 0;
    }
    std::fprintf(stderr, "brimble_music: %s\n", error.c_str());
    return 1;
}
