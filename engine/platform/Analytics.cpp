/*
 * Stamps each event with the world's unscaled time, appends it to the file as one JSON line, then
 * calls the listeners in the order they were added. One lock guards the shared state and is held
 * through both the write and the callbacks, so a slow listener holds up other threads that report
 * events.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

struct State {
    // recursive: a listener may itself report an event
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Analytics::Listener>> listeners;
    int nextId = 1;
    bool fileOutput = true;
    std::string failedPath; // a failing file is logged once, not every event
};

State& state() {
    static State s;
    return s;
}

// The float's shortest decimal form, so the line reads 0.016666668 rather than 0.01666666753590107.
double Shortest(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    // 0.1f widened directly is about 0.10000000149, but its shortest digits, "0.1", parsed as a
    // double give 0.1. If the conversion fails, the widened value stands.
    double d = f;
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

std::string EventLine(std::string_view name, const Value::Members& fields, float time) {
    Value::Members line;
    line.reserve(fields.size() + 2);
    line.emplace_back("event", Value(name));
    // Caller fields with these two names are dropped so that no key appears twice; the event's own
    // name and time win.
    for (const auto& f : fields)
        if (f.first != "event" && f.first != "time") line.push_back(f);
    line.emplace_back("time", Value(Shortest(time)));
    return ToJson(Value(std::move(line))) + "\n";
}

void Append(State& s, const std::string& line) {
    std::string path = DataDirectory::Path() + "/analytics.jsonl";
    std::FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose comes first in the test so that the file is closed even after a failed write, and its
    // result counts because buffered bytes may only fail to reach the file then.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok && s.failedPath != path) {
        s.failedPath = path;
        Log::Error("analytics: cannot write \"" + path + "\"; events are not recorded");
    }
}

} // namespace

void Analytics::CustomEvent(std::string_view name, const Value::Members& fields) {
    World* world = World::Current();
    float time = world ? world->clock().unscaledTime : 0.0f;
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Written before the listeners run, so an event reported by a listener lands on a later line
    // than the one that caused it.
    if (s.fileOutput) Append(s, EventLine(name, fields, time));
    AnalyticsEvent event{name, fields, time};
    for (auto& [id, listener] : s.listeners) listener(event);
}

int Analytics::AddListener(Listener listener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Analytics::RemoveListener(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& l) { return l.first == id; });
}

void Analytics::SetFileOutput(bool enabled) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.fileOutput = enabled;
}

} // namespace engine
