// Feeds bytes as the layers file's sorting layers: refused with a message or taken, never a crash,
// and "Default" (or the first layer) is always somewhere to draw.
#include "engine/render/SortingLayers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SortingLayers layers;
    std::string error;
    if (!layers.Parse(text, "layers.json", error) && error.empty()) std::abort(); // a refusal always says why
    int d = layers.defaultIndex();
    if (!layers.names().empty() && (d < 0 || d >= int(layers.names().size()))) std::abort();
    return 0;
}
