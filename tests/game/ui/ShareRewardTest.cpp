// The share of a finished recipe's medal, answered by the scripted network: what a cancel, an
// error, a late success and doubled answers pay and mark, and the game standing still while the
// network's screens cover it.
#include "MenuFixture.h"

#include "engine/core/Time.h"
#include "engine/platform/ScriptedShareService.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FacebookHandler.h"
#include "game/ui/RecipeCanvasMover.h"

using game::Data;
using game::FacebookHandler;
using game::PurchaseManager;
using menu_test::Menu;
using Outcome = engine::ScriptedShareService::Outcome;

namespace {

// The second recipe finished with a gold medal, its book open. The network is the current share
// service from before the menu loads (the handler initialises it and hears its cover notices), or
// only from the share on (the handler never initialised it: no cover notice comes).
struct SharePage {
    engine::ScriptedShareService network;
    Menu m;
    FacebookHandler* share = nullptr;
    int goldBefore = 0;

    SharePage(Outcome outcome, float delay, bool initialisedByTheMenu = true)
        : network(outcome, delay), m([&] {
              for (int n = 6; n <= 10; ++n) menu_test::StoreLevel(n, true, 3, true);
              if (initialisedByTheMenu) engine::ShareService::SetCurrent(&network);
          }) {
        engine::ShareService::SetCurrent(&network);
        auto* book = m.t.world().FindObjectOfType<game::RecipeCanvasMover>(true);
        book->Init(8);
        book->ShowRecipeCanvas();
        share = book->GetComponent<FacebookHandler>();
        goldBefore = PurchaseManager::currentCoinValue();
    }
    ~SharePage() { engine::ShareService::SetCurrent(nullptr); }
    // The network's answers come in Poll, as the runner calls it once a frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            network.Poll(1.0f / 60);
            m.t.Frames(1);
        }
    }
    int Paid() const { return PurchaseManager::currentCoinValue() - goldBefore; }
    std::string InfoShown() const {
        auto* dialogs = game::DialogManager::inst();
        return dialogs && dialogs->infoDialog->activeInHierarchy() ? dialogs->infoDialogText->text : "";
    }
};

} // namespace

TEST(ShareReward, OnlyASuccessPaysAndMarksAndOnlyOncePerRecipe) {
    struct Case {
        Outcome outcome;
        int paid;
        bool marked;
        const char* log;
    };
    const Case cases[] = {
        {Outcome::Success, 500, true, "post-1"},
        {Outcome::Cancel, 0, false, "ShareLink Error: "},
        {Outcome::Error, 0, false, "ShareLink Error: the share failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        SharePage page(c.outcome, 0);
        page.share->Share(FacebookHandler::PREMIUM, true);
        page.Frames(3);
        EXPECT_EQ(page.Paid(), c.paid);
        EXPECT_EQ(Data::GetShareStatus(1), c.marked);
        EXPECT_TRUE(page.m.t.log().Contains(c.log));
        EXPECT_EQ(page.share->callbackResult, c.marked ? 1 : -1);
        // a second paying share of the same recipe pays nothing more
        page.share->Share(FacebookHandler::PREMIUM, true);
        page.Frames(3);
        EXPECT_EQ(page.Paid(), c.paid);
    }
}

TEST(ShareReward, TheCoverHoldsTheWaitAndALateSuccessStillPaysWithoutTheDialog) {
    {
        // 10 s under the network's screens: the game stands still, so the 7 s wait has not run out
        SharePage covered(Outcome::Success, 10);
        covered.share->Share(FacebookHandler::GOOD, true);
        covered.Frames(60);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        covered.Frames(600);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(covered.Paid(), 500);
        EXPECT_EQ(covered.network.lastTitle(), "I was just awarded with Brimble's Good badge!");
        EXPECT_EQ(covered.InfoShown(), "Share completed! You got 500 gold!") << "answered within the wait";
    }

    // no cover: the wait ends after 7 s, and the success at 10 s still pays and marks, quietly
    SharePage late(Outcome::Success, 10, false);
    late.share->Share(FacebookHandler::GOOD, true);
    late.Frames(660);
    EXPECT_EQ(late.Paid(), 500);
    EXPECT_TRUE(Data::GetShareStatus(1));
    EXPECT_EQ(late.InfoShown(), "");
}

TEST(ShareReward, AnAnswerThatNeverComesEndsTheWaitAndPaysNothing) {
    SharePage page(Outcome::None, 0);
    page.share->Share(FacebookHandler::A_CLASS, true);
    page.Frames(8 * 60);
    EXPECT_EQ(page.share->callbackResult, 0);
    EXPECT_EQ(page.Paid(), 0);
    EXPECT_FALSE(Data::GetShareStatus(1));
}
