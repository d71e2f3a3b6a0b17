// brimble_sfx: renders a sound effect's parameter file into a 16-bit mono 44.1 kHz WAVE file.
//   brimble_sfx assets/audio/sfx/jump.json build/generated/audio/sfx/jump.wav
#include "tools/audio/WavWriter.h"
#include "tools/sfx/SfxSynth.h"

#include "engine/core/Assets.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brimble_sfx PARAMS.json OUT.wav\n");
        // Exit code 2 means wrong usage; 1 means reading, parsing or writing failed.
        return 2;
    }
    std::string text, error;
    std::string file = std::filesystem::path(argv[1]).filename().string();
    tools::SfxParams params;
    if (!engine::Assets::ReadPath(argv[1], text)) {
        // ReadPath gets no error string, so its message is made here; the later steps fill error
        // themselves.
        error = std::string(argv[1]) + ": cannot be read";
    } else if (tools::ParseSfxParams(text, file, params, error)) {
        auto samples = tools::RenderSfx(params);
        // The rate must match RenderSfx's default, used above, or the sound would play at the
        // wrong speed.
        if (tools::WriteFileBytes(argv[2], tools::EncodeWav16(samples, tools::kSampleRate), error)) return 0;
    }
    std::fprintf(stderr, "brimble_sfx: %s\n", error.c_str());
    return 1;
}
