// Feeds bytes as the input bindings file: the reader must refuse or accept, never crash.
#include "engine/input/InputBindings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputBindings bindings;
    std::string error;
    engine::ParseInputBindings(text, "input.json", bindings, error);
    return 0;
}
