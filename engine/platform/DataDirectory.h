#pragma once
// Where the game keeps what it writes (preferences, analytics): $XDG_DATA_HOME/brimble, else
// $HOME/.local/share/brimble; `--data-dir` overrides. The folder is made on first use. The game
// takes it for itself with Lock before it opens anything in it.
#include <string>

namespace engine {

class DataDirectory {
public:
    // The folder, created on demand (a failure is logged once; the path is still returned).
    static const std::string& Path();
    // `--data-dir` and tests; an empty path goes back to the environment's default.
    static void SetOverride(std::string dir);

    // Takes the folder for this process: an exclusive lock on <folder>/brimble.lock, held until
    // the process ends or the folder is switched, so that two games never write beside each
    // other. When another process holds it, waits up to waitSeconds (0: not at all) and then
    // gives up: false, with a message naming the folder and the other process in error. A folder
    // that can't be locked for another reason (it can't be made or written) is logged and goes
    // unlocked: true.
    static bool Lock(double waitSeconds, std::string& error);

    // The default for the given environment values (null or empty when unset). A relative
    // XDG_DATA_HOME is ignored, as the XDG rules ask; with neither set, "brimble-data" here.
    static std::string Resolve(const char* xdgDataHome, const char* home);
};

} // namespace engine
