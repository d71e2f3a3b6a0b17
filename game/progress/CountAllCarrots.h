#pragma once
// CountAllCarrots: the development tool that counts the carrots of every level and writes the
// carrot-count file (CarrotsOnLevel.h) that the game ships as assets/text/CarrotCountDump.txt.
//
// CountCarrots, bound to the button of the tool's scene, loads each level of the build in turn,
// alone, lets it run one second of game time (its ScoreKeeping stores the level's count when it
// starts), and notes the count; then it writes "CarrotCountDump.txt" into the output folder. Its
// object is kept across the loads, so the progress text, which goes with the tool's scene, may
// be gone by the time a count is noted. The file is written under a temporary name and renamed,
// so an interrupted run leaves the old file or the new one, never half of one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"
#include "game/progress/CarrotsOnLevel.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

class CountAllCarrots : public engine::Behaviour {
public:
    static constexpr std::string_view fileName = "CarrotCountDump.txt";

    std::vector<CarrotsOnLevel> list; // one entry per level counted, in build order
    engine::Ref<engine::Text> text;   // the progress line

    // Starts the count (Count below); the file is written once every level has been loaded.
    void CountCarrots();

    // The folder the tool of `world` writes its file to (the command line's --out); the working
    // directory when empty or never set.
    static void SetOutputFolder(engine::World& world, std::string folder);
    static std::string OutputFolder(engine::World& world);

    void Awake() override;
    static void Describe(engine::Fields<CountAllCarrots>& f);

private:
    engine::Sequence Count();
    // The carrots of the loaded level `level`, as its ScoreKeeping stored them.
    int CarrotsOfLoadedLevel(int level) const;
    void Note(const std::string& progress);
    void WriteFile() const;
};

} // namespace game
