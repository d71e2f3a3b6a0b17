#include "engine/render/SpriteSidecar.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// A JSON number that is also a finite float (1e300 is a number, but not a usable float).
bool FiniteFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = float(d);
    return true;
}

} // namespace

void ApplySpriteSidecar(std::string_view text, SpriteInfo& info, std::vector<std::string>& problems) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("expected a JSON object");
        return;
    }
    if (auto it = j.find("ppu"); it != j.end()) {
        float ppu = 0;
        // a ppu below float's smallest normal would make sizes infinite
        if (!FiniteFloat(*it, ppu) || !(ppu >= std::numeric_limits<float>::min()))
            problems.push_back("ppu: expected a positive number");
        else
            info.pixelsPerUnit = ppu;
    }
    if (auto it = j.find("pivot"); it != j.end()) {
        float x = 0, y = 0;
        if (!it->is_array() || it->size() != 2 || !FiniteFloat((*it)[0], x) || !FiniteFloat((*it)[1], y))
            problems.push_back("pivot: expected [x, y] as fractions of the size from the bottom-left corner");
        else
            info.pivot = {x, y};
    }
}

} // namespace engine
