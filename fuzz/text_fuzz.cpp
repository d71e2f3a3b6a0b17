// Feeds bytes to the readers of the game's text assets: the first byte picks one, the rest is the
// file's content.
//   even: assets/text/Hints.txt, read by the loading screen as it wakes, then hints drawn from it
//   odd:  assets/text/TextDB.txt, the text database, looked up through Data by the keys it holds,
//         the empty key and one it lacks
// Each must accept or refuse, never crash.
#include "ScratchAssets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/LoadingCanvas.h"
#include "game/save/Data.h"
#include "game/save/TextDatabase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void ReadHints(const fuzzing::ScratchAssets& folder, std::string_view bytes) {
    folder.Write("text/Hints.txt", bytes);
    engine::World world;
    auto& screen = world.CreateObject("LoadingCanvas").AddComponent<game::LoadingCanvas>();
    for (int i = 0; i < 4; ++i) (void)screen.RandomHint();
}

void ReadTextDB(const fuzzing::ScratchAssets& folder, std::string_view bytes) {
    folder.Write("text/TextDB.txt", bytes);
    game::Data::Close(); // forgets the text read for the previous input
    std::vector<std::string> lines = game::SplitTextLines(bytes);
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
        (void)game::Data::GetTextFromDB(std::string_view(lines[i]).substr(0, lines[i].find('|')), nullptr);
    (void)game::Data::GetTextFromDB("", nullptr);
    (void)game::Data::GetTextFromDB("NoSuchKey", nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ScratchAssets folder("brimble-text-fuzz");
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        ReadHints(folder, bytes);
    else
        ReadTextDB(folder, bytes);
    return 0;
}
