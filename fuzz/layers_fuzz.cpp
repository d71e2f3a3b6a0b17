// Feeds bytes as the layers file: the reader must refuse or accept, never crash.
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Layers::Load(text, "layers.json");
    return 0;
}
