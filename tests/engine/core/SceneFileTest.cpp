/*
 * Loads scenes from JSON text and templates from fixture files, then checks the objects, fields
 * and references that result. SceneProbe carries one field for each kind of value under test and
 * records its path when it wakes, so a test can tell both what was read and whether hooks ran too
 * early. Refused files must report one precise error and leave the world as it was. The last tests
 * cover the caching of templates and the byte-exact reading of text assets.
 */
#include "engine/core/SceneFile.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAssets.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Object paths in the order their probes woke. It is global, so the fixture clears it before each
// test.
std::vector<std::string> g_awake;

struct SceneProbe : Behaviour {
    float speed = 0;
    std::string label;
    Vec3 offset;
    Ref<Object> target;
    Ref<SceneProbe> peer;
    std::vector<Ref<Object>> list;
    int secret = 0;
    // Taken during Awake, because a check after loading could not tell whether the reference was
    // set before or after the hook. Describe leaves it out, so no scene file can set it.
    bool targetSetAtAwake = false;

    void Awake() override {
        g_awake.push_back(gameObject().path());
        targetSetAtAwake = bool(target);
    }
    // Ties the names used in a file's "fields" to members; a name not listed here is refused as
    // "no such field". The private entry is read from files as well, as the property test shows
    // with 7.
    static void Describe(Fields<SceneProbe>& f) {
        f.Public("speed", &SceneProbe::speed)
            .Public("label", &SceneProbe::label)
            .Public("offset", &SceneProbe::offset)
            .Public("target", &SceneProbe::target)
            .Public("peer", &SceneProbe::peer)
            .Public("list", &SceneProbe::list)
            .Private("secret", &SceneProbe::secret);
    }
};
BRIMBLE_COMPONENT(SceneProbe);

struct SceneMarker : Component {};
BRIMBLE_COMPONENT(SceneMarker);

// Refused by a component check past x = 100 in the world, as placed once the whole file is read.
struct ScenePlaced : Component {};
BRIMBLE_COMPONENT(ScenePlaced);
// Receives components of other types too, so it must answer with an empty string, meaning
// accepted, for those. Any other text becomes the end of the load error, after the component's
// name.
std::string CheckPlaced(const Component& c) {
    if (!dynamic_cast<const ScenePlaced*>(&c)) return "";
    float x = c.gameObject().transform().position().x;
    return x > 100 ? "placed at x " + std::to_string(int(x)) : "";
}
// The comma expression registers the check while globals are initialised, before any test runs. It
// then stays in force for the whole test program.
const bool g_placedChecked = (AddComponentCheck(&CheckPlaced), true);

// Points the assets folder at the test fixtures while it lives.
struct FixtureAssets {
    // Member initialisers run before the constructor body, so this holds the previous root, which
    // the destructor puts back.
    std::string saved = Assets::Root();
    FixtureAssets() {
        // Built from the location of this source file, so the tests do not depend on the directory
        // they are started in.
        Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures/assets").string());
    }
    ~FixtureAssets() { Assets::SetRoot(saved); }
};

// Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function.
// Callers must pass an object that has a probe.
SceneProbe& Probe(Object* o) {
    EXPECT_NE(o, nullptr);
    auto* p = o ? o->GetComponent<SceneProbe>() : nullptr;
    EXPECT_NE(p, nullptr);
    return *p;
}

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override { g_awake.clear(); }
    // Declared before the assets, so it is built first and destroyed last, after the old assets
    // root is back. Nothing may rely on the fixture folder during its construction or teardown.
    World world;
    FixtureAssets assets;
};

} // namespace

