#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::string overridden;
    std::string path;
    bool made = false;
};

State& state() {
    static State s;
    return s;
}

} // namespace

std::string DataDirectory::Resolve(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/brimble";
    if (home && home[0]) return std::string(home) + "/.local/share/brimble";
    return "brimble-data";
}

void DataDirectory::SetOverride(std::string dir) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overridden = std::move(dir);
    s.made = false;
}

const std::string& DataDirectory::Path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.made) return s.path;
    s.path = s.overridden.empty() ? Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : s.overridden;
    s.made = true;
    std::error_code ec;
    std::filesystem::create_directories(s.path, ec);
    if (ec) Log::Error("data directory \"" + s.path + "\": cannot create it: " + ec.message());
    return s.path;
}

} // namespace engine
