/*
 * Looks up a touch phase by its exact, case-sensitive name in a small fixed table that accepts
 * both spellings of the cancelled phase.
 */
#include "engine/input/Touch.h"

namespace engine {

bool TouchPhaseFromName(std::string_view name, TouchPhase& out) {
    struct Entry {
        std::string_view name;
        TouchPhase phase;
    };
    static constexpr Entry kEntries[] = {
        {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
        {"cancelled", TouchPhase::Canceled},    {"canceled", TouchPhase::Canceled},
    };
    for (const Entry& e : kEntries)
        if (e.name == name) {
            out = e.phase;
            return true;
        }
    // On an unknown name out keeps its earlier value, so callers must check the result.
    return false;
}

} // namespace engine
