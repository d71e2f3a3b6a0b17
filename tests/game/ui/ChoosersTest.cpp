// The world map, the level chooser and the recipe book of the main menu, filled from the store.
#include "MenuFixture.h"

#include "engine/platform/ScriptedShareService.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/LevelButton.h"
#include "game/ui/RecipeCanvasMover.h"
#include "game/ui/WorldChooser.h"

#include <vector>

using game::Data;
using menu_test::Menu;
using menu_test::StoreLevel;

namespace {

// Entry i of the result is the lock of world i, in the order the traced state lists them. The
// state is kept in a local because Find points into it, so it has to outlive the loop over its
// array.
std::vector<bool> WorldLocks(Menu& m) {
    std::vector<bool> locks;
    const engine::Value state = m.State();
    for (const engine::Value& w : state.Find("worlds")->AsArray())
        locks.push_back(w.Find("locked")->AsBool());
    return locks;
}

// Dereferences the search result unchecked, so it may only be called on a menu whose scene holds a
// world chooser.
game::WorldChooser& Map(Menu& m) {
    return *m.t.world().FindObjectOfType<game::WorldChooser>(true);
}

game::RecipeCanvasMover& Book(Menu& m) {
    return *m.t.world().FindObjectOfType<game::RecipeCanvasMover>(true);
}

// The shown chooser's recipe buttons: {startLevel, locked}.
std::vector<std::pair<int, bool>> Recipes(Menu& m) {
    std::vector<std::pair<int, bool>> out;
    const engine::Value state = m.State();
    const engine::Value* chooser = state.Find("levelChooser");
    // A function that returns a value can't use the ASSERT macros, so a missing chooser is
    // recorded as a failure here. The empty list it returns then fails the caller's comparison
    // too, instead of a null being dereferenced.
    if (!chooser || chooser->IsNull()) {
        ADD_FAILURE() << "no level chooser on screen";
        return out;
    }
    // Buttons come in display order. A locked recipe is expected to carry start level 0 instead of
    // its real first level, so an expected pair of {0, true} means "locked", whichever recipe it
    // is.
    for (const engine::Value& r : chooser->Find("recipes")->AsArray())
        out.emplace_back(int(r.Find("startLevel")->AsInt()), r.Find("locked")->AsBool());
    return out;
}

} // namespace

