/*
 * Keeps the two content folders and finds and reads files in them. Read joins the two steps: Find
 * turns a relative name into a path, which ReadPath loads.
 */
#include "engine/core/Assets.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {
// Built on first use, so it is ready even for code that runs during static initialisation.
std::string& RootDir() {
    static std::string dir = BRIMBLE_ASSETS_DIR;
    return dir;
}
std::string& GeneratedDir() {
    static std::string dir = BRIMBLE_GENERATED_DIR;
    return dir;
}
} // namespace

void Assets::SetRoot(std::string dir) {
    RootDir() = std::move(dir);
}
void Assets::SetGeneratedRoot(std::string dir) {
    GeneratedDir() = std::move(dir);
}
const std::string& Assets::Root() {
    return RootDir();
}
const std::string& Assets::GeneratedRoot() {
    return GeneratedDir();
}

std::string Assets::Find(std::string_view relative) {
    std::error_code ec;
    // The assets folder comes first, so its file hides a generated one of the same name.
    for (const std::string* base : {&RootDir(), &GeneratedDir()}) {
        std::filesystem::path p = std::filesystem::path(*base) / std::string(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

bool Assets::ReadPath(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data;
    // a file of known size comes in one sized read (character by character costs 20× as much)
    std::error_code ec;
    if (auto size = std::filesystem::file_size(path, ec); !ec) {
        data.resize(size_t(size));
        in.read(data.data(), std::streamsize(size));
        // Trims the zeros left over if the file shrank after its size was taken.
        data.resize(size_t(in.gcount()));
    }
    // the rest in blocks: a pipe, or a file that grew in between
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) data.append(block, size_t(in.gcount()));
    // Tests bad and not fail, because reaching the end of the file sets the fail bit too.
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

bool Assets::Read(std::string_view relative, std::string& out) {
    std::string path = Find(relative);
    return !path.empty() && ReadPath(path, out);
}

} // namespace engine
