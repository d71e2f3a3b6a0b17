#pragma once
// ScratchDataDirectory: the data directory of a headless run given no --data-dir, so that tests,
// replays and benchmarks never write into the player's own saves. A fresh temporary folder,
// removed with everything in it when this goes.
#include <string>

namespace app {

class ScratchDataDirectory {
public:
    ScratchDataDirectory() = default;
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    // Makes the folder under the system's temporary folder; false with the reason in error.
    bool Make(std::string& error);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace app
