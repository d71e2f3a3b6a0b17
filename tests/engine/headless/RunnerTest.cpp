/*
 * Runs small worlds through HeadlessRunner and checks the exit code, the number of frames, the
 * error text and the JSON trace. Counter's count changes with each update and each Add, so its
 * value shows in what order commands and updates ran. Where a test traces, the runner writes to a
 * temporary file, which ReadTrace parses after Run has returned. Keeper::instance and the
 * registered trace blocks are shared beyond one test, so the tests that use them put them back at
 * the end.
 */
#include "engine/headless/HeadlessRunner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace engine;

namespace {

// Its count tells how often Update ran and with which step. A test that wants commands alone to
// move the count sets step to 0.
struct Counter : Behaviour {
    int count = 0;
    int step = 1;
    void Update() override { count += step; }
    void Add(int n) { count += n; }
    void Shout() { Log::Info("shout " + std::to_string(count)); }
    // Scripts and watches use the names given here, not the C++ ones. A name that is not listed,
    // such as "Fly", is refused when the command runs.
    static void Describe(Fields<Counter>& f) {
        f.Public("count", &Counter::count)
            .Public("step", &Counter::step)
            .Method("Add", &Counter::Add)
            .Method("Shout", &Counter::Shout);
    }
};
BRIMBLE_COMPONENT_NAMED(Counter, "RunnerTestCounter");

// A singleton as the game makes one: found when it exists, else made in the current world.
struct Keeper : Counter {
    // Static, so it outlasts the World its object lives in and has to be cleared between worlds.
    static inline Ref<Keeper> instance;
    static inline int made = 0;
    // Counts each creation in made, so a test can tell a second Keeper from a second lookup. A
    // World must be current when the object has to be made.
    static Component* inst() {
        if (!instance) {
            ++made;
            instance = Ref<Keeper>(&World::Current()->CreateObject("Keeper").AddComponent<Keeper>());
        }
        return instance.get();
    }
    // Takes over Counter's fields and methods, which is why a script can write
    // RunnerTestKeeper.step and RunnerTestKeeper.Add.
    static void Describe(Fields<Keeper>& f) { f.Base<Counter>(); }
};
BRIMBLE_COMPONENT_NAMED(Keeper, "RunnerTestKeeper");
// The constant exists for its initialiser, which registers inst for Keeper's type so that
// "inst:RunnerTestKeeper" resolves. Counter has no such entry, and "inst:RunnerTestCounter" is
// refused further down for that reason.
const bool keeperReachableByName = SingletonRegistry::Add(typeid(Keeper), &Keeper::inst);

// Expects one JSON value per line. The rewind is needed because the runner's writes left the
// position at the end, and C requires a reposition or flush between writing and reading a stream.
// A line of more than 8191 characters would be split by fgets and fail to parse. The caller still
// has to close the file.
std::vector<Value> ReadTrace(std::FILE* f) {
    std::rewind(f);
    std::vector<Value> lines;
    char buf[8192];
    while (std::fgets(buf, sizeof buf, f)) {
        Value v;
        std::string e;
        EXPECT_TRUE(ParseJson(buf, v, e)) << e;
        lines.push_back(v);
    }
    return lines;
}

} // namespace

