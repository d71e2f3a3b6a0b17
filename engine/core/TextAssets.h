#pragma once
// Text assets: assets/text/<name>.txt, read byte for byte (line feeds and carriage returns kept).
#include <string>
#include <string_view>

namespace engine {

class TextAssets {
public:
    // False, and out untouched, when the text is missing or the name is not a valid asset name.
    static bool Load(std::string_view name, std::string& out);
};

} // namespace engine
