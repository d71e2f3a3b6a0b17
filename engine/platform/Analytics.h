#pragma once
// Game analytics: named events with a few fields, appended as JSON lines to analytics.jsonl in
// the data directory, one line per event:
//   {"event":"LevelComplete","level":7,"stars":3,"time":12.5}
// ("time" is the current world's unscaled time, 0 with no world). In-process listeners see every
// event as it happens, so the headless trace and tests can report the events of a frame.
#include "engine/core/Value.h"

#include <functional>
#include <string_view>

namespace engine {

struct AnalyticsEvent {
    std::string_view name;
    const Value::Members& fields; // int, float, string or bool values
    float time;
};

class Analytics {
public:
    // Never fails the caller: a file that cannot be written is logged once and skipped.
    static void CustomEvent(std::string_view name, const Value::Members& fields = {});

    // The listener must not add or remove listeners while it is called.
    using Listener = std::function<void(const AnalyticsEvent&)>;
    static int AddListener(Listener listener); // returns an id for RemoveListener
    static void RemoveListener(int id);

    // Turns writing the file on or off (listeners are told either way); on by default.
    static void SetFileOutput(bool enabled);
};

} // namespace engine
