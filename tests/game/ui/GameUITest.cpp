// The HUD: the screen switcher shows it in levels only; the hearts follow the lives; coin labels
// fly from a small pool; the tablet layout takes its group's place once; preferred sizes follow the
// device; the shop and pause buttons open their screens.
#include "TestWorld.h"

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/core/GlobalSettings.h"
#include "game/core/Singleton.h"
#include "game/economy/PurchaseManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/save/Data.h"
#include "game/ui/CoinAnimPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/GoldCounter.h"
#include "game/ui/PrefferedSizeSwitcher.h"
#include "game/ui/SlowCanvas.h"
#include "game/ui/UILivesManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UseItem.h"
#include "game/ui/UtilsScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The screen for one test; the default desktop screen comes back afterwards.
struct ScreenFor {
    // Initialised before the constructor's body runs, so it holds the size from before the change.
    engine::ScreenSize saved = engine::Screen::size();
    explicit ScreenFor(engine::ScreenSize s) { engine::Screen::Set(s); }
    // Runs on every way out of the scope, so a failed ASSERT does not leave its screen to the next
    // test.
    ~ScreenFor() { engine::Screen::Set(saved); }
};

// A level with the character; the screen switcher (and with it the HUD) comes with the settings.
struct HudLevel {
    testing_support::TestWorld t;
    game::GameUI* hud = nullptr;
    game::PlayerCharacter* pc = nullptr;

    // The HUD is taken after the scene is added, and the character only after two frames. The
    // pointers are kept for the whole test and belong to the world, not to this struct.
    HudLevel() {
        // Set before the HUD comes up, because the scene's name decides whether it is shown: a
        // level's name shows it, "MainMenu" does not.
        t.world().sceneName = "Level01";
        t.AddScene(R"({"objects": [{"name": "Ground", "layer": 10, "position": [0, -0.5], "scale": [40, 1, 1],
            "components": [{"type": "BoxCollider", "fields": {"size": [1, 1]}}]},
            {"template": "Player", "position": [0, 0]}]})");
        hud = game::GameUI::inst();
        t.Frames(2);
        pc = t.world().FindWithTag("Player")->GetComponent<game::PlayerCharacter>();
    }
    // Below MobileStuff, switched off or not.
    engine::Object& Find(const std::string& path) {
        // An empty path gives MobileStuff itself, which the tests use to count its children. Other
        // paths are relative to it, such as "Lives/Heart1/Full".
        engine::Object* stuff = hud->transform().Find("Canvas/MobileStuff");
        engine::Object* o = path.empty() || !stuff ? stuff : stuff->transform().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    int FullHearts() {
        int n = 0;
        // Each activeSelf adds 0 or 1, so the result lies between 0 and 3. It reads the heart's
        // own switch, so a hidden parent does not change the count.
        for (int i = 1; i <= 3; ++i) n += Find("Lives/Heart" + std::to_string(i) + "/Full").activeSelf();
        return n;
    }
};

} // namespace

TEST(UIManager, ShowGameUIShowsTheHudInLevelsAndTestRoomsOnly) {
    struct Case {
        const char* scene;
        bool shown;
    };
    // "test_cutscene_room" has a cut-scene in its name and must still show the HUD, while
    // "CutScene_2" must not.
    for (const Case c : {Case{"MainMenu", false}, Case{"CutScene_2", false}, Case{"Level07", true},
                         Case{"test_cutscene_room", true}}) {
        SCOPED_TRACE(c.scene);
        testing_support::TestWorld t;
        t.world().sceneName = c.scene;
        game::UIManager::ShowGameUI();
        // Current can give null, so it is asserted first; the lines below use inst without a
        // check.
        ASSERT_NE(game::Singleton<game::GameUI>::Current(), nullptr);
        EXPECT_EQ(game::GameUI::inst()->gameObject().activeSelf(), c.shown);
        EXPECT_STREQ(game::UIManager::inst()->shownScreen(), c.shown ? "hud" : "none");
    }
}

TEST(UIManager, TheInventoryScreenTakesTheHudsPlaceAndGivesItBack) {
    HudLevel l;
    game::UIManager::ShowInventory();
    // The HUD is switched off, not destroyed: the same pointer is read again once the HUD is back.
    EXPECT_FALSE(l.hud->gameObject().activeSelf());
    EXPECT_STREQ(game::UIManager::inst()->shownScreen(), "inventory");
    game::UIManager::ShowGameUI();
    EXPECT_TRUE(l.hud->gameObject().activeSelf());
}

