#pragma once
// A scratch assets folder and data directory for the fuzz targets whose reader takes its input
// from a file of the assets folder (the build list, settings.json, the text assets): each input
// is written over that file before the reader runs. One folder per fuzzing process, removed at exit.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzing {

class ScratchAssets {
public:
    explicit ScratchAssets(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(folder_ / "assets");
        engine::Assets::SetRoot((folder_ / "assets").string());
        engine::DataDirectory::SetOverride((folder_ / "data").string());
    }
    ~ScratchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // Writes bytes as the file at relative (a path under the assets folder), making its folder.
    void Write(const std::string& relative, std::string_view bytes) const {
        std::filesystem::path path = folder_ / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::filesystem::path data() const { return folder_ / "data"; }

private:
    std::filesystem::path folder_;
};

} // namespace fuzzing
