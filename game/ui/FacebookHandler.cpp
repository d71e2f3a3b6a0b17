/*
 * Shares a recipe's badge through the share service and pays a one-time gold reward for it. Share
 * starts WaitForResult, which sends the request and polls callbackResult each frame until
 * ShareCallback sets it or the wait runs out. The request's answer can outlive both the wait and
 * this object, so its callback carries its own copies of what it needs. The stored share mark of a
 * recipe is what stops a second payment.
 */
#include "game/ui/FacebookHandler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"
#include "game/save/Data.h"
#include "game/save/ShareSettings.h"
#include "game/ui/DialogManager.h"
#include "game/ui/RecipeCanvasMover.h"

namespace game {

BRIMBLE_COMPONENT(FacebookHandler);

void FacebookHandler::Describe(engine::Fields<FacebookHandler>& f) {
    f.Public("txt", &FacebookHandler::txt)
        .Public("needToAddCoins", &FacebookHandler::needToAddCoins)
        .Public("callbackResult", &FacebookHandler::callbackResult)
        .Method("SharePaying", &FacebookHandler::SharePaying)
        .Method("SharePlain", &FacebookHandler::SharePlain)
        .Method("InitCallback", &FacebookHandler::InitCallback);
}

// Any type other than the two tested counts as Good. Share picks the picture by the same rule, so
// a new badge has to be added in both places.
const char* FacebookHandler::TitleOf(int type) {
    if (type == PREMIUM) return "I was just awarded with Brimble's Premium badge!";
    if (type == A_CLASS) return "I was just awarded with Brimble's A-Class badge!";
    return "I was just awarded with Brimble's Good badge!";
}

void FacebookHandler::Awake() {
    engine::ShareService& service = engine::ShareService::Current();
    // A service that is already running is only activated; initialising happens once, and
    // InitCallback handles its answer.
    if (service.IsInitialized()) {
        service.ActivateApp();
        return;
    }
    // The init answer may come after this handler has gone: it is heard only while it is here.
    engine::Ref<FacebookHandler> self(this);
    service.Init(
        [self] {
            if (FacebookHandler* h = self.get()) h->InitCallback();
        },
        &FacebookHandler::OnHideGame);
}

void FacebookHandler::InitCallback() {
    engine::ShareService& service = engine::ShareService::Current();
    // An answer to Init does not mean success, so the state is asked again before activating.
    if (service.IsInitialized()) {
        service.ActivateApp();
        return;
    }
    engine::Log::Info("Failed to Initialize the Facebook SDK");
    Status("Failed to Initialize the Facebook SDK");
}

// The game stands still while the network's screens cover it.
void FacebookHandler::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1 : 0);
}

void FacebookHandler::Share(int type, bool addCoins) {
    const ShareSettings& s = ShareSettings::Get();
    const std::string& picture = type == PREMIUM   ? s.badgePremium
                                 : type == A_CLASS ? s.badgeAClass
                                                   : s.badgeGood;
    // Has to be set before the sequence starts, since WaitForResult copies it when it sends the
    // request.
    needToAddCoins = addCoins;
    // This ends the earlier wait but not its request, whose answer can still arrive; the share
    // number tells the two apart.
    StopAllSequences(); // one share at a time
    StartSequence(WaitForResult(TitleOf(type), picture));
}

// The strings are taken by value because the sequence outlives the call that started it.
engine::Sequence FacebookHandler::WaitForResult(std::string text, std::string picLink) {
    // Reset before the request goes out, so that an answer arriving during the ShareLink call
    // itself is not wiped.
    callbackResult = 0;
    paidThisShare_ = false;
    const int share = ++shareNumber_;
    const bool pays = needToAddCoins;
    // Fixed at sending time: if the book shows another recipe when the answer comes, the reward
    // and the mark still go to the one shared.
    const int recipe = RecipeIndex();
    engine::Ref<FacebookHandler> self(this);
    engine::ShareRequest request{ShareSettings::Get().page, text, text, picLink};
    // The answer may come after the wait, or after this handler has gone: the reward and the mark
    // never depend on it still being here.
    engine::ShareService::Current().ShareLink(
        request, [self, share, pays, recipe](const engine::ShareResult& r) {
            FacebookHandler* h = self.get();
            // Only the newest share may touch this handler's state. An older answer would
            // otherwise end the newer share's wait with the wrong result.
            if (h && h->shareNumber_ == share) {
                h->ShareCallback(r, pays, recipe);
            } else if (r.succeeded() && pays && !Data::GetShareStatus(recipe)) {
                // Reached when the handler is gone or has moved on to another share. It pays and
                // marks straight in the save, with no dialog or status text.
                PurchaseManager::SetCurrentCoinValue(PurchaseManager::currentCoinValue() + kReward);
                Data::SetSharedStatus(recipe, true);
            }
        });
    const float start = engine::Time::time();
    while (callbackResult == 0) {
        // Giving up leaves shareNumber_ as it is, so a late answer still goes through
        // ShareCallback and can pay, but the dialog and the recipe check below are skipped.
        if (engine::Time::time() - start >= kAnswerWait) co_return; // a later answer is heard alone
        co_await engine::NextFrame();
    }
    // A success for a recipe already marked pays nothing, so it gets no message about gold.
    if (callbackResult == 1 && paidThisShare_)
        if (DialogManager* dialogs = DialogManager::inst())
            dialogs->ShowInfo("Share completed! You got 500 gold!");
    CheckRecipeFinished();
}

void FacebookHandler::ShareCallback(const engine::ShareResult& result, bool pays, int recipe) {
    if (!result.succeeded()) {
        engine::Log::Info("ShareLink Error: " + result.error);
        Status("ShareLink Error: " + result.error);
        // Any value but 0 ends the wait. A failure stores no mark, so a later share of the recipe
        // can still be paid.
        callbackResult = -1;
        return;
    }
    // Paid once per recipe: a second success, late or doubled, finds the mark already there.
    if (pays && !Data::GetShareStatus(recipe)) {
        PurchaseManager::SetCurrentCoinValue(PurchaseManager::currentCoinValue() + kReward);
        paidThisShare_ = true;
    }
    // Success without a post id counts in full; only the log and the status text differ.
    if (result.postId.empty()) {
        engine::Log::Info("ShareLink success!");
        Status("ShareLink succeeded without postID");
    } else {
        engine::Log::Info(result.postId);
        Status(result.postId);
    }
    // Marked after the payment test above: the other way round, the test would find the mark and
    // never pay.
    Data::SetSharedStatus(recipe, true);
    callbackResult = 1;
}

// The label is optional; without one the message is dropped here, and callers log it themselves.
void FacebookHandler::Status(const std::string& text) {
    if (engine::Text* t = txt.get()) t->text = text;
}

int FacebookHandler::RecipeIndex() const {
    if (const auto* book = GetComponent<RecipeCanvasMover>()) return book->recipeIndex;
    engine::Log::Error("FacebookHandler: no recipe book (RecipeCanvasMover) beside it", &gameObject());
    // Without a book the share goes on, counted for recipe 0.
    return 0;
}

void FacebookHandler::CheckRecipeFinished() {
    if (auto* book = GetComponent<RecipeCanvasMover>()) book->CheckRecipeFinished();
}

} // namespace game
