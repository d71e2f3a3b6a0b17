// The main menu: the first run's grant and first map press, the returns from a level that the
// end-of-level screen asks for, and the testers' plain level list.
#include "MenuFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuEntryButton.h"
#include "game/ui/RecipeCanvasMover.h"

#include <vector>

using game::Data;
using menu_test::Menu;

namespace {

// Finds the controller even while its object is inactive. There must be one, as the result is used
// without a check.
game::MainMenu& Controller(Menu& m) {
    return *m.t.world().FindObjectOfType<game::MainMenu>(true);
}

// Compares whole lines, so "loading level:1" is not found in "loading level:10".
bool LogHas(Menu& m, const std::string& line) {
    for (const auto& l : m.t.log().lines())
        if (l.text == line) return true;
    return false;
}

} // namespace

TEST(MainMenu, AFreshInstallationGetsOneMatchAndLevelOneAndItsFirstMapPressStartsTheGame) {
    // The fixture closes the store before the menu loads, so this menu sees a first run.
    Menu m;
    EXPECT_EQ(Data::GetItemCount(game::InventoryType::Matches), 1);
    EXPECT_TRUE(Data::GetLevelUnlocked(1));
    EXPECT_EQ(m.Panel(), "main");

    m.Click("MainCanvas/MainScreen/MenuPanel/Play");
    EXPECT_TRUE(LogHas(m, "loading scene:CutScene_1")) << "the first press plays cut-scene 1, then level 1";
    EXPECT_EQ(m.Panel(), "main") << "and shows no map";
}

TEST(MainMenu, TheNextStartGrantsNothingAndTheMapButtonShowsTheMap) {
    Menu m;
    // Asking is what spends it: the call answers for the first press and remembers that it has
    // been asked, so the click below is an ordinary one.
    Data::IsFirstTimeMenuStart(); // the first map press is spent
    m.t.LoadScene("MainMenu");    // the next start
    m.t.Frames(2);
    // Still 1 after two loads over the same store; a grant on each start would make it 2.
    EXPECT_EQ(Data::GetItemCount(game::InventoryType::Matches), 1) << "granted once";
    m.Click("MainCanvas/MainScreen/MenuPanel/Play");
    EXPECT_EQ(m.Panel(), "map");
    EXPECT_FALSE(LogHas(m, "loading scene:CutScene_1"));
    m.Click("MainCanvas/WorldMap/Back");
    EXPECT_EQ(m.Panel(), "main");
}

