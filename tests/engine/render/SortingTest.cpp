/*
 * Checks the order in which the render system draws sprites and texts, and how the list of sorting
 * layers is read from JSON. The drawing tests create objects in a chosen order, ask the render
 * system for its draw order and compare object names, so no window or picture is needed. Where a
 * test names layers, it first installs a default-constructed SortingLayers, because a world's own
 * list may come from the assets. The parsing test works on SortingLayers alone, without a world.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Drawn {
    const char* name;
    const char* layer;
    int order;
    // Chooses a TextMesh instead of a SpriteRenderer, to show that both kinds are sorted in one
    // list.
    bool text = false;
};

// The names of the objects in draw order, back to front.
std::vector<std::string> DrawOrder(World& world) {
    std::vector<const Component*> order;
    world.GetService<RenderSystem>().DrawOrder(order);
    std::vector<std::string> names;
    // The name comes from the component's object, so sprites and texts need no separate handling.
    for (auto* c : order) names.push_back(c->gameObject().name);
    return names;
}

// A world drawing in the built-in layer order, whatever assets/layers.json says.
struct BuiltInLayers {
    World world;
    BuiltInLayers() { world.GetService<RenderSystem>().SetSortingLayers(SortingLayers{}); }
};

} // namespace

// The layer is compared first, then the order, then the creation order: "high" at 100 in
// Background still comes before "low" at -100 in Default, because Background is the earlier layer.
TEST(Sorting, DrawsByLayerThenOrderThenCreation) {
    struct Case {
        const char* name;
        std::vector<Drawn> objects; // in creation order
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"layers in the built-in order",
         {{"ui", "UI", 0}, {"fg", "Foreground", 0}, {"bg", "Background", 0}, {"hero", "Characters", 0}},
         {"bg", "hero", "fg", "ui"}},
        {"order within a layer, negative first",
         {{"a", "Default", 5}, {"b", "Default", -3}, {"c", "Default", 0}},
         {"b", "c", "a"}},
        {"layer beats order", {{"high", "Background", 100}, {"low", "Default", -100}}, {"high", "low"}},
        {"equal keys keep creation order",
         {{"first", "Default", 1}, {"second", "Default", 1}, {"third", "Default", 1}},
         {"first", "second", "third"}},
        {"texts sort with sprites",
         {{"label", "Characters", 2, true}, {"hero", "Characters", 1}, {"sign", "Default", 9, true}},
         {"sign", "hero", "label"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so objects of an earlier case cannot show up in the list.
        BuiltInLayers fixture;
        World& world = fixture.world;
        for (const Drawn& d : c.objects) {
            Object& o = world.CreateObject(d.name);
            if (d.text) {
                auto& t = o.AddComponent<TextMesh>();
                t.text = "hello";
                t.sortingLayerName = d.layer;
                t.sortingOrder = d.order;
            } else {
                auto& r = o.AddComponent<SpriteRenderer>();
                // A renderer with an empty sprite name is left out of the draw order, so a name
                // has to be set here.
                r.sprite = "test/square";
                r.sortingLayerName = d.layer;
                r.sortingOrder = d.order;
            }
        }
        EXPECT_EQ(DrawOrder(world), c.expected);
    }
}

// No layer or order is set here, so what remains must come out in creation order, whatever list of
// layers the world has loaded.
TEST(Sorting, SkipsWhatIsSwitchedOffOrEmpty) {
    World world;
    auto add = [&](const char* name) -> SpriteRenderer& {
        auto& r = world.CreateObject(name).AddComponent<SpriteRenderer>();
        r.sprite = "test/square";
        return r;
    };
    add("shown");
    add("disabled").SetEnabled(false);
    add("inactive").gameObject().SetActive(false);
    add("no sprite").sprite = "";
    SpriteRenderer& back = add("back on");
    // Switching off and on again must bring the renderer back into the list, and it must appear
    // there once.
    back.SetEnabled(false);
    back.SetEnabled(true);
    EXPECT_EQ(DrawOrder(world), (std::vector<std::string>{"shown", "back on"}));
}

TEST(Sorting, UnknownLayerIsReportedOnceAndDrawnInDefault) {
    // Declared before the world, so that it also catches messages logged while the world is set up
    // and drawn.
    LogCapture log;
    BuiltInLayers fixture;
    World& world = fixture.world;
    auto add = [&](const char* name, const char* layer) {
        auto& r = world.CreateObject(name).AddComponent<SpriteRenderer>();
        r.sprite = "test/square";
        r.sortingLayerName = layer;
    };
    add("fg", "Foreground");
    add("typo", "Forground");
    add("bg", "Background");
    add("typo2", "Forground");
    // Both misspelt sprites count as Default, which lies between Background and Foreground, and
    // keep their creation order there.
    EXPECT_EQ(DrawOrder(world), (std::vector<std::string>{"bg", "typo", "typo2", "fg"}));
    // A second pass over the same objects: two sprites with the bad name in two passes must still
    // give one message.
    DrawOrder(world);
    EXPECT_EQ(log.Count("unknown sorting layer \"Forground\""), 1);
    // The message names the object that used the layer first, which helps to find the typo.
    EXPECT_TRUE(log.Contains("object \"typo\""));
}

TEST(Sorting, LayersFileGivesTheOrderAndBrokenListsAreRefused) {
    struct Case {
        const char* name;
        const char* text;
        // A JSON object without a "sortingLayers" key is accepted and changes nothing, while an
        // empty list under that key is refused.
        bool ok;
        std::vector<std::string> names; // when ok
        const char* message;            // when refused
    };
    // The list a default-constructed SortingLayers holds, back to front. The built-in order cases
    // above rely on it too.
    const std::vector<std::string> builtIn{"Background", "Default", "Characters", "Foreground", "UI"};
    const Case cases[] = {
        {"names", R"({"sortingLayers": ["Sky", "Default", "Front"]})", true, {"Sky", "Default", "Front"}, ""},
        {"objects with a name",
         R"({"sortingLayers": [{"name": "Back", "id": 1}, {"name": "Default"}]})",
         true,
         {"Back", "Default"},
         ""},
        {"no list keeps the built-in order", R"({"layers": ["Ground"]})", true, builtIn, ""},
        {"not JSON", "{sortingLayers", false, {}, "layers.json: expected a JSON object"},
        {"entry without a name",
         R"({"sortingLayers": ["A", 3]})",
         false,
         {},
         "sortingLayers[1]: expected a layer name"},
        {"listed twice",
         R"({"sortingLayers": ["A", "B", "A"]})",
         false,
         {},
         "sortingLayers[2]: \"A\" is listed twice"},
        {"empty list",
         R"({"sortingLayers": []})",
         false,
         {},
         "sortingLayers: expected a list of layer names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the built-in list in each case, so the check after a refusal can tell
        // whether a half-read list was kept.
        SortingLayers layers;
        std::string error;
        EXPECT_EQ(layers.Parse(c.text, "layers.json", error), c.ok);
        if (c.ok) {
            EXPECT_EQ(layers.names(), c.names);
        } else {
            // Looks for the message as a part of the error, so the error may say more around it.
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_EQ(layers.names(), builtIn); // a refused file changes nothing
        }
    }
}