// Each case builds its own menu from its own unlocks, and the whole lock list is compared, so a
// world that opens by mistake fails the case as surely as one that stays shut.
TEST(WorldMap, AWorldOpensExactlyWhenItsFirstLevelIsUnlocked) {
    struct Case {
        const char* name;
        std::vector<int> unlocked;
        std::vector<bool> locks; // worlds 0, 1, 2
    };
    // World 1 starts at level 16 and world 2 at level 26. The second case unlocks levels up to 15,
    // the last of world 0, and still opens nothing more. The last case opens world 2 while world 1
    // stays locked, so a world depends on its own first level and not on the world before it.
    const Case cases[] = {
        {"a new player: only world 0", {}, {false, true, true}},
        {"all of world 0 open", {2, 3, 4, 5, 6, 11, 15}, {false, true, true}},
        {"level 16 open: world 1", {16}, {false, false, true}},
        {"level 26 without 16: world 2 alone", {26}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m([&] {
            // Only the listed levels are stored. World 0 is expected open even when the list is
            // empty, because a new player already has level 1.
            for (int n : c.unlocked) StoreLevel(n, true);
        });
        EXPECT_EQ(WorldLocks(m), c.locks);
    }
}

TEST(WorldMap, ALockedWorldExplainsItselfAndAnOpenOneShowsItsLevels) {
    Menu m;
    m.OpenMap();
    m.Click("MainCanvas/WorldMap/World1");
    game::DialogManager* dialogs = game::DialogManager::inst();
    // Fatal on failure, because the lines below dereference the manager.
    ASSERT_TRUE(dialogs && dialogs->open());
    EXPECT_EQ(dialogs->infoDialogText->text,
              "This world is locked, you have to complete all recipes in the world before to unlock.");
    EXPECT_EQ(m.Panel(), "map");
    // OKPressed only raises a flag that the dialog reads on a later frame. Frames have to run
    // before the next click, since an open dialog still takes the touches meant for the map.
    dialogs->OKPressed();
    m.t.Frames(2);

    m.Click("MainCanvas/WorldMap/World0");
    EXPECT_EQ(m.Panel(), "levels");
    // The chooser reference below points into this snapshot, so the snapshot must stay alive as
    // long as it is used. It shows the menu as it was after the click on world 0.
    const engine::Value state = m.State();
    const engine::Value& chooser = *state.Find("levelChooser");
    EXPECT_EQ(chooser.Find("world")->AsInt(), 0);
    std::vector<bool> levelLocks;
    for (const engine::Value& l : chooser.Find("levels")->AsArray())
        levelLocks.push_back(l.Find("locked")->AsBool());
    // World 0 has 15 levels. Everything starts as locked and only index 0, which is level 1, is
    // opened, giving one false followed by fourteen trues.
    std::vector<bool> expected(15, true);
    expected[0] = false;
    EXPECT_EQ(levelLocks, expected) << "a new player has level 1";
    // Only the recipe starting at level 1 is open. The other two start at levels 6 and 11, which
    // are locked, so both report 0.
    EXPECT_EQ(Recipes(m), (std::vector<std::pair<int, bool>>{{1, false}, {0, true}, {0, true}}));

    m.Click("MainCanvas/WorldMap/LevelChooser/Close");
    EXPECT_EQ(m.Panel(), "map");
}

TEST(LevelChooser, ALevelShowsItsLockAndStarsAndOneNotInTheBuildStaysLockedWithItsOldNumber) {
    Menu m([] {
        StoreLevel(5, true, 2);
        StoreLevel(6, false, 3); // stars of a locked level stay hidden
    });
    // Opens the chooser directly, without a click on the map, because only the contents of its
    // buttons matter here.
    Map(m).ShowLevelChooser(0);
    auto& button = *m.Find("MainCanvas/WorldMap/LevelChooser/Card/Resizer15/Row1/Level5")
                        .GetComponent<game::LevelButton>();
    // Adds up the active star objects as zeros and ones, reading them afresh on each call. It
    // tells how many stars are lit, not which ones.
    auto stars = [&] {
        return int(button.star1->activeSelf()) + int(button.star2->activeSelf()) +
               int(button.star3->activeSelf());
    };
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(stars(), 2);
    auto& locked = *m.Find("MainCanvas/WorldMap/LevelChooser/Card/Resizer15/Row2/Level6")
                        .GetComponent<game::LevelButton>();
    EXPECT_FALSE(locked.interactable());
    EXPECT_TRUE(locked.locked->activeSelf());

    // Reuses the button that now shows level 5. MaxLevels() + 1 is the smallest number beyond the
    // build, so this checks the exact edge: the button must lock itself but leave its text and
    // levelNum as they were.
    button.Init(Data::MaxLevels() + 1);
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(button.locked->activeSelf());
    EXPECT_FALSE(button.unlockedPanel->activeSelf());
    EXPECT_EQ(button.text->text, "5") << "keeps the number it showed";
    EXPECT_EQ(button.levelNum, 5);
}

// The order of the two choosers is the point of this test. World 2 is shown first and leaves its
// second recipe locked, then world 1 is shown, whose second recipe is open. A lock carried over
// from the first showing would make the click below do nothing.
TEST(LevelChooser, ALockedRecipeOfOneWorldLeavesTheNextWorldsOpenRecipePressable) {
    Menu m([] {
        StoreLevel(16, true);
        StoreLevel(21, true); // world 1's second recipe
        StoreLevel(26, true); // world 2's first; its second (31) is not in the build
    });
    m.OpenMap();
    Map(m).ShowLevelChooser(2);
    EXPECT_EQ(Recipes(m), (std::vector<std::pair<int, bool>>{{26, false}, {0, true}}));
    Map(m).ShowLevelChooser(1);
    EXPECT_EQ(Recipes(m), (std::vector<std::pair<int, bool>>{{16, false}, {21, false}}));
    m.Click("MainCanvas/WorldMap/LevelChooser/Card/Resizer10/Row2/Recipe");
    EXPECT_EQ(m.Panel(), "recipe");
    // Recipes span five levels and are indexed from 0 across all worlds, so level 21 gives (21 -
    // 1) / 5 = 4, although it is only the second recipe of world 1.
    EXPECT_EQ(m.State().Find("recipe")->Find("index")->AsInt(), 4);
    EXPECT_EQ(m.State().Find("recipe")->Find("name")->AsString(), "Forest Berry Pie");
}

// Every case runs twice over the same recipe: first what the page shows, then what pressing its
// share button posts, pays and leaves behind.
TEST(RecipeBook, AFinishedRecipeWinsTheMedalOfItsStarsAndOffersItsShare) {
    struct Case {
        const char* name;
        std::vector<int> stars; // per level; a negative count leaves the level unfinished
        bool shared;
        const char* text;
        const char* medal; // "" for none
        const char* share; // "" for none
    };
    const char* unfinished = "To finish a recipe collect all ingredients";
    // The medal follows the sum of the five levels: {2, 1, 1, 1, 1} makes 6 for bronze, {3, 2, 2,
    // 2, 2} makes 11 for silver and five threes make 15 for gold. The first case stores 15 stars
    // as well, but its unfinished level withholds both medal and share.
    const Case cases[] = {
        {"a level unfinished", {3, 3, 3, 3, -3}, false, unfinished, "", ""},
        {"5 stars: no medal, a share that does nothing", {1, 1, 1, 1, 1}, false, unfinished, "", "coins"},
        {"6 stars: bronze",
         {2, 1, 1, 1, 1},
         false,
         "Congratulations! The recipe is finished and you won bronze medal",
         "GOOD",
         "coins"},
        {"11 stars: silver",
         {3, 2, 2, 2, 2},
         false,
         "Congratulations! The recipe is finished and you won silver medal",
         "A_CLASS",
         "coins"},
        {"15 stars: gold",
         {3, 3, 3, 3, 3},
         false,
         "Congratulations! The recipe is finished and you won gold medal",
         "PREMIUM",
         "coins"},
        {"15 stars shared once: no more reward",
         {3, 3, 3, 3, 3},
         true,
         "Congratulations! The recipe is finished and you won gold medal",
         "PREMIUM",
         "noCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m([&] {
            // Levels 6 to 10 make up recipe 1. The sign carries the finished flag and the absolute
            // value the stars, so -3 stores three stars on an unfinished level.
            for (int k = 0; k < 5; ++k)
                StoreLevel(6 + k, true, std::abs(c.stars[size_t(k)]), c.stars[size_t(k)] >= 0);
            Data::SetSharedStatus(1, c.shared);
        });
        // Init takes a level number, not a recipe index. Level 8 lies inside levels 6 to 10, so it
        // selects recipe 1 by (8 - 1) / 5.
        Book(m).Init(8);
        Book(m).ShowRecipeCanvas();
        const engine::Value state = m.State();
        const engine::Value& recipe = *state.Find("recipe");
        EXPECT_EQ(recipe.Find("index")->AsInt(), 1);
        EXPECT_EQ(recipe.Find("finished")->AsString(), c.text);
        // A null medal is turned into "" to match the table's way of writing none. The share below
        // is read the same way.
        EXPECT_EQ(recipe.Find("medal")->IsNull() ? "" : recipe.Find("medal")->AsString(), c.medal);
        EXPECT_EQ(recipe.Find("share")->IsNull() ? "" : recipe.Find("share")->AsString(), c.share);

        // the share posts the medal's badge; the first paying one pays and leaves the plain share
        engine::ScriptedShareService network(engine::ScriptedShareService::Outcome::Success, 0);
        engine::ShareService::SetCurrent(&network);
        // The payment is checked as a difference, so the test doesn't depend on how much gold the
        // menu starts with.
        const int gold = game::PurchaseManager::currentCoinValue();
        Book(m).SharePressedWithCoins();
        m.t.Frames(2);
        // The scripted service is a local of this case. It has to be taken out again before it is
        // destroyed, or the current service would be a dangling pointer.
        engine::ShareService::SetCurrent(nullptr);
        // The first character of "" is the terminating zero, which counts as false, so a case
        // without a medal expects no post even where the page offers a share.
        EXPECT_EQ(network.shares(), *c.medal ? 1 : 0) << "no medal, no share";
        // Being shared before stops the payment but not the post: the last case still expects one
        // share, with 0 gold instead of 500.
        const bool paid = *c.medal && !c.shared;
        EXPECT_EQ(game::PurchaseManager::currentCoinValue() - gold, paid ? 500 : 0);
        if (paid) {
            // The earlier snapshot doesn't follow the menu, so the state is read again to see the
            // share after the payment.
            const engine::Value after = m.State();
            EXPECT_EQ(after.Find("recipe")->Find("share")->AsString(), "noCoins");
        }
    }
}