TEST(HeadlessRunner, AppliesCommandsAtTheStartOfTheirFrameAndTracesEachFrame) {
    World w;
    Object& o = w.CreateObject("Main Camera");
    o.AddComponent<Counter>();
    std::vector<std::string> keys;
    RunnerBindings b;
    b.key = [&](const std::string& k, bool down) { keys.push_back(k + (down ? "+" : "-")); };
    // The block reads the same count as the watch by another route, so both must agree in each
    // frame. It captures nothing from this test, since the registration is not tied to this world.
    TraceBlocks::Register("counterBlock", [](World& world) -> Value {
        Object* cam = world.Find("Main Camera");
        return cam ? Value(cam->GetComponent<Counter>()->count) : Value();
    });
    auto script = ParseInputScript("0 key press Space\n"
                                   "1 set Main Camera RunnerTestCounter.step 10\n"
                                   "2 call Main Camera RunnerTestCounter.Add 100\n"
                                   "2 call Main Camera RunnerTestCounter.Shout\n"
                                   "4 quit\n");
    ASSERT_TRUE(script.ok()) << script.error;
    std::FILE* trace = std::tmpfile();
    RunnerOptions opt;
    opt.trace = trace;
    // The second watch names an object that does not exist: it must trace as null and not stop the
    // run.
    opt.watches = {"Main Camera:RunnerTestCounter.count", "Nobody:RunnerTestCounter.count"};
    HeadlessRunner runner(w, script.commands, opt, b);
    EXPECT_EQ(runner.Run(), 0);
    // Commands run before their frame does, so "4 quit" ends the run with frames 0 to 3 done,
    // which makes four.
    EXPECT_EQ(runner.framesRun(), 4);
    EXPECT_EQ(keys, (std::vector<std::string>{"Space+", "Space-"}));

    auto lines = ReadTrace(trace);
    std::fclose(trace);
    ASSERT_EQ(lines.size(), 4u);
    // Frame 0 adds step 1. In frame 1 step becomes 10 before the update: 1 + 10 = 11. In frame 2
    // Add gives 111 and the update 121. Frame 3 adds 10 more for 131.
    const int counts[] = {1, 11, 121, 131};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].Find("frame")->AsInt(), i);
        EXPECT_EQ(lines[i].Find("watch")->Find("Main Camera:RunnerTestCounter.count")->AsInt(), counts[i]);
        EXPECT_TRUE(lines[i].Find("watch")->Find("Nobody:RunnerTestCounter.count")->IsNull());
        EXPECT_EQ(lines[i].Find("counterBlock")->AsInt(), counts[i]);
    }
    ASSERT_EQ(lines[2].Find("log")->AsArray().size(), 1u);
    // Shout ran after Add and before the update of frame 2: 11 + 100 = 111, not 121.
    EXPECT_EQ(lines[2].Find("log")->AsArray()[0].AsString(), "shout 111");
    // Frame 3 is traced after its step, so four steps of 1/60 second have passed. The tolerance
    // allows for rounding in the sum.
    EXPECT_NEAR(lines[3].Find("time")->AsDouble(), 4.0 / 60, 1e-5);
    // Replaces the block under the same name with one that yields null, so later traces no longer
    // look for this test's camera.
    TraceBlocks::Register("counterBlock", [](World&) { return Value(); });
}

