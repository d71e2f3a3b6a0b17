/*
 * Feeds broken controller, override and clip data to animators and checks the one error line each
 * fault produces. A table row names what to load and the text fragments expected; two animators
 * are created for it, stepped, and required to stay without controller or layers. The captured log
 * is then searched for lines that hold all the fragments, and exactly one must.
 */
#include "AnimTestScene.h"

using namespace engine;
using animtest::AnimScene;

using BadContentTest = AnimScene;

// Each broken file is reported once with its name and the exact place, and leaves the animator idle.
TEST_F(BadContentTest, BrokenFilesAreReportedWithFileAndPlace) {
    struct Case {
        const char* name;
        const char* controller;
        const char* overrideController;
        // The first fragment must open the line; the others may stand anywhere in it.
        std::vector<std::string> expected; // fragments of one logged line
    };
    const std::vector<Case> cases = {
        {"malformed JSON", "BadJson", "", {"anim/BadJson.controller.json: malformed JSON", "line 1"}},
        {"unknown parameter in a condition",
         "BadParam",
         "",
         {"anim/BadParam.controller.json: layer \"Base\" state \"Idle\" transition 0 condition 0: unknown "
          "parameter \"Sped\""}},
        {"condition that does not fit the parameter",
         "BadOp",
         "",
         {"anim/BadOp.controller.json: layer \"Base\" state \"Idle\" transition 0 condition 0: \"greater\" "
          "does not apply to bool parameter \"Grounded\""}},
        {"missing clip",
         "MissingClip",
         "",
         {"anim/MissingClip.controller.json: layer \"Base\" state 1: clip \"Nowhere\": "
          "anim/Nowhere.clip.json: "
          "file not found"}},
        {"bad key",
         "BadKey",
         "",
         {"anim/BadKey.clip.json: track 0 (\"body\" position) key 1: \"value\": expected [x, y]"}},
        {"missing controller", "Nobody", "", {"anim/Nobody.controller.json: file not found"}},
        {"override replacing a clip the base never plays",
         "",
         "BadSkin",
         {"anim/BadSkin.override.json: \"clips\" \"Swim\": controller \"Hero\" plays no clip \"Swim\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines of the previous row must not count for this one.
        log.Clear();
        // The second copy asks for the same broken file, which must add no second report.
        for (int copy = 0; copy < 2; ++copy) {
            auto& a = world.CreateObject(c.name).AddComponent<Animator>();
            a.controller = c.controller;
            a.overrideController = c.overrideController;
            Frames(2);
            EXPECT_EQ(a.runtimeController(), nullptr);
            // With no controller there is no current state, so the query must answer without
            // matching a name.
            EXPECT_FALSE(a.GetCurrentState().IsName("Idle"));
            EXPECT_EQ(a.layerCount(), 0);
        }
        int matching = 0;
        for (const LogLine& line : log.lines()) {
            // the line begins with the file at fault (another file's line may quote it)
            bool all = line.kind == LogKind::Error && line.text.starts_with(c.expected[0]);
            for (const std::string& f : c.expected) all = all && line.text.find(f) != std::string::npos;
            // Adds 1 for a line that holds every fragment, 0 otherwise.
            matching += all;
        }
        EXPECT_EQ(matching, 1) << (log.lines().empty() ? std::string("nothing logged")
                                                       : log.lines().back().text);
    }
}
