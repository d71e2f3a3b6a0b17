#pragma once
// Named blocks the game adds to every frame of the headless trace ("player", "camera", …).
// A block returns null when what it describes is missing.
#include "engine/core/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

class TraceBlocks {
public:
    using Block = std::function<Value(World&)>;
    static void Register(std::string name, Block block); // replaces a block of the same name
    struct Entry {
        std::string name;
        Block block;
    };
    static const std::vector<Entry>& All();
};

} // namespace engine