TEST(UILivesManager, HeartsFollowTheLivesAndIgnoreCountsTheyCannotShow) {
    struct Case {
        const char* name;
        int maxLives, lives, hearts; // full hearts after the frame, from 2 before it
    };
    // A refused count shows as the 2 hearts of the starting state. With maxLives 3, both -1 and 4
    // are out of range and leave 2. With maxLives 5, 4 is a possible count but there are only
    // three hearts, so again 2 stay.
    const Case cases[] = {
        {"none", 3, 0, 0},           {"one", 3, 1, 1},
        {"all three", 3, 3, 3},      {"below zero", 3, -1, 2},
        {"above maxLives", 3, 4, 2}, {"four of five", 5, 4, 2},
    };
    HudLevel l;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left maxLives at 5 or another number of hearts, so each round
        // goes back to 2 of 3 and asserts it. Without that, an ignored count could not be told
        // from a stale display.
        l.pc->maxLives = 3;
        l.pc->SetLives(2);
        l.t.Frames(1);
        ASSERT_EQ(l.FullHearts(), 2);
        l.pc->maxLives = c.maxLives;
        l.pc->SetLives(c.lives);
        l.t.Frames(1);
        EXPECT_EQ(l.FullHearts(), c.hearts);
        // Checked for refused counts too: the full and the empty picture of one heart are never
        // both on or both off.
        for (int i = 1; i <= 3; ++i) // an empty heart exactly where there is no full one
            EXPECT_NE(l.Find("Lives/Heart" + std::to_string(i) + "/Empty").activeSelf(),
                      l.Find("Lives/Heart" + std::to_string(i) + "/Full").activeSelf());
    }
}

TEST(GameUI, WithEveryCoinLabelFlyingAPickUpShowsNoLabelButTheCounterTakesItsCoins) {
    HudLevel l;
    auto* gold = l.Find("Counters").GetComponent<game::GoldCounter>();
    // Read from the HUD, so the test holds for another pool size as long as there are at least two
    // labels.
    const int labels = int(l.hud->coinAnimPanels.size());
    ASSERT_GE(labels, 2);
    for (int i = 0; i < labels; ++i) {
        // The coins are stored before the animation is asked for, as in a pick-up. Each round
        // occupies one more label, until FindFreeCoinAnim has none left to give.
        game::Data::SetCoinCount(game::Data::GetCoinCount() + 10);
        l.hud->CoinAnimation(10);
    }
    EXPECT_EQ(l.hud->FindFreeCoinAnim(), nullptr);
    EXPECT_EQ(gold->shown(), 0) << "the counter waits for the labels to land";
    // One pick-up more than there are labels. Its different amount, 5, tells it apart from the
    // flying tens.
    game::Data::SetCoinCount(game::Data::GetCoinCount() + 5);
    l.hud->CoinAnimation(5);
    // The counter jumps to the whole stored total, including coins whose labels are still in the
    // air: with 3 labels, 0 becomes 10 * 3 + 5 = 35.
    EXPECT_EQ(gold->shown(), 10 * labels + 5) << "no label left: the counter shows the coins at once";
    l.t.Frames(1);
    // No label was taken over for the extra pick-up, or one of them would read "5".
    for (const auto& label : l.hud->coinAnimPanels) EXPECT_EQ(label->coinTxt->text, "10");
    // Long enough for every label to land, which makes the whole pool free again.
    l.t.Seconds(0.4f);
    EXPECT_NE(l.hud->FindFreeCoinAnim(), nullptr);
    for (const auto& label : l.hud->coinAnimPanels) EXPECT_FALSE(label->inAnim);
}

TEST(GameUI, TheDevicesGroupTakesItsPlaceOnceAndTheOtherIsHidden) {
    struct Case {
        const char* name;
        engine::ScreenSize screen;
        const char* used;
        const char* unused;
    };
    for (const Case& c : {Case{"tablet", {1024, 768, 132}, "Tablet", "Phone"},
                          Case{"phone", {1280, 720, 326}, "Phone", "Tablet"}}) {
        SCOPED_TRACE(c.name);
        ScreenFor screen(c.screen);
        // Set before the level is built, so that the HUD already finds a touch device when it
        // first comes up.
        game::GameUI::touchDevice = true;
        HudLevel l;
        engine::Object& stuff = l.Find("");
        // Counted after the first activation has moved the buttons, as the baseline for the second
        // one below.
        const int children = stuff.transform().childCount();
        EXPECT_EQ(l.Find(c.used).transform().childCount(), 0) << "its buttons moved up";
        EXPECT_FALSE(l.Find(c.unused).activeSelf());
        // Found directly below MobileStuff and not below "Tablet" or "Phone", so the lookup itself
        // shows that the button has left its group.
        engine::Object& jump = l.Find("JumpButton");
        EXPECT_EQ(jump.transform().parent(), &stuff);
        EXPECT_TRUE(jump.activeInHierarchy());
        std::array<engine::Rect, 3> keys{};
        ASSERT_TRUE(l.hud->GetKeysForInput(keys));
        // Index 2 is the jump button and index 1 one of the arrows. The fixed order matters to
        // whoever reads this array.
        EXPECT_GT(keys[2].x, keys[1].x) << "jump on the right, the arrows on the left";

        l.hud->_HideGameUI(); // a second activation changes nothing
        l.hud->_ShowGameUI();
        l.t.Frames(1);
        // Moving the group again would change the number of children or put another button under
        // the same name, so both the count and the address of the jump button are compared.
        EXPECT_EQ(stuff.transform().childCount(), children);
        EXPECT_EQ(&l.Find("JumpButton"), &jump);
    }
}