TEST_F(SceneFileTest, ReferencesResolveForwardAndBackwardToObjectsAndComponents) {
    // A names B and C before either has been read, so references can only be filled in once all
    // objects of the file exist.
    const char* text = R"({"objects": [
        {"name": "A", "id": "a", "components": [{"type": "SceneProbe", "fields": {
            "target": "@b", "peer": "@b", "list": ["@a", "@c", null], "label": "@b"}}]},
        {"name": "B", "id": "b", "components": [{"type": "SceneProbe", "fields": {"target": "@a", "peer": "@a"}}],
         "children": [{"name": "C", "id": "c"}]}
    ]})";
    std::vector<Object*> roots;
    ASSERT_TRUE(LoadSceneText(world, "Refs", text, nullptr, &roots));
    ASSERT_EQ(roots.size(), 2u);
    Object *a = roots[0], *b = roots[1], *c = b->transform().Find("C");
    SceneProbe &pa = Probe(a), &pb = Probe(b);
    EXPECT_EQ(pa.target.get(), b); // forward
    EXPECT_EQ(pb.target.get(), a); // backward
    EXPECT_EQ(pa.peer.get(), &pb); // a component of the referenced object
    EXPECT_EQ(pb.peer.get(), &pa);
    // A null entry keeps its place in the list instead of being dropped.
    ASSERT_EQ(pa.list.size(), 3u);
    EXPECT_EQ(pa.list[0].get(), a);
    EXPECT_EQ(pa.list[1].get(), c);
    EXPECT_EQ(pa.list[2].get(), nullptr);
    EXPECT_EQ(pa.label, "@b"); // a plain string field is never a reference
    EXPECT_TRUE(pa.targetSetAtAwake) << "references are set before any Awake";
    // C carries no probe, so two entries are right. They follow the order of the file.
    EXPECT_EQ(g_awake, (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneFileTest, ObjectPropertiesAndComponentFlagsAreRead) {
    const char* text = R"({"objects": [
        {"name": "P", "tag": "Player", "layer": 8, "keep": true, "position": [1, 2], "rotation": 90, "scale": 2,
         "components": [{"type": "SceneProbe", "enabled": false,
                         "fields": {"speed": 2.5, "offset": [1, 2, 3], "secret": 7}}],
         "children": [{"name": "Q", "active": false, "position": [0, 1, -2], "scale": [3, 4],
                       "components": [{"type": "SceneProbe"}]}]}
    ]})";
    std::vector<Object*> roots;
    ASSERT_TRUE(LoadSceneText(world, "Props", text, nullptr, &roots));
    Object& p = *roots[0];
    Object& q = *p.transform().Find("Q");
    EXPECT_EQ(p.tag, "Player");
    EXPECT_EQ(p.layer, 8);
    EXPECT_TRUE(p.keptAcrossLoads());
    // Short forms are filled up: a position of two numbers gets z 0, a single scale applies to all
    // three axes, and a scale of two numbers gets z 1.
    EXPECT_EQ(p.transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(p.transform().localRotation(), 90);
    EXPECT_EQ(p.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(q.transform().localPosition(), Vec3(0, 1, -2));
    EXPECT_EQ(q.transform().localScale(), Vec3(3, 4, 1));
    SceneProbe& probe = Probe(&p);
    EXPECT_FALSE(probe.enabled());
    EXPECT_FLOAT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.offset, Vec3(1, 2, 3));
    EXPECT_EQ(probe.secret, 7);
    EXPECT_FALSE(q.activeSelf());
    // P's probe is disabled but still wakes, since only an inactive object holds Awake back.
    EXPECT_EQ(g_awake, std::vector<std::string>{"P"}) << "an inactive object is not woken";
}

