// Feeds bytes to the WAVE decoder: it must decode or refuse with a message, never crash, and a
// decoded clip must hold exactly what its header says.
#include "engine/audio/WavDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::PcmData pcm;
    std::string error;
    if (engine::DecodeWav(bytes, pcm, error)) {
        if (pcm.channels < 1 || pcm.channels > 2 || pcm.samples.size() % size_t(pcm.channels) != 0 ||
            pcm.samples.size() > size)
            std::abort();
    } else if (error.empty()) {
        std::abort(); // a refusal always says why
    }
    return 0;
}
