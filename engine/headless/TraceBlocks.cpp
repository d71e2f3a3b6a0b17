/*
 * Keeps one process-wide list of named trace blocks, in order of first registration.
 */
#include "engine/headless/TraceBlocks.h"

namespace engine {
namespace {
// Built on first call, so registering from another file's static initializer works.
std::vector<TraceBlocks::Entry>& Blocks() {
    static std::vector<TraceBlocks::Entry> blocks;
    return blocks;
}
} // namespace

void TraceBlocks::Register(std::string name, Block block) {
    for (auto& e : Blocks())
        if (e.name == name) {
            // A replaced block keeps its place in the list.
            e.block = std::move(block);
            return;
        }
    Blocks().push_back({std::move(name), std::move(block)});
}

const std::vector<TraceBlocks::Entry>& TraceBlocks::All() {
    return Blocks();
}

} // namespace engine