TEST_F(SceneFileTest, TemplateInstancesGetTheirOwnCopiesAndOverrides) {
    // Override keys are paths below the instance, with "." for the instance itself. Ids belong to
    // the scene file: "@big" is used inside the override of the object that carries it, and
    // Watcher reaches "handle", which exists only because an override added it.
    const char* text = R"({"objects": [
        {"template": "Crate", "position": [5, 0]},
        {"template": "Crate", "name": "BigCrate", "id": "big", "overrides": {
            ".": {"fields": {"SceneProbe": {"speed": 3}}},
            "Lid/Smoke": {"active": true, "fields": {"SceneProbe": {"target": "@big", "label": "puff"}},
                          "components": [{"type": "SceneMarker"}]},
            "Lid": {"children": [{"name": "Handle", "id": "handle"}]}}},
        {"name": "Watcher", "components": [{"type": "SceneProbe", "fields": {"target": "@handle"}}]}
    ]})";
    std::vector<Object*> roots;
    ASSERT_TRUE(LoadSceneText(world, "Crates", text, nullptr, &roots));
    ASSERT_EQ(roots.size(), 3u);
    Object &plain = *roots[0], &big = *roots[1];
    EXPECT_EQ(plain.name, "Crate") << "a template instance keeps the template's name";
    EXPECT_EQ(plain.tag, "Pickup");
    EXPECT_EQ(plain.transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(big.name, "BigCrate");

    // references inside the template point into each instance, not at the prototype
    for (Object* crate : {&plain, &big}) {
        SCOPED_TRACE(crate->name);
        Object* lid = crate->transform().Find("Lid");
        EXPECT_EQ(Probe(crate).target.get(), lid);
        EXPECT_EQ(Probe(crate).peer.get(), &Probe(lid));
        EXPECT_EQ(Probe(lid).target.get(), crate);
    }
    // The template's value 1 must survive in the plain crate, although the other one overrides it.
    EXPECT_FLOAT_EQ(Probe(&plain).speed, 1);
    EXPECT_FLOAT_EQ(Probe(&big).speed, 3);

    Object& smoke = *big.transform().Find("Lid/Smoke");
    EXPECT_TRUE(smoke.activeInHierarchy());
    EXPECT_EQ(Probe(&smoke).target.get(), &big);
    EXPECT_EQ(Probe(&smoke).label, "puff");
    EXPECT_NE(smoke.GetComponent<SceneMarker>(), nullptr);
    // The override switched Smoke on in the big crate only, so here it keeps the inactive state
    // from the template.
    EXPECT_FALSE(plain.transform().Find("Lid/Smoke")->activeSelf());
    Object* handle = big.transform().Find("Lid/Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Probe(roots[2]).target.get(), handle);
}

TEST_F(SceneFileTest, RefusedFilesNameTheFaultAndLeaveNothing) {
    // every file starts with a good object: it must not survive the refusal either
    const std::string good = R"({"name": "Elevators", "components": [{"type": "SceneProbe"}], "children": [)";
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the message needs to match, so most cases leave out the leading scene
        // name.
        const char* error;
    };
    // The component check case needs the world position: neither 60 nor 50 is past the limit, but
    // the child ends up at 110. The depth case nests 200 arrays against a limit of 128, and the
    // layer case uses 40 where 31 is the highest.
    std::vector<Case> cases = {
        {"malformed JSON", R"({"objects": [{"name": )", R"(scene "Level07": malformed JSON)"},
        {"not a scene", R"([1, 2])", R"(scene "Level07": expected {"objects": [...]}, got an array)"},
        {"wrong field type",
         good + R"({"name": "E2", "components": [{"type": "SceneProbe", "fields": {"speed": "fast"}}]}]})",
         R"(scene "Level07" object "Elevators/E2" component "SceneProbe" field "speed": expected a number, got a string "fast")"},
        {"whole number beyond 64 bits",
         good + R"({"name": "E2", "components": [{"type": "SceneProbe", "fields": {"secret": 1e30}}]}]})",
         R"(object "Elevators/E2" component "SceneProbe" field "secret": expected a whole number within 64 bits, got 1e+30)"},
        {"unknown field",
         good + R"({"name": "E2", "components": [{"type": "SceneProbe", "fields": {"sped": 1}}]}]})",
         R"(object "Elevators/E2" component "SceneProbe" field "sped": no such field)"},
        {"unknown component", good + R"({"name": "E2", "components": [{"type": "Elevatr"}]}]})",
         R"(object "Elevators/E2" component "Elevatr": unknown component type)"},
        {"missing id",
         good + R"({"name": "E2", "components": [{"type": "SceneProbe", "fields": {"target": "@ghost"}}]}]})",
         R"(object "Elevators/E2" component "SceneProbe" field "target": no object with id "ghost" in this file)"},
        {"referenced object lacks the component", good + R"({"name": "E2", "id": "e2", "components": [
             {"type": "SceneProbe", "fields": {"peer": "@bare"}}]}, {"name": "Bare", "id": "bare"}]})",
         R"(object "Elevators/E2" component "SceneProbe" field "peer": the referenced object has no)"},
        {"duplicate id", good + R"({"name": "E1", "id": "e"}, {"name": "E2", "id": "e"}]})",
         R"(object "Elevators/E2" key "id": id "e" is used twice in this file)"},
        {"unknown key", good + R"({"name": "E2", "colour": "red"}]})",
         R"(object "Elevators/E2" key "colour": unknown key)"},
        {"bad layer", good + R"({"name": "E2", "layer": 40}]})",
         R"(object "Elevators/E2" key "layer": expected a layer number 0-31)"},
        {"kept child", good + R"({"name": "E2", "keep": true}]})",
         R"(object "Elevators/E2" key "keep": only root objects can be kept across loads)"},
        {"unknown template", good + R"({"template": "Elevatr"}]})",
         R"(object "Elevators/Elevatr": unknown template "Elevatr" (no file templates/Elevatr.json))"},
        {"missing override path",
         good + R"({"template": "Crate", "overrides": {"Lid/Nope": {"active": false}}}]})",
         R"(object "Elevators/Crate" override "Lid/Nope": template "Crate" has no child "Lid/Nope")"},
        {"override of a missing component",
         good + R"({"template": "Crate", "overrides": {"Lid": {"fields": {"SceneMarker": {}}}}}]})",
         R"(object "Elevators/Crate/Lid" component "SceneMarker": the object has no such component)"},
        {"template loop", good + R"({"template": "LoopA"}]})",
         "templates use each other in a loop: LoopA -> LoopB -> LoopA"},
        {"refused by a component check, placed under its parent",
         R"({"name": "Elevators", "position": [60, 0], "children": [
             {"name": "E2", "position": [50, 0], "components": [{"type": "ScenePlaced"}]}]})",
         R"(scene "Level07" object "Elevators/E2" component "ScenePlaced": placed at x 110)"},
        {"too deep", std::string(200, '[') + std::string(200, ']'),
         R"(scene "Level07": nested deeper than 128 levels)"},
    };
    std::string ignored;
    // Loading it beforehand puts the prototype into the count taken next. Otherwise the first case
    // that uses Crate would raise the count and look like a leftover.
    world.GetService<Resources>().LoadTemplate("Crate", ignored); // its prototype stays cached
    const int objectsBefore = world.objectCount();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_awake.clear();
        // Cases that hold a whole file, or do not begin with an object, are used as they stand.
        // The rest are a single object and get wrapped in an "objects" list, so "Elevators"
        // becomes a root.
        std::string text = c.text.find("\"objects\"") != std::string::npos || c.text[0] != '{'
                               ? c.text
                               : R"({"objects": [)" + c.text + "]}";
        // A new capture for each case, so the single line expected below belongs to this load
        // alone.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(LoadSceneText(world, "Level07", text, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // ASSERT stops here if the count is wrong, since the next lines read the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
        EXPECT_EQ(log.lines()[0].text, error);
        EXPECT_TRUE(world.roots().empty());
        // The roots alone would not show staged leftovers, so the total count is compared too.
        EXPECT_EQ(world.objectCount(), objectsBefore);
        EXPECT_TRUE(g_awake.empty()) << "no hook runs for a refused file";
    }
}

