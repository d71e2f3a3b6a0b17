#pragma once
// Where content lives: the assets folder (scenes, templates, sprites, texts, settings) and the
// generated folder of the build tree (sounds, music and the font made at build time).
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    // Defaults: the source tree's assets/ and the build tree's generated/; `--assets DIR` overrides.
    static void SetRoot(std::string dir);
    static void SetGeneratedRoot(std::string dir);
    static const std::string& Root();
    static const std::string& GeneratedRoot();

    // The full path of a file under the assets folder, else under the generated folder, else "".
    static std::string Find(std::string_view relative);
    // Reads a file byte for byte; false (and out untouched) when it is missing or unreadable.
    static bool Read(std::string_view relative, std::string& out);
    static bool ReadPath(const std::string& path, std::string& out);
};

} // namespace engine
