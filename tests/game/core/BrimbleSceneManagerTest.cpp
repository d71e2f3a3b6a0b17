/*
 * Drives the scene manager through whole scene loads, frame by frame, in a temporary assets
 * folder, and checks which scene ends up loaded, what was logged and what went to analytics. A
 * test starts a load through the manager, then FinishLoad steps frames until the loading panel
 * goes inactive, and then the scene name is read. The folder has to be complete before the world
 * is made, and the world has to go before the folder does. The played flags in Data and the editor
 * switch are shared state, so the fixture resets both between tests.
 */
#include "game/core/BrimbleSceneManager.h"

#include "TestWorld.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/core/LoadingCanvas.h"
#include "game/save/Data.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using game::BrimbleSceneManager;
using game::Data;
namespace fs = std::filesystem;

namespace {

// An output stream does not create folders, so the parents are made first. The stream is a
// temporary that closes at the end of its statement, so the file is complete before anything reads
// it. Binary mode keeps the line feeds exactly as given.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds the smallest scene whose origin a test can recognise: its first object carries the
// scene's own name. Marker("Level02", 2) gives the objects "Level02 marker", "filler0" and
// "filler1"; the fillers only add loading work.
std::string Marker(const std::string& name, int extraObjects = 0) {
    std::string objects = "{\"name\": \"" + name + " marker\"}";
    for (int i = 0; i < extraObjects; ++i) objects += ", {\"name\": \"filler" + std::to_string(i) + "\"}";
    return "{\"objects\": [" + objects + "]}";
}

// A build of 31 scenes: the main menu (with a full-screen Play button), levels 1 to 29 and the
// carrot-count entry, plus the three cut-scenes by name; the game's own templates and settings.
struct FlowAssets {
    // Read before the constructor body changes the root, so the destructor can put the old one
    // back.
    std::string saved = engine::Assets::Root();
    fs::path root;

