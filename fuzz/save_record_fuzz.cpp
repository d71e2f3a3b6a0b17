// Feeds bytes to the save store's readers: the first byte picks one, the rest is its input.
//   0: a stored level status record (level 3 of a build of 12), read through every level
//      operation and then written over
//   1: the text of the text database "TextDB", with keys taken from the input
// Each must accept or refuse, never crash.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "game/save/Data.h"
#include "game/save/TextDatabase.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using game::Data;

// A build of 12 levels and a data directory in a scratch folder, removed when the process ends.
struct ScratchGame {
    fs::path folder = fs::temp_directory_path() / ("brimble-save-fuzz-" + std::to_string(getpid()));
    engine::World world;
    ScratchGame() {
        engine::Log::SetEcho(false);
        fs::create_directories(folder / "assets");
        fs::copy_file(fs::path(engine::Assets::Root()) / "settings.json", folder / "assets" / "settings.json",
                      fs::copy_options::overwrite_existing);
        std::string scenes = "\"MainMenu\"";
        for (int n = 1; n <= 12; ++n) scenes += ", \"Level" + std::to_string(n) + "\"";
        std::ofstream(folder / "assets" / "build.json") << "{\"scenes\": [" << scenes << ", \"Credits\"]}";
        engine::Assets::SetRoot((folder / "assets").string());
        engine::DataDirectory::SetOverride((folder / "data").string());
        Data::Reopen(); // Data's own statics are made now, so they outlive this one
    }
    ~ScratchGame() {
        Data::Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void ReadRecord(std::string_view bytes) {
    static ScratchGame game;
    Data::Store().secure.SetString("Level.3", bytes);
    Data::FlushCache(); // the next operation reads the record from the store again
    for (int level = 2; level <= 4; ++level) {
        Data::GetLevelUnlocked(level);
        Data::GetLevelFinished(level);
        Data::GetChestStatus(level);
        for (int star = 3; star <= 7; ++star) Data::GetLevelStar(level, star);
        for (int id = 0; id <= 4; ++id) Data::GetSecretIngredientStatus(level, id);
        Data::RecipeStarsCollected(level);
    }
    Data::GetShareStatus(3);
    Data::SetLevelStarBatch(3, true, false, true);
    Data::SetLevelFinished(3);
    Data::SetLevelFinished(5);
}

void ReadTextDB(std::string_view bytes) {
    std::vector<std::string> lines = game::SplitTextLines(bytes);
    game::LookUpText(lines, "");
    game::LookUpText(lines, "Intro01");
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
        game::LookUpText(lines, std::string_view(lines[i]).substr(0, lines[i].find('|')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        ReadRecord(bytes);
    else
        ReadTextDB(bytes);
    return 0;
}