TEST(MainMenu, ComingBackFromALevelOpensTheMapOrTheRecipeBookAsAsked) {
    struct Case {
        const char* name;
        bool mapFlag;
        int recipeFlag;
        const char* panelAtStart;
        const char* panelAFrameLater;
        int recipeShown;
    };
    // Recipes count from 0 with five levels each, so level 5 gives recipe 0 and level 10 gives
    // recipe 1. With a recipe flag the map comes first and the book follows it, which is why the
    // panel is read twice. A recipeShown of -1 skips the check of the book.
    const Case cases[] = {
        {"no flag: the main screen fades in", false, -1, "main", "main", -1},
        {"map flag: the map at once", true, -1, "map", "map", -1},
        {"recipe flag after level 10: the map, then recipe 1's book", false, 10, "map", "recipe", 1},
        {"both flags", true, 5, "map", "recipe", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld t;
        Data::Close(); // a fresh store: the map was never opened before this return
        // Both flags are stored before the scene loads, because the menu takes them when it
        // starts.
        Data::SetMapFlag(c.mapFlag);
        Data::SetRecipeFlag(c.recipeFlag);
        t.LoadScene("MainMenu");
        t.Frames(1); // the menu's Start
        engine::Value state = game::menu::TraceBlock(t.world());
        EXPECT_EQ(state.Find("panel")->AsString(), c.panelAtStart);
        game::MainMenu& menu = *t.world().FindObjectOfType<game::MainMenu>(true);
        // Goes by the map flag alone: with only the recipe flag the map is opened too, but the
        // main screen still starts its fade near 0.
        if (c.mapFlag) {
            EXPECT_EQ(menu.menuPanel->alpha, 1) << "no fade of the main screen";
        } else {
            EXPECT_LT(menu.menuPanel->alpha, 0.1f) << "the main screen fades in";
        }
        t.Frames(2);
        state = game::menu::TraceBlock(t.world());
        EXPECT_EQ(state.Find("panel")->AsString(), c.panelAFrameLater);
        if (c.recipeShown >= 0) {
            EXPECT_EQ(state.Find("recipe")->Find("index")->AsInt(), c.recipeShown);
        }
        // The first read already finds the flags empty, so it was the menu that cleared them.
        // Otherwise the next visit to the menu would open the map or the book again.
        EXPECT_FALSE(Data::GetAndClearMapFlag()) << "the flags act once";
        EXPECT_EQ(Data::GetAndClearRecipeFlag(), -1);
        Data::Close();
    }
}

TEST(MainMenu, TheCreditsFadeInOverTheMenuPanelAndOut) {
    Menu m;
    // The menu panel must be done fading in before the credits fade it out.
    m.t.Seconds(1.6f); // the opening fade
    game::MainMenu& menu = Controller(m);
    m.Click("MainCanvas/MainScreen/MenuPanel/Credits");
    m.t.Seconds(1.1f);
    EXPECT_EQ(m.Panel(), "credits");
    // The panel that is not in front must let go of the presses, or its buttons would still take
    // those meant for the other one.
    EXPECT_FALSE(menu.menuPanel->blocksRaycasts);
    EXPECT_TRUE(menu.creditsPanel->blocksRaycasts);
    auto* credits = m.Find("MainCanvas/MainScreen/CreditsPanel/Content").GetComponent<engine::Text>();
    for (const char* name :
         {"Brimble", "SDL2", "Box2D", "OpenAL Soft", "SQLite", "OpenSSL", "nlohmann-json", "CLI11", "DejaVu"})
        EXPECT_NE(credits->text.find(name), std::string::npos) << name;
    m.Click("MainCanvas/MainScreen/CreditsPanel/Close");
    m.t.Seconds(1.1f);
    EXPECT_EQ(m.Panel(), "main");
    EXPECT_TRUE(menu.menuPanel->blocksRaycasts);
    EXPECT_FLOAT_EQ(menu.menuPanel->alpha, 1);
}

TEST(MainMenu, TheShopButtonOpensTheGoldShopOverTheMenu) {
    Menu m;
    m.Click("MainCanvas/MainScreen/MenuPanel/Shop");
    game::PurchaseManager* shop = game::PurchaseManager::Current();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->purchaseScreenShown()) << "shown once the new shop has started";
    EXPECT_EQ(m.Panel(), "main");
}

TEST(MenuList, TenEntriesNumberedOneToTenEachLoadTheLevelTheyShow) {
    // Pressing an entry loads a scene, so each number gets a new menu and a fresh store.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        Menu m;
        engine::Object& content = m.Find("MainCanvas/WorldMap/DebugPanel/Content");
        // The panel is off by default. It is switched on before the entries are collected, and the
        // two frames let them start and take their numbers.
        content.transform().parent()->SetActive(true); // the testers' panel
        m.t.Frames(2);
        std::vector<game::MenuEntryButton*> entries;
        content.GetComponentsInChildren(entries);
        ASSERT_EQ(entries.size(), 10u);
        // The position in the list gives the number: entry 0 shows level 1 and entry 9 level 10.
        EXPECT_EQ(entries[size_t(n - 1)]->Level(), n);
        entries[size_t(n - 1)]->Clicked();
        m.t.Frames(1);
        // On a fresh store level 1 goes through its cut-scene first; the others load directly,
        // such as "loading level:7".
        EXPECT_TRUE(LogHas(m, n == 1 ? "loading scene:CutScene_1" : "loading level:" + std::to_string(n)));
    }
}
