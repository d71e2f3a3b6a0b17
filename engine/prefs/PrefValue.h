#pragma once
// One stored preference value: an int, a float or a string, and a key with its value for listings.
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

} // namespace engine
