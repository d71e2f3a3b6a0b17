#include "engine/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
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
    for (const std::string* base : {&RootDir(), &GeneratedDir()}) {
        std::filesystem::path p = std::filesystem::path(*base) / std::string(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

bool Assets::ReadPath(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

bool Assets::Read(std::string_view relative, std::string& out) {
    std::string path = Find(relative);
    return !path.empty() && ReadPath(path, out);
}

} // namespace engine
