#include "game/progress/CountAllCarrots.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/save/Data.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

// An entry of the list field reads and writes as its line of the file ("12:7"), so the record's
// text form stays its only description.
template <> struct engine::FieldCodec<game::CarrotsOnLevel> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(const game::CarrotsOnLevel& entry) { return entry.ToString(); }
    static bool Read(const Value& v, game::CarrotsOnLevel& out, std::string& error) {
        std::vector<game::CarrotsOnLevel> read;
        if (v.IsString()) read = game::ParseCarrotCount(v.AsString());
        if (read.size() != 2) {
            error = "expected \"LEVEL:CARROTS\", got " +
                    (v.IsString() ? "\"" + v.AsString() + "\"" : v.KindName());
            return false;
        }
        out = read[1];
        return true;
    }
};

namespace game {

BRIMBLE_COMPONENT(CountAllCarrots);

namespace {

namespace fs = std::filesystem;

// The output folder of one world's tool, set from the command line.
struct CarrotCountOutput : engine::Service {
    explicit CarrotCountOutput(engine::World&) {}
    std::string folder;
};

// Writes `bytes` to a temporary file beside `path` and renames it into place; false with the
// reason when any step fails, the temporary file removed.
bool WriteWhole(const fs::path& path, const std::string& bytes, std::string& reason) {
    fs::path temp = path;
    temp += ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    std::error_code ec;
    if (written) fs::rename(temp, path, ec);
    if (written && !ec) return true;
    reason = written ? ec.message() : std::strerror(error);
    fs::remove(temp, ec);
    return false;
}

} // namespace

void CountAllCarrots::Describe(engine::Fields<CountAllCarrots>& f) {
    f.Public("list", &CountAllCarrots::list)
        .Public("text", &CountAllCarrots::text)
        .Method("CountCarrots", &CountAllCarrots::CountCarrots);
}

void CountAllCarrots::SetOutputFolder(engine::World& world, std::string folder) {
    world.GetService<CarrotCountOutput>().folder = std::move(folder);
}

std::string CountAllCarrots::OutputFolder(engine::World& world) {
    const CarrotCountOutput* output = world.FindService<CarrotCountOutput>();
    return output && !output->folder.empty() ? output->folder : ".";
}

void CountAllCarrots::Awake() {
    // the count goes on while the levels replace the tool's scene
    gameObject().KeepAcrossLoads();
}

void CountAllCarrots::CountCarrots() {
    StartSequence(Count());
}

engine::Sequence CountAllCarrots::Count() {
    if (text) text->text.clear();
    list.clear();
    int scenes = engine::SceneManager::sceneCountInBuildSettings();
    for (int i = 1; i < scenes; ++i) {
        if (!Data::IsLevelInBuild(i)) {
            engine::Log::Info("nije level!");
            continue;
        }
        engine::Log::Info("loading level:" + std::to_string(i));
        std::shared_ptr<const engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(i);
        // a loop rather than WaitUntil: GCC 12 destroys what a lambda captures by value twice when
        // the lambda is made inside a co_await, which left `load` dangling
        while (!load->isDone) co_await engine::NextFrame();
        if (load->replaced) {
            // someone else loaded a scene (a player, a script): the count stops, and its file,
            // which would miss levels, is not written
            engine::Log::Info("CountAllCarrots: stopped at level " + std::to_string(i) + " (" + load->error +
                              "); no carrot count was written");
            co_return;
        }
        if (!load->error.empty()) {
            // a file missing a level would tell the recipe book that level has no carrots
            engine::Log::Error("CountAllCarrots: level " + std::to_string(i) + " did not load (" +
                                   load->error + "), so no carrot count was written",
                               &gameObject());
            co_return;
        }
        co_await engine::WaitSeconds(1);
        int carrots = CarrotsOfLoadedLevel(i);
        Note(", " + engine::SceneManager::GetActiveSceneName() + ":" + std::to_string(carrots));
        list.push_back({i, carrots});
    }
    WriteFile();
    co_await engine::NextFrame();
}

int CountAllCarrots::CarrotsOfLoadedLevel(int level) const {
    int stored = Data::GetMaxCarrotsOnLevel(level);
    if (stored >= 0) return stored;
    // a level without the player character has no ScoreKeeping to store its count (the
    // placeholder levels): its carrots are counted here, so the file never holds -1
    std::vector<engine::Object*> carrots;
    world().FindObjectsWithTag("Carrot", carrots);
    return int(carrots.size());
}

void CountAllCarrots::Note(const std::string& progress) {
    // the text went with the tool's scene at the first load
    if (text) text->text += progress;
}

void CountAllCarrots::WriteFile() const {
    fs::path path = fs::path(OutputFolder(world())) / fileName;
    std::string reason;
    if (!WriteWhole(path, FormatCarrotCount(list), reason)) {
        engine::Log::Error("CountAllCarrots: cannot write the carrot count \"" + path.string() +
                               "\": " + reason,
                           &gameObject());
        return;
    }
    engine::Log::Info("napisao fajl");
}

} // namespace game
