/*
 * Checks how one scene replaces another in a running world. A request only takes effect as the
 * world is stepped: the old objects go, the new ones wake, every component is told of the load,
 * and Start follows in the next frame. LoadProbe writes these moments to a shared event list.
 * Further tests cover the build list, requests that fail, loading spread over several frames, and
 * a load overtaken by a later one.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Events = std::vector<std::string>;
Events g_events;

struct LoadProbe : Behaviour {
    std::string label;
    // Set by id in the scene file, to show that links between objects survive a scene switch as
    // well as a direct load.
    Ref<Object> other;
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    void OnSceneLoaded(int buildIndex) override {
        g_events.push_back(label + ".Loaded(" + std::to_string(buildIndex) + ")");
    }
    static void Describe(Fields<LoadProbe>& f) {
        f.Public("label", &LoadProbe::label).Public("other", &LoadProbe::other);
    }
};
BRIMBLE_COMPONENT(LoadProbe);

// In an unnamed namespace, so it does not clash with a type of the same name in another test
// source.
struct FixtureAssets {
    std::string saved = Assets::Root();
    FixtureAssets() {
        Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures/assets").string());
    }
    ~FixtureAssets() { Assets::SetRoot(saved); }
};

constexpr float kFrame = 1.0f / 60;

class SceneManagerTest : public ::testing::Test {
protected:
    // Starts in the menu scene, started and settled.
    void SetUp() override {
        // Only places the request. The first step makes the switch at its end and the second runs
        // Start on the new components, so both are needed before the events are cleared.
        scenes.Load("Menu");
        world.Step(kFrame);
        world.Step(kFrame);
        g_events.clear();
    }
    // Must come first: the fixture folder is set before the World is built and restored only after
    // the World is destroyed.
    FixtureAssets assets;
    World world;
    // Initialised from `world`, so it has to be declared after it.
    SceneManager& scenes = world.GetService<SceneManager>();
};

} // namespace

TEST_F(SceneManagerTest, LoadKeepsKeptObjectsDropsTheRestAndTellsEveryComponent) {
    ASSERT_NE(world.Find("Title"), nullptr);
    SceneManager::LoadScene(1);
    EXPECT_TRUE(g_events.empty()) << "the switch waits for the end of the frame";
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");

    world.Step(kFrame);
    // "music" was kept from the menu, so it gets no second Awake but is still told of the load,
    // ahead of the new objects. All new objects wake before the first of them hears that the scene
    // has loaded.
    EXPECT_EQ(g_events, (Events{"title.OnDestroy", "ground.Awake", "hero.Awake", "door.Awake",
                                "music.Loaded(1)", "ground.Loaded(1)", "hero.Loaded(1)", "door.Loaded(1)"}));
    EXPECT_EQ(world.Find("Title"), nullptr);
    EXPECT_NE(world.Find("Music"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level01");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
    Object* hero = world.Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetComponent<LoadProbe>()->other.get(), world.Find("Door"));

    g_events.clear();
    world.Step(kFrame);
    // Music has started before and must not start again.
    EXPECT_EQ(g_events, (Events{"ground.Start", "hero.Start", "door.Start"}));
}

TEST_F(SceneManagerTest, BuildListNamesAndScenesOutsideIt) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::SceneNameOf(0), "Menu");
    EXPECT_EQ(SceneManager::SceneNameOf(1), "Level01");
    // One past the end gives an empty name rather than an error.
    EXPECT_EQ(SceneManager::SceneNameOf(2), "");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 0) << "Menu loaded by name is still build index 0";

    // This scene has a file but no place in the build list, so it loads by name and reports index
    // -1.
    scenes.Load("Extra");
    world.Step(kFrame);
    EXPECT_EQ(world.sceneName, "Extra");
    EXPECT_EQ(world.sceneBuildIndex, -1);
    EXPECT_NE(world.Find("Secret"), nullptr);
}

TEST_F(SceneManagerTest, BadRequestsAndRefusedFilesLeaveTheSceneRunning) {
    struct Case {
        const char* name;
        std::function<void(SceneManager&)> request;
        const char* error;
    };
    std::vector<Case> cases = {
        {"index past the list", [](SceneManager& s) { s.Load(2); },
         "LoadScene: build index 2 is out of range (the build list has 2 scenes)"},
        {"negative index", [](SceneManager& s) { s.Load(-1); }, "build index -1 is out of range"},
        {"unknown name", [](SceneManager& s) { s.Load("Nope"); }, R"(LoadScene: no scene "Nope")"},
        {"name outside the assets", [](SceneManager& s) { s.Load("../build"); }, R"(no scene "../build")"},
        {"malformed file", [](SceneManager& s) { s.Load("Broken"); }, R"(scene "Broken": malformed JSON)"},
        {"bad field", [](SceneManager& s) { s.Load("BadField"); },
         R"(scene "BadField" object "Wrong" component "LoadProbe" field "label": expected a string)"},
        {"async bad field", [](SceneManager& s) { s.LoadAsync("BadField"); },
         R"(scene "BadField" object "Wrong")"},
        {"async bad index", [](SceneManager& s) { s.LoadAsync(7); }, "build index 7 is out of range"},
    };
    // All cases share one world, so each must leave the menu intact for the next.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.request(scenes);
        // Some faults show up at the request and others only when the file is read or built over
        // several frames. Five steps give them time to appear, and also to be reported twice,
        // which the counts below would catch.
        for (int i = 0; i < 5; ++i) world.Step(kFrame);
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(world.sceneName, "Menu");
        EXPECT_NE(world.Find("Title"), nullptr);
        EXPECT_EQ(world.Find("Ok"), nullptr) << "nothing of the refused file joins the scene";
        EXPECT_TRUE(g_events.empty());
    }
}

TEST_F(SceneManagerTest, AsyncLoadProgressRisesToOneOverSeveralFrames) {
    // At two per frame, six objects need three frames, so with the final switch at least four
    // progress values are expected.
    scenes.objectsPerFrame = 2; // Level01 has six objects
    auto op = scenes.LoadAsync("Level01");
    std::vector<float> progress;
    // The limit of 20 frames ends the loop if the load never finishes, and the assertion after it
    // then fails.
    while (!op->isDone && progress.size() < 20) {
        EXPECT_EQ(world.sceneName, "Menu");
        EXPECT_TRUE(g_events.empty()) << "nothing wakes before the switch";
        world.Step(kFrame);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(op->error, "");
    EXPECT_GE(progress.size(), 4u);
    // Strictly rising: a frame that leaves the progress unchanged counts as a failure.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_EQ(world.sceneName, "Level01");
    EXPECT_NE(world.Find("Hero/Boots"), nullptr);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "hero.Loaded(1)"), g_events.end());
}

TEST_F(SceneManagerTest, ALoadReplacedByALaterOneEndsReplacedAndTheLaterOneWins) {
    scenes.objectsPerFrame = 2;
    auto first = scenes.LoadAsync("Level01");
    // Lets the first load get under way, so it is replaced partway through and not merely before
    // it began.
    world.Step(kFrame);
    auto second = scenes.LoadAsync("Menu");
    for (int i = 0; i < 10 && !second->isDone; ++i) world.Step(kFrame);
    EXPECT_TRUE(first->isDone);
    // A replaced load also counts as done, so code waiting on isDone does not wait forever. It has
    // to look at `replaced` or `error` to tell this from success.
    EXPECT_TRUE(first->replaced);
    EXPECT_EQ(first->error, "replaced by a later load of \"Menu\"");
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(second->replaced);
    EXPECT_EQ(world.sceneName, "Menu");
}
