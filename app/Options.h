#pragma once
// The command line of the game, for window and headless runs (docs/headless.md).
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string script;
    std::string trace;
    std::vector<std::string> watches;
    std::string scene;
    std::optional<int> level;
    std::string dataDir;
    std::string device;
    std::string screen;
    std::string dpi;
    uint64_t seed = 1;
    std::vector<std::vector<std::string>> setPrefs; // each: KEY=JSON, or KEY and JSON
    std::string dumpPrefs;
    std::string assets;
    std::string screenshot;
    std::string out;
    bool fullscreen = false;
    bool debug = false;      // the developer keys
    std::string utcNow;      // the universal time the run starts at (the system clock when empty)
    std::string shareResult; // how the scripted share service answers; empty: the platform's own
    float shareDelay = 0;    // seconds the scripted share service takes to answer
};

// Reads the command line. Returns an exit status when the program must stop now (0 after --help,
// 2 with the message printed for bad arguments), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

} // namespace app