TEST(PrefferedSizeSwitcher, SizesForTheDevice) {
    struct Case {
        const char* name;
        engine::ScreenSize screen;
        float width, height;
    };
    // About 0.81: the tablet sizes are scaled by the density, so 100 x 80 becomes about 81 x 64.8
    // at 264 dpi.
    const float k = 264.0f / 326.0f;
    // Being a tablet is not enough for the tablet sizes: 1024 x 768 at 132 dpi gets the phone's 40
    // x 30, unscaled.
    for (const Case& c : {Case{"phone", {1280, 720, 326}, 40, 30},
                          Case{"tablet, not high-resolution", {1024, 768, 132}, 40, 30},
                          Case{"high-resolution tablet at 264 dpi", {2732, 2048, 264}, 100 * k, 80 * k}}) {
        SCOPED_TRACE(c.name);
        // The screen must be in place before the object is created and run, since the switcher
        // picks its sizes from it.
        ScreenFor screen(c.screen);
        testing_support::TestWorld t;
        t.AddScene(R"({"objects": [{"name": "Slot", "components": [{"type": "LayoutElement"},
            {"type": "PrefferedSizeSwitcher", "fields": {"phoneX": 40, "phoneY": 30, "tabletX": 100, "tabletY": 80}}]}]})");
        t.Frames(1);
        auto* layout = t.world().Find("Slot")->GetComponent<engine::LayoutElement>();
        EXPECT_FLOAT_EQ(layout->preferredWidth, c.width);
        EXPECT_FLOAT_EQ(layout->preferredHeight, c.height);
    }
}

TEST(GameUI, TheShopButtonOpensTheShopInTheHudsPlace) {
    HudLevel l;
    l.hud->OpenShop();
    game::PurchaseManager* shop = game::PurchaseManager::Current();
    // The shop exists as soon as OpenShop returns; no frame is run in between.
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->purchaseScreenShown());
    EXPECT_FALSE(l.hud->gameObject().activeSelf());
    EXPECT_STREQ(game::UIManager::inst()->shownScreen(), "shop");
    // Going back to the HUD also closes the shop, so the two are not up together.
    game::UIManager::ShowGameUI();
    EXPECT_FALSE(shop->purchaseScreenShown());
    EXPECT_TRUE(l.hud->gameObject().activeSelf());
}

TEST(GameUI, ASlowDownCountsDownOnTheItemButtonUnderTheSlowMotionHaze) {
    HudLevel l;
    game::GlobalSettings::inst()->SlowDown(1);
    // The button's timer and the haze are read only after a frame has followed the slow-down.
    l.t.Frames(1);
    game::SlowCanvas* haze = game::Singleton<game::SlowCanvas>::Current();
    ASSERT_NE(haze, nullptr);
    EXPECT_TRUE(l.hud->useItem->timerRunning());
    EXPECT_TRUE(haze->slowPanel->activeSelf());
    // A little more than the 1 given to SlowDown, so that both the timer and the haze must have
    // ended.
    l.t.Seconds(1.1f);
    EXPECT_FALSE(l.hud->useItem->timerRunning());
    EXPECT_FALSE(haze->slowPanel->activeSelf());
}

TEST(GameUI, ThePauseButtonTogglesTheLevelsPauseScreen) {
    testing_support::TestWorld t;
    t.LoadScene("test_pause");
    t.Frames(1);
    // The argument lets the search find the pause screen while it is hidden.
    auto* screen = t.world().FindObjectOfType<game::UtilsScreen>(true);
    ASSERT_NE(screen, nullptr);
    game::GameUI* hud = game::GameUI::inst();
    // The same call pauses and resumes; the second call below relies on the state the first one
    // left.
    hud->Pause();
    EXPECT_TRUE(screen->paused);
    hud->Pause();
    EXPECT_FALSE(screen->paused);
}