    FlowAssets() {
        // mkdtemp replaces the six X in place, so it needs a writable buffer that outlives the
        // call, hence the named string.
        std::string pattern = (fs::temp_directory_path() / "brimble-flow-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::path game = fs::path(BRIMBLE_SOURCE_DIR) / "assets";
        fs::create_directories(root / "templates");
        // The root is swapped as a whole and the new folder starts empty, so what the game looks
        // up there has to be copied in.
        for (std::string t : {"BrimbleSceneManager", "UIManager", "GlobalSettings"})
            fs::copy_file(game / "templates" / (t + ".json"), root / "templates" / (t + ".json"));
        fs::copy_file(game / "settings.json", root / "settings.json");
        // The text ends with a line feed because the hint picker leaves out whatever follows the
        // last one. Without it "Jump twice." could never be shown.
        WriteFile(root / "text/Hints.txt", "Eat beans.\nJump twice.\n");

        // A scene's position in this list is its build index. With the menu first at 0, Level01
        // gets 1 and Level29 gets 29, so level numbers and build indexes agree; putting anything
        // before the levels would shift them all.
        std::string list = "\"MainMenu\"";
        for (int n = 1; n <= 29; ++n) {
            // Names are padded to two digits: 9 gives "Level09", 10 gives "Level10".
            std::string name = n < 10 ? "Level0" + std::to_string(n) : "Level" + std::to_string(n);
            list += ", \"" + name + "\"";
            // level 2 is big enough to spread its load over several frames
            WriteFile(root / "scenes" / (name + ".json"), Marker(name, n == 2 ? 300 : 0));
        }
        list += ", \"CountAllCarrots\"";
        WriteFile(root / "build.json", "{\"scenes\": [" + list + "]}");
        WriteFile(root / "scenes/CountAllCarrots.json", Marker("CountAllCarrots"));
        // The cut-scenes get files but no entry in the list, so they have no build index and can
        // be loaded by name only.
        for (int c = 1; c <= 3; ++c)
            WriteFile(root / "scenes" / ("CutScene_" + std::to_string(c) + ".json"),
                      Marker("CutScene_" + std::to_string(c)));
        // the level list's entry for level 1 stands in for the menu's Play button
        WriteFile(root / "scenes/MainMenu.json", R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
           "children": [{"name": "Play", "id": "play", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
             {"type": "Image"},
             {"type": "MenuEntryButton"},
             {"type": "Button", "fields": {"onClick": [{"target": "@play", "component": "MenuEntryButton", "method": "Clicked"}]}}],
             "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "1"}}]}]}]}]})");
        engine::Assets::SetRoot(root.string());
    }
    ~FlowAssets() {
        // The root goes back before the folder is deleted, so it never points at a missing folder.
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        engine::Assets::SetRoot(saved);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// The assets are a plain member, so they exist before SetUp runs and go after TearDown. The world
// is a pointer so that it can be made and dropped between those two moments.
struct SceneFlow : ::testing::Test {
    FlowAssets assets;
    std::unique_ptr<testing_support::TestWorld> t;
    BrimbleSceneManager* manager = nullptr;

    void SetUp() override {
        // A fixed size makes (640, 360) the centre of the screen, which the click test relies on.
        engine::Screen::Set({1280, 720, 96});
        t = std::make_unique<testing_support::TestWorld>();
        Data::Close(); // the played flags of this test's own store
        t->LoadScene("MainMenu");
        // Not owned by the fixture; the pointer is good only until TearDown drops the world.
        manager = BrimbleSceneManager::inst();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        Data::Close();
        t.reset();
        // One test switches the editor flag on, and it belongs to the application rather than to
        // the world, so dropping the world would not clear it.
        engine::Application::SetEditor(false);
    }

    engine::Object& Panel() { return manager->loadingCanvas->loadingPanelGroup->gameObject(); }
    // The panel's own active flag is the sign of a running load that all tests go by.
    bool Loading() { return Panel().activeSelf(); }
    // Frames until the loading screen is idle again.
    void FinishLoad() {
        // The limit of 120 frames turns a stuck load into a failure instead of a hang. With no
        // load running, no frame is stepped. The assertion returns from this helper only, so the
        // calling test carries on after it fails.
        for (int i = 0; i < 120 && Loading(); ++i) t->Frames(1);
        ASSERT_FALSE(Loading()) << "the load never finished";
    }
    std::string Scene() const { return t->world().sceneName; }
    // Collects the level numbers in the order they were reported since the world was made. Other
    // events are skipped, but each one must have an "event" field, because the lookup is
    // dereferenced unchecked.
    std::vector<int64_t> NewLevelEvents() const {
        std::vector<int64_t> levels;
        for (auto& e : t->analytics())
            if (e.Find("event")->AsString() == "NewLevel") levels.push_back(e.Find("LevelNumber")->AsInt());
        return levels;
    }
};

} // namespace

TEST_F(SceneFlow, MadeFromItsTemplateParkedAndKeptAcrossLoads) {
    EXPECT_EQ(BrimbleSceneManager::inst(), manager);
    EXPECT_TRUE(manager->gameObject().keptAcrossLoads());
    // Far from the origin, which is where the manager stands while a load runs.
    EXPECT_EQ(manager->transform().position(), (engine::Vec3{40000, -40000, 0}));
    ASSERT_TRUE(manager->loadingCanvas);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(manager->loadingCanvas->progress->fillAmount, 0);
    // The build lists 31 scenes; the menu and the carrot-count entry are not levels, which leaves
    // 29.
    EXPECT_EQ(manager->MaxLevels(), 29);
}

TEST_F(SceneFlow, CutScenesPlayOnceBeforeLevelsOneSixteenAndTwentySix) {
    struct Case {
        int level;
        const char* first;  // what the first LoadLevel loads
        const char* second; // and every later one
        int cutscene;
    };
    // Level 16, for example, first loads CutScene_2 and sets flag 2; asked for again, it finds the
    // flag set and loads Level16. A cutscene of 0 means the level has none, so both requests load
    // the same scene.
    const Case cases[] = {
        {1, "CutScene_1", "Level01", 1}, {16, "CutScene_2", "Level16", 2}, {26, "CutScene_3", "Level26", 3},
        {2, "Level02", "Level02", 0},    {0, "MainMenu", "MainMenu", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        manager->LoadLevel(c.level);
        // Checked before any frame is stepped, so the flag has to be set inside LoadLevel itself,
        // not when the cut-scene arrives or ends.
        if (c.cutscene) {
            EXPECT_TRUE(Data::HasAnimationPlayed(c.cutscene)) << "marked when it starts loading";
        }
        FinishLoad();
        EXPECT_EQ(Scene(), c.first);
        manager->LoadLevel(c.level);
        FinishLoad();
        EXPECT_EQ(Scene(), c.second);
    }
    EXPECT_FALSE(Data::HasAnimationPlayed(4));
}

TEST_F(SceneFlow, TheCutSceneLoadsItsLevelWhenItsLastFrameEnds) {
    // two frames of a second each: the first hands on to the second, which asks for level 16
    WriteFile(assets.root / "anim/kadar.clip.json",
              R"({"length": 1, "events": [{"time": 1, "method": "StartNextKadar"}]})");
    WriteFile(
        assets.root / "anim/kadar.controller.json",
        R"({"layers": [{"name": "Base", "defaultState": "Play", "states": [{"name": "Play", "clip": "kadar"}]}]})");
    // Overwrites the plain marker scene that the fixture wrote under this name, so it has to
    // happen before the load is asked for.
    WriteFile(assets.root / "scenes/CutScene_2.json", R"({"objects": [
      {"name": "CutScene", "components": [{"type": "StartAnimation", "fields": {"kadrovi": ["@one", "@two"]}}]},
      {"name": "One", "id": "one", "components": [{"type": "Animator", "fields": {"controller": "kadar"}},
        {"type": "KadarTransition", "fields": {"nextKadar": "@two", "levelNumber": 16}}]},
      {"name": "Two", "id": "two", "components": [{"type": "Animator", "fields": {"controller": "kadar"}},
        {"type": "KadarTransition", "fields": {"levelNumber": 16}}]}]})");
    manager->LoadLevel(16);
    FinishLoad();
    ASSERT_EQ(Scene(), "CutScene_2");
    // The first clip runs from 0 to 1 s and the second from 1 to 2 s. At 1.9 s the second is still
    // playing; the further 0.2 s reach 2.1 s, past its closing event.
    t->Seconds(1.9f);
    EXPECT_EQ(Scene(), "CutScene_2");
    EXPECT_TRUE(t->world().Find("Two")->activeSelf());
    t->Seconds(0.2f);
    FinishLoad();
    EXPECT_EQ(Scene(), "Level16");
    // The cut-scene's flag was set by the first request, so the request made at its end goes to
    // the level. Each log line appearing once shows that the cut-scene did not start over.
    EXPECT_EQ(t->log().Count("loading scene:CutScene_2"), 1);
    EXPECT_EQ(t->log().Count("loading level:16"), 1);
}

TEST_F(SceneFlow, LoadNextLevelGoesStraightOnAndFromTheLastLevelToTheMenu) {
    struct Case {
        int from;
        const char* loads;
    };
    // level 16's cut-scene has never played: the next-level button skips it
    const Case cases[] = {{15, "Level16"}, {5, "Level06"}, {25, "Level26"}, {29, "MainMenu"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Goes through the test world, not the manager, so getting to the starting level sets no
        // played flag.
        t->LoadScene(c.from);
        manager->LoadNextLevel();
        FinishLoad();
        EXPECT_EQ(Scene(), c.loads);
    }
    // Levels 16 and 26 were both loaded above, yet their flags stay unset: their cut-scenes are
    // still due when the level is chosen through LoadLevel.
    EXPECT_FALSE(Data::HasAnimationPlayed(2));
    EXPECT_FALSE(Data::HasAnimationPlayed(3));
    manager->LoadMenu();
    FinishLoad();
    EXPECT_EQ(t->world().sceneBuildIndex, 0);
}

TEST_F(SceneFlow, SceneKindsAndNumbersFollowTheSceneName) {
    struct Case {
        const char* name;
        int buildIndex;
        bool level, menu, tutorial;
        int recipe;
    };
    // The rows sit on the edges. Level 15 is the last tutorial level and 16 the first that is not.
    // The recipe numbers fit (n - 1) / 5 in whole numbers: 5 gives 0, 7 gives 1, 15 gives 2 and 16
    // gives 3.
    const Case cases[] = {
        {"test_motion", -1, true, false, true, 0},  {"MainMenu", 0, false, true, false, 0},
        {"CutScene_2", -1, false, false, false, 0}, {"Level07", 7, true, false, true, 1},
        {"Level01", 1, true, false, true, 0},       {"Level05", 5, true, false, true, 0},
        {"Level15", 15, true, false, true, 2},      {"Level16", 16, true, false, false, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Name and index are written straight into the world, with no load, so the answers must
        // come from these two values at the time of the call.
        t->world().sceneName = c.name;
        t->world().sceneBuildIndex = c.buildIndex;
        EXPECT_EQ(manager->IsLevel(), c.level);
        EXPECT_EQ(manager->IsMainMenu(), c.menu);
        EXPECT_EQ(manager->IsTutorialLevel(), c.tutorial);
        EXPECT_EQ(manager->GetCurrentLevelNumber(), c.buildIndex);
        // The recipe column means nothing for the menu and for scenes without a build index, so it
        // is not compared there.
        if (c.buildIndex > 0) {
            EXPECT_EQ(manager->GetCurrentRecipeNumber(), c.recipe);
        }
        EXPECT_EQ(manager->GetCurrentLevelName(), c.name);
    }
}

TEST_F(SceneFlow, LevelLoadsReportNewLevelAndCutScenesNothing) {
    struct Case {
        const char* name;
        int level;
        bool editor;
        std::vector<int64_t> events;
    };
    // Level 1 gives no event because its first request loads the cut-scene instead. The menu does
    // report, as level 0. Level 99 still writes its "loading level" line, but no event follows and
    // the screen goes back to its parked place.
    const Case cases[] = {
        {"a level", 7, false, {7}},
        {"the main menu", 0, false, {0}},
        {"a cut-scene", 1, false, {}},
        {"inside the editor", 8, true, {}},
        {"a level not in the build", 99, false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetEditor(c.editor);
        size_t before = t->analytics().size();
        manager->LoadLevel(c.level);
        FinishLoad();
        std::vector<int64_t> got = NewLevelEvents();
        got.erase(got.begin(), got.begin() + std::ptrdiff_t(std::min(before, got.size())));
        EXPECT_EQ(got, c.events);
        for (int64_t n : c.events)
            EXPECT_TRUE(t->log().Contains("ANALITIKA: Saljem NewLevel:LevelNumber:" + std::to_string(n)));
        EXPECT_EQ(manager->transform().position(), manager->hidePos);
    }
    EXPECT_TRUE(t->log().Contains("loading scene:CutScene_1"));
    EXPECT_TRUE(t->log().Contains("loading level:99"));
}

TEST_F(SceneFlow, TheLoadingScreenShowsAHintAndTheProgressUntilTheSceneIsIn) {
    game::LoadingCanvas& screen = *manager->loadingCanvas;
    manager->LoadLevel(2);
    EXPECT_TRUE(Loading());
    EXPECT_EQ(manager->transform().position(), (engine::Vec3{0, 0, 0}));
    const std::string hint = screen.textHint->text;
    EXPECT_TRUE(hint == "Eat beans." || hint == "Jump twice.") << hint;
    EXPECT_TRUE(t->log().Contains("loading level:2"));

    float last = 0;
    int loadingFrames = 0;
    // Progress may stand still but must not go back, and it stays below 1 while the old scene is
    // in place. The limit of 60 frames ends the loop if the level never comes.
    while (Scene() != "Level02" && loadingFrames < 60) {
        t->Frames(1);
        ++loadingFrames;
        // Once the new scene is in, the loading screen may already be hidden and its bar reset, so
        // the checks below hold only for frames before the switch.
        if (Scene() == "Level02") break;
        EXPECT_TRUE(Loading());
        EXPECT_GE(screen.progress->fillAmount, last);
        EXPECT_LT(screen.progress->fillAmount, 1.0f);
        last = screen.progress->fillAmount;
    }
    EXPECT_GT(loadingFrames, 3) << "a 300-object level loads over several frames";
    EXPECT_GT(last, 0.5f);
    FinishLoad();
    // The bar is emptied at the end, so the next load does not open with a full one.
    EXPECT_EQ(screen.progress->fillAmount, 0);
    EXPECT_EQ(manager->transform().position(), manager->hidePos);
    EXPECT_TRUE(game::UIManager::inst()->gameUIShown()) << "the HUD belongs in a level";
    manager->LoadMenu();
    FinishLoad();
    EXPECT_FALSE(game::UIManager::inst()->gameUIShown());
}

TEST_F(SceneFlow, TouchesBelowTheLoadingPanelDoNothing) {
    engine::EventSystem& events = t->world().GetService<engine::EventSystem>();
    const engine::Vec2 centre{640, 360};
    // Play covers the whole canvas and its label reads "1", so the click asks for level 1. That
    // level's cut-scene has not played yet, which is why the log names CutScene_1.
    events.Click(centre); // the menu's Play button starts the first load
    ASSERT_TRUE(Loading());
    EXPECT_EQ(t->log().Count("loading scene:CutScene_1"), 1);
    // Clicked once in the same frame as the first click and once a frame later, so the panel must
    // block from the moment the load starts.
    events.Click(centre);
    t->Frames(1);
    events.Click(centre);
    // The prefix matches both "loading scene:" and "loading level:" lines, so it counts loads of
    // either kind.
    EXPECT_EQ(t->log().Count("loading "), 1) << "a second load started through the panel";
    FinishLoad();
    EXPECT_EQ(Scene(), "CutScene_1");
    EXPECT_FALSE(events.IsPointerOverUI(centre)) << "the parked screen is out of reach";
}

TEST_F(SceneFlow, ALaterLoadReplacesOneStillRunning) {
    // the first load's end must not hide the panel or report a level while the second runs
    manager->LoadLevel(3);
    // No frame runs between the two requests, so the first load is still under way when the second
    // replaces it.
    manager->LoadLevel(4);
    t->Frames(1);
    EXPECT_TRUE(Loading());
    FinishLoad();
    EXPECT_EQ(Scene(), "Level04");
    EXPECT_EQ(NewLevelEvents(), std::vector<int64_t>{4});
}

TEST_F(SceneFlow, ReloadLevelReplacesTheSceneAtOnceWithoutTheLoadingScreen) {
    // a scene loaded by name (a test room, a cut-scene) has no build index and reloads by its name
    WriteFile(assets.root / "scenes/test_room.json", Marker("test_room"));
    struct Case {
        const char* scene;
        int buildIndex; // -1: loaded by name
    };
    for (Case c : {Case{"Level03", 3}, Case{"test_room", -1}}) {
        SCOPED_TRACE(c.scene);
        if (c.buildIndex >= 0)
            t->LoadScene(c.buildIndex);
        else
            t->LoadScene(c.scene);
        const std::string name = std::string(c.scene) + " marker";
        // The reloaded scene has an object of the same name, so a lookup by name cannot tell old
        // from new. The Ref follows this one object and turns false once it is destroyed.
        engine::Ref<engine::Object> marker(*t->world().Find(name));
        manager->ReloadLevel();
        EXPECT_FALSE(Loading());
        t->Frames(1);
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(t->world().sceneBuildIndex, c.buildIndex);
        EXPECT_FALSE(marker) << "the old scene's objects are gone";
        EXPECT_NE(t->world().Find(name), nullptr);
    }
    // Neither the direct loads nor the reloads go through the logged path, so both the log and
    // analytics stay empty: restarting a level is not reported as a new one.
    EXPECT_FALSE(t->log().Contains("loading "));
    EXPECT_TRUE(t->analytics().empty());
}
