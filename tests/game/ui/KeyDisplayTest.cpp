// The HUD's key row: the icon of each key type the character holds, the odd types silver.
#include "TestWorld.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PlayerInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(KeyDisplay, ShowsTheIconOfEveryKeyTypeHeld) {
    struct Case {
        const char* name;
        std::vector<int> held;
        // The index is the key type, so {5} lights only the last entry.
        std::vector<bool> shown; // icons 0 to 5
    };
    // The row shows types, not numbers: the second key of type 3 changes nothing about its icon.
    const Case cases[] = {
        {"no keys", {}, {false, false, false, false, false, false}},
        {"type 5", {5}, {false, false, false, false, false, true}},
        {"types 0, 3 and a second 3", {0, 3, 3}, {true, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld t;
        t.AddScene(R"({"objects": [
            {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
             "children": [{"template": "KeyDisplay"}]},
            {"template": "Player"}]})");
        t.Frames(1);
        auto* carried = t.world().FindWithTag("Player")->GetComponent<game::PlayerInventory>();
        // Keys are added after the first frame, so the row has to follow a change and not just
        // show what was held at the start.
        for (int type : c.held) carried->AddKey(type);
        t.Frames(1);
        engine::Object* row = t.world().Find("Hud")->transform().Find("KeyDisplay");
        ASSERT_NE(row, nullptr);
        for (int type = 0; type < 6; ++type) {
            // The icon must be found even when it is switched off, so a missing object fails the
            // test and is not taken for a hidden icon.
            engine::Object* icon = row->transform().Find("Key" + std::to_string(type));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->activeSelf(), c.shown[size_t(type)]) << "icon " << type;
        }
        // The row must also go dark again: one call takes all keys, and the icons follow a frame
        // later.
        carried->RemoveAllKeys();
        t.Frames(1);
        for (int type = 0; type < 6; ++type)
            EXPECT_FALSE(row->transform().Find("Key" + std::to_string(type))->activeSelf()) << "used up";
    }
    // The pictures belong to the template, so this part needs neither a canvas nor a character.
    // Types 4 and 5 share the colour and differ in metal: the even one is gold, the odd one
    // silver.
    testing_support::TestWorld t;
    t.AddScene(R"({"objects": [{"template": "KeyDisplay"}]})");
    engine::Object* silver = t.world().Find("KeyDisplay")->transform().Find("Key5");
    EXPECT_EQ(silver->GetComponent<engine::Image>()->sprite, "keys/silverBlue") << "type 5 is a silver key";
    EXPECT_EQ(t.world().Find("KeyDisplay")->transform().Find("Key4")->GetComponent<engine::Image>()->sprite,
              "keys/goldBlue");
}
