/*
 * Checks how a singleton's slot is filled, shared and emptied, with a small component that
 * registers in Awake and unregisters in OnDestroy. The first access makes the object from its
 * template in the fixtures folder, and later ones, typed or by name, return that same object. The
 * assets root has to be switched before anything asks for the instance.
 */
#include "game/core/Singleton.h"

#include "TestWorld.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "game/core/GlobalSettings.h"

#include <gtest/gtest.h>

namespace {

struct Keeper : engine::Behaviour {
    static Keeper* inst() { return game::Singleton<Keeper>::Get("TestKeeper"); }
    void Awake() override { game::Singleton<Keeper>::Register(*this); }
    void OnDestroy() override { game::Singleton<Keeper>::Unregister(*this); }
};
// The registered type name differs from the template name "TestKeeper" on purpose to the lookup by
// name, which takes both and must not mix them up.
BRIMBLE_COMPONENT_NAMED(Keeper, "SingletonTestKeeper");

struct FixtureAssets {
    std::string saved = engine::Assets::Root();
    FixtureAssets() {
        engine::Assets::SetRoot(std::string(BRIMBLE_SOURCE_DIR) + "/tests/game/core/fixtures");
    }
    ~FixtureAssets() { engine::Assets::SetRoot(saved); }
};

} // namespace

TEST(Singleton, MadeFromItsTemplateOnceAndKeptAcrossLoads) {
    FixtureAssets assets;
    testing_support::TestWorld t;
    Keeper* first = Keeper::inst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "TestKeeper");
    EXPECT_EQ(Keeper::inst(), first);
    EXPECT_TRUE(first->gameObject().keptAcrossLoads());

    // a second one made by hand switches itself off and goes at the end of the frame
    engine::Object& extra = t.world().CreateObject("extra");
    extra.AddComponent<Keeper>();
    // Checked before any frame runs, so the second instance is switched off while it is being
    // added; only its removal waits for the frame.
    EXPECT_FALSE(extra.activeSelf());
    // The plain reference above must not be used once the object is destroyed, so the check after
    // the frame goes through a Ref, which turns false.
    engine::Ref<engine::Object> extraRef(extra);
    t.Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(Keeper::inst(), first);

    // Clearing the scene spares objects kept across loads, so the slot still holds the first
    // instance.
    t.world().ClearScene();
    EXPECT_EQ(Keeper::inst(), first);
    t.world().DestroyImmediate(first->gameObject());
    // Current only reads the slot. Calling inst() here would make a new instance from the template
    // and hide the result.
    EXPECT_EQ(game::Singleton<Keeper>::Current(), nullptr);
}

TEST(Singleton, FoundByTheNamesOfItsTypeAndTemplate) {
    FixtureAssets assets;
    testing_support::TestWorld t;
    engine::Component* byName = game::SingletonByName("SingletonTestKeeper", "TestKeeper");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, Keeper::inst()); // the same slot as the typed access
    EXPECT_EQ(game::SingletonByName("SingletonTestKeeper", "TestKeeper"), byName);

    // An unknown type gives null and a log line, even though the template exists and an instance
    // made from it is already there.
    EXPECT_EQ(game::SingletonByName("NoSuchKeeper", "TestKeeper"), nullptr);
    EXPECT_TRUE(t.log().Contains("Singleton \"TestKeeper\": no component type \"NoSuchKeeper\""));
    // a template without the type: the copy is made, but nothing in it answers
    EXPECT_EQ(game::SingletonByName("Camera", "TestKeeper"), nullptr);
    EXPECT_TRUE(t.log().Contains("Singleton \"TestKeeper\": the template has no Camera"));
}

TEST(Singleton, ResetForgetsEveryInstanceAndTheirProcessWideValues) {
    FixtureAssets assets;
    testing_support::TestWorld t;
    ASSERT_NE(Keeper::inst(), nullptr);
    // Set by hand as if an earlier run had quit. Left standing, it would make
    // GlobalSettings::inst() return null in whatever runs next.
    game::GlobalSettings::isShuttingDown = true;
    game::ResetSingletons();
    EXPECT_EQ(game::Singleton<Keeper>::Current(), nullptr);
    EXPECT_FALSE(game::GlobalSettings::isShuttingDown);
}
