/*
 * Makes a uniquely named folder for one run and deletes it on destruction.
 */
#include "ScratchDataDirectory.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>

namespace app {

bool ScratchDataDirectory::Make(std::string& error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "brimble-headless-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern, which is why pattern becomes the path
    // below.
    if (ec || !::mkdtemp(pattern.data())) {
        error = "no temporary data directory could be made in \"" + pattern +
                "\": " + (ec ? ec.message() : std::string(std::strerror(errno))) +
                "; give one with --data-dir";
        return false;
    }
    path_ = pattern;
    return true;
}

ScratchDataDirectory::~ScratchDataDirectory() {
    // Still empty when Make was not called or failed, so there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ec;
    // This form reports a failure through ec, where the other would throw out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace app