TEST_F(SceneFileTest, TemplatesAreReadOnceAndStayOutOfTheScene) {
    Object* first = Resources::Load("Crate");
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the second call returned the cached prototype. It stays staged,
    // which keeps it out of the roots and stops its probes from waking.
    EXPECT_EQ(Resources::Load("Crate"), first);
    EXPECT_TRUE(first->staged());
    EXPECT_TRUE(world.roots().empty());
    EXPECT_TRUE(g_awake.empty());

    LogCapture log;
    EXPECT_EQ(Resources::Load("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(R"(unknown template "Nothing")"));
    // A name that leads out of the templates folder is refused as a bad name, a different error
    // from a template that does not exist.
    EXPECT_EQ(Resources::Load("../scenes/Menu"), nullptr);
    EXPECT_TRUE(log.Contains(R"(bad template name "../scenes/Menu")"));
}

TEST_F(SceneFileTest, TextAssetsKeepEveryByte) {
    std::string text = "untouched";
    ASSERT_TRUE(TextAssets::Load("crlf", text));
    // Mixed line endings must come through unchanged; a file opened in text mode on Windows would
    // turn "\r\n" into "\n".
    EXPECT_EQ(text, "line one\r\nline two\n\r\nend");
    std::string missing = "untouched";
    EXPECT_FALSE(TextAssets::Load("nothing", missing));
    EXPECT_FALSE(TextAssets::Load("../build", missing));
    // A failed load must not touch the output string, whether the file is absent or the name is
    // refused.
    EXPECT_EQ(missing, "untouched");
}