TEST(HeadlessRunner, ACommandThatCannotBeCarriedOutEndsTheRunNamingItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The second case fails in frame 1, so frame 0 runs in full before the error. Hero's step of 0
    // keeps the count at 0 there too.
    const Case cases[] = {
        {"0 set Ghost RunnerTestCounter.step 1", "script line 1: no object \"Ghost\""},
        {"1 set Hero Missing.step 1", "script line 1: object \"Hero\" has no component Missing"},
        {"0 set Hero RunnerTestCounter.step \"x\"", "RunnerTestCounter.step: expected a number"},
        {"0 call Hero RunnerTestCounter.Fly", "RunnerTestCounter has no method \"Fly\""},
        {"0 call Hero RunnerTestCounter.Shout 1", "RunnerTestCounter.Shout takes no argument"},
        {"0 call Hero RunnerTestCounter.Add", "RunnerTestCounter.Add needs an argument"},
        // an argument that does not convert used to be dropped and the method called with 0
        {"0 call Hero RunnerTestCounter.Add \"many\"",
         "RunnerTestCounter.Add: expected a number, got a string \"many\""},
        {"0 call inst:Nothing Nothing.Add 1", "script line 1: no component type Nothing"},
        {"0 call inst:RunnerTestCounter RunnerTestCounter.Add 1", "RunnerTestCounter is not a singleton"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        World w;
        w.CreateObject("Hero").AddComponent<Counter>().step = 0; // only a carried-out command counts
        auto script = ParseInputScript(c.script);
        // These scripts are well formed. Objects, components and argument types are looked up when
        // a command runs, so the failure has to come from Run, not from the parser.
        ASSERT_TRUE(script.ok());
        HeadlessRunner runner(w, script.commands, {}, {});
        // A command that fails gives exit code 2, where a run that ends normally gives 0.
        EXPECT_EQ(runner.Run(), 2);
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << runner.error();
        EXPECT_EQ(w.Find("Hero")->GetComponent<Counter>()->count, 0); // nothing was carried out
    }
}

TEST(HeadlessRunner, InstNamesTheSingletonOfATypeMakingItOnFirstUse) {
    World w;
    // Drops what an earlier world may have left, so that inst has to make a Keeper in w and made
    // counts from 0.
    Keeper::instance = {};
    Keeper::made = 0;
    // With step set to 0 before frame 1 updates, the updates add nothing and Add alone moves the
    // count. Were a new Keeper made for each use, step would be 1 again and the counts would
    // differ.
    auto script = ParseInputScript("1 set inst:RunnerTestKeeper RunnerTestKeeper.step 0\n"
                                   "2 call inst:RunnerTestKeeper RunnerTestKeeper.Add 50\n"
                                   "3 quit\n");
    ASSERT_TRUE(script.ok()) << script.error;
    std::FILE* trace = std::tmpfile();
    RunnerOptions opt;
    opt.trace = trace;
    opt.watches = {"inst:RunnerTestKeeper:RunnerTestKeeper.count"};
    HeadlessRunner runner(w, script.commands, opt, {});
    EXPECT_EQ(runner.Run(), 0) << runner.error();
    auto lines = ReadTrace(trace);
    std::fclose(trace);
    ASSERT_EQ(lines.size(), 3u);
    // the watch of frame 0 made it after that frame's updates; set and call found the same one
    const int counts[] = {0, 0, 50};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].Find("watch")->Find("inst:RunnerTestKeeper:RunnerTestKeeper.count")->AsInt(),
                  counts[i]);
    EXPECT_EQ(Keeper::made, 1);
    EXPECT_EQ(w.Find("Keeper")->GetComponent<Keeper>(), Keeper::instance.get());
    // Cleared while w is still alive, as the static reference would otherwise outlast the world
    // that holds its object.
    Keeper::instance = {};
}

TEST(HeadlessRunner, WatchPatternsSplitAtTheLastColon) {
    struct Case {
        const char* pattern;
        const char* object; // null: refused
    };
    // The last colon parts the object from Component.field, so "tag:Player:PlayerCharacter.fat"
    // gives the object "tag:Player". With a single colon after "tag" or "inst", the colon belongs
    // to the prefix and no object is named, so the pattern is refused. The last case lacks a
    // field.
    const Case cases[] = {{"Player/image:SpriteRenderer.color", "Player/image"},
                          {"tag:Player:PlayerCharacter.fat", "tag:Player"},
                          {"inst:MusicManager:MusicManager.speed", "inst:MusicManager"},
                          {"tag:PlayerCharacter.fat", nullptr},
                          {"inst:MusicManager.speed", nullptr},
                          {"Player:PlayerCharacter", nullptr}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::string object, component, field;
        bool ok = HeadlessRunner::ParseWatch(c.pattern, object, component, field);
        EXPECT_EQ(ok, c.object != nullptr);
        if (ok) {
            EXPECT_EQ(object, c.object);
        }
    }
}

TEST(HeadlessRunner, StopsAfterTheFrameCountOrTheCeiling) {
    World w;
    RunnerOptions opt;
    opt.frames = 7;
    HeadlessRunner a(w, {}, opt, {});
    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(a.framesRun(), 7);
    RunnerOptions ceiling;
    ceiling.maxFrames = 5;
    // Runs on the world that already did 7 frames. framesRun counts per runner, so it reads 5 and
    // not 12. With no script and no frame count set, maxFrames ends the run.
    HeadlessRunner b(w, {}, ceiling, {});
    b.Run();
    EXPECT_EQ(b.framesRun(), 5);
}
