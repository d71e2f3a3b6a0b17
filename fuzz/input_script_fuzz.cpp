// Feeds bytes as a headless input script: the parser must refuse or accept, never crash.
#include "engine/headless/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = engine::ParseInputScript(text, [](std::string_view k) { return k.size() == 1; });
    (void)result;
    return 0;
}