// Levels 1 to 5 form recipe 0. Progress is stored unevenly over them, so that a total, partial
// counts, an untouched level and a complete one all appear on one page.
TEST(RecipeBook, CarrotsAndSecretIngredientsShowWhatIsStillToFind) {
    Menu m([] {
        // Twelve carrots in level 1 and five in level 4 make the 17 expected below.
        const int carrots1[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        Data::SetCarrotStatusBatch(1, carrots1, true);
        const int carrots4[] = {1, 2, 3, 4, 5};
        Data::SetCarrotStatusBatch(4, carrots4, true);
        // Each level has three secret ingredients with ids 1 to 3. Level 1 gets two of them, level
        // 2 all three and level 5 one, while levels 3 and 4 get none.
        for (int id : {1, 3}) Data::SetSecretIngredientStatus(1, id);
        for (int id : {1, 2, 3}) Data::SetSecretIngredientStatus(2, id);
        Data::SetSecretIngredientStatus(5, 2);
    });
    game::RecipeCanvasMover& book = Book(m);
    // The list is indexed by level number, so 31 entries cover levels 1 to 30 and entry 0 stands
    // empty.
    book.maxCarrots.assign(31, {});
    // Five levels of 8 give the 40 of "17/40". The twelve carrots stored for level 1 exceed its 8
    // and still count in full, so the found total isn't capped per level.
    for (int n = 1; n <= 5; ++n) book.maxCarrots[size_t(n)] = {n, 8};
    book.Init(1);
    book.ShowRecipeCanvas();
    const engine::Value state = m.State();
    const engine::Value& recipe = *state.Find("recipe");
    EXPECT_EQ(recipe.Find("carrots")->AsString(), "17/40");
    EXPECT_FALSE(recipe.Find("carrotsTick")->AsBool());
    std::vector<std::string> found;
    for (const engine::Value& v : recipe.Find("ingredients")->AsArray()) found.push_back(v.AsString());
    // A complete level shows no count but a tick, which is why the second entry is empty here and
    // is the only true one among the ticks.
    EXPECT_EQ(found, (std::vector<std::string>{"2/3", "", "0/3", "0/3", "1/3"}));
    std::vector<bool> ticks;
    for (const engine::Value& v : recipe.Find("ingredientTicks")->AsArray()) ticks.push_back(v.AsBool());
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, false, false}));

    // Sets each maximum to what was collected, 12, 0, 0, 5 and 0, so found and total are both 17.
    // Init has to run again to work the page out from the new numbers, and level 3 selects the
    // same recipe as level 1 did.
    for (int n = 1; n <= 5; ++n) book.maxCarrots[size_t(n)] = {n, Data::GetNumberOfCarrotsCollected(n)};
    book.Init(3);
    EXPECT_EQ(m.State().Find("recipe")->Find("carrots")->AsString(), "") << "every carrot found: the tick";
    EXPECT_TRUE(m.State().Find("recipe")->Find("carrotsTick")->AsBool());
}

TEST(RecipeBook, OpeningTheFirstRecipeUnlocksLevelOneAgain) {
    Menu m;
    m.OpenMap();
    // The chooser is filled before the store is changed, while level 1 still reads as unlocked.
    Map(m).ShowLevelChooser(0);
    Data::Store().secure.SetString("Level.1", "L000000NCN"); // a store that lost the first start's unlock
    // The line above writes to the store directly, behind Data's back. Without dropping the cached
    // values, Data could go on answering with the old unlocked state.
    Data::FlushCache();
    // Proves that the level really is locked before the click. Otherwise the unlock expected after
    // it would show nothing.
    ASSERT_FALSE(Data::GetLevelUnlocked(1));
    m.Click("MainCanvas/WorldMap/LevelChooser/Card/Resizer15/Row1/Recipe");
    EXPECT_TRUE(Data::GetLevelUnlocked(1));
    EXPECT_EQ(m.Panel(), "recipe");
    auto& level1 = *m.Find("MainCanvas/WorldMap/LevelChooser/Card/Resizer15/Row1/Level1")
                        .GetComponent<game::LevelButton>();
    EXPECT_TRUE(level1.interactable()) << "the world chooser shows it open at once";
}
