/*
 * Checks that analytics events are appended to a file as JSON lines and passed to listeners. Both
 * the data directory override and the listener list outlast a single call, so each test undoes
 * what it sets. The last test makes the file impossible to write and expects listeners to be
 * called all the same.
 */
#include "engine/platform/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh data directory for one test.
struct TempDataDir {
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path path = fs::temp_directory_path() / ("brimble-analytics-" + std::to_string(::getpid()));
    TempDataDir() {
        fs::remove_all(path);
        DataDirectory::SetOverride(path.string());
    }
    ~TempDataDir() {
        DataDirectory::SetOverride("");
        fs::remove_all(path);
    }
    std::vector<std::string> Lines() const {
        // If the file does not exist, the first getline fails and the list is empty.
        std::ifstream in(path / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

} // namespace

TEST(Analytics, AppendsOneJsonLinePerEventWithUnscaledTime) {
    TempDataDir dir;
    World world;
    world.clock().timeScale = 0.5f; // the event time ignores the time scale
    // Three steps of 0.25 s make 0.75 s; scaled time would be 0.375.
    for (int i = 0; i < 3; ++i) world.Step(0.25f);

    Analytics::CustomEvent("LevelComplete",
                           {{"level", 7}, {"stars", 2.5}, {"skin", "fox"}, {"perfect", true}});
    Analytics::CustomEvent("Quit");

    auto lines = dir.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the whole line pins the order too: the event name, the fields as given, then the
    // time.
    EXPECT_EQ(lines[0],
              R"({"event":"LevelComplete","level":7,"stars":2.5,"skin":"fox","perfect":true,"time":0.75})");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Quit");
    EXPECT_DOUBLE_EQ(second["time"].get<double>(), 0.75);
}

TEST(Analytics, ListenersSeeEventsUntilRemoved) {
    TempDataDir dir;
    std::vector<std::string> seen;
    int id = Analytics::AddListener([&](const AnalyticsEvent& e) {
        std::string text(e.name);
        for (auto& [k, v] : e.fields) text += " " + k + "=" + ToJson(v);
        seen.push_back(text);
    });
    Analytics::CustomEvent("Coin", {{"value", 5}});
    // The listener holds a reference to seen, so it must be gone before this test returns.
    Analytics::RemoveListener(id);
    Analytics::CustomEvent("Coin", {{"value", 6}});
    EXPECT_EQ(seen, std::vector<std::string>{"Coin value=5"});
}

TEST(Analytics, AnUnwritableFileIsLoggedOnceAndListenersStillHear) {
    fs::path blocker = fs::temp_directory_path() / ("brimble-analytics-file-" + std::to_string(::getpid()));
    std::ofstream(blocker) << "a file where the directory should be";
    // A directory cannot be created beneath a regular file, so every write fails whatever the
    // user's permissions.
    DataDirectory::SetOverride((blocker / "sub").string());
    LogCapture log;
    int heard = 0;
    int id = Analytics::AddListener([&](const AnalyticsEvent&) { ++heard; });
    for (int i = 0; i < 3; ++i) Analytics::CustomEvent("Jump");
    Analytics::RemoveListener(id);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(log.Count("analytics: cannot write"), 1);
    DataDirectory::SetOverride("");
    fs::remove(blocker);
}
