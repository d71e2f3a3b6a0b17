#include "game/core/Singleton.h"

#include "TestWorld.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace {

struct Keeper : engine::Behaviour {
    static Keeper* inst() { return game::Singleton<Keeper>::Get("TestKeeper"); }
    void Awake() override { game::Singleton<Keeper>::Register(*this); }
    void OnDestroy() override { game::Singleton<Keeper>::Unregister(*this); }
};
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
    EXPECT_FALSE(extra.activeSelf());
    engine::Ref<engine::Object> extraRef(extra);
    t.Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(Keeper::inst(), first);

    t.world().ClearScene();
    EXPECT_EQ(Keeper::inst(), first);
    t.world().DestroyImmediate(first->gameObject());
    EXPECT_EQ(game::Singleton<Keeper>::Current(), nullptr);
}
