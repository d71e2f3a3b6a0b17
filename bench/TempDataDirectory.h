#pragma once
// A fresh data directory for a benchmark's world: made under the system's temporary folder, set
// as the data directory, and removed with everything in it when the benchmark is done. Declare it
// before the world, so the world (and whatever it writes on the way out) goes first.
#include "engine/platform/DataDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class TempDataDirectory {
public:
    TempDataDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimble-bench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made) {
            // never fall back to the player's own data directory
            std::fprintf(stderr, "cannot make a temporary data directory at %s\n", pattern.c_str());
            std::exit(1);
        }
        path_ = made;
        engine::DataDirectory::SetOverride(path_);
    }
    ~TempDataDirectory() {
        engine::DataDirectory::SetOverride({});
        std::error_code ignored; // a folder that is already gone is fine
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace bench
