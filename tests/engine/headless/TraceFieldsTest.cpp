/*
 * Checks TraceFields, which is built from a component type name and a list of field names and
 * later writes those fields of one component into a JSON object. Names are checked in the
 * constructor, so a LogCapture must be in place before it runs. AddTo then writes a value or null
 * for each listed name.
 */
#include "engine/headless/TraceFields.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Gauge : Behaviour {
    int level = 3;
    bool full = false;
    // The trace can read both fields, though full is described as private.
    static void Describe(Fields<Gauge>& f) { f.Public("level", &Gauge::level).Private("full", &Gauge::full); }
};
BRIMBLE_COMPONENT_NAMED(Gauge, "TraceFieldsTestGauge");

} // namespace

TEST(TraceFields, PicksFieldsByNameAndReportsANameTheListDoesNotHoldAtOnce) {
    World w;
    Gauge& g = w.CreateObject("Tank").AddComponent<Gauge>();
    g.level = 7;
    LogCapture log;
    TraceFields good("tank", "TraceFieldsTestGauge", {"full", "level"});
    EXPECT_TRUE(log.lines().empty());
    Value out = Value::Members{{"x", 1}};
    good.AddTo(&g, out);
    // Fields are added after the members already there and in the order of the list, not of
    // Describe: full comes before level.
    EXPECT_EQ(ToJson(out), R"({"x":1,"full":false,"level":7})");
    Value none = Value::Members{};
    good.AddTo(nullptr, none); // the component is missing: its fields trace as null
    EXPECT_EQ(ToJson(none), R"({"full":null,"level":null})");

    // the fault this pins down: a field renamed in Describe kept its old name in the trace
    TraceFields renamed("tank", "TraceFieldsTestGauge", {"levl"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "trace block \"tank\": TraceFieldsTestGauge has no field \"levl\"");
    Value stale = Value::Members{};
    renamed.AddTo(&g, stale);
    // The wrong name stays in the output as null even though the component exists, so the trace
    // keeps the same set of names.
    EXPECT_EQ(ToJson(stale), R"({"levl":null})");

    TraceFields unknown("tank", "NoSuchGauge", {"level"});
    EXPECT_TRUE(log.Contains("trace block \"tank\": no component type NoSuchGauge"));
}
