#pragma once
// FacebookHandler: the recipe book's share of a finished recipe's medal (on the same object as the
// recipe book's RecipeCanvasMover). A share posts the game's page with a title and badge picture
// by medal; the first successful paying share of a recipe pays 500 gold and marks the recipe as
// shared, after which the book offers only the plain share. A share waits 7 s of game time for its
// answer (the time under the network's own screens, at time scale 0, does not count); a success
// that comes later still pays and marks, without the dialog. A recipe is paid at most once,
// whatever the number and order of the answers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/ShareService.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class FacebookHandler : public engine::Behaviour {
public:
    enum ShareType { GOOD = 0, A_CLASS = 1, PREMIUM = 2 };
    static constexpr float kAnswerWait = 7; // seconds of game time
    static constexpr int kReward = 500;

    engine::Ref<engine::Text> txt; // optional status line
    bool needToAddCoins = false;
    int callbackResult = 0; // 0 waiting, 1 success, -1 cancelled or failed

    static const char* TitleOf(int type);

    void Share(int type, bool addCoins);
    void SharePaying(int type) { Share(type, true); }
    void SharePlain(int type) { Share(type, false); }
    void InitCallback();
    static void OnHideGame(bool isGameShown);

    void Awake() override;
    static void Describe(engine::Fields<FacebookHandler>& f);

private:
    engine::Sequence WaitForResult(std::string text, std::string picLink);
    void ShareCallback(const engine::ShareResult& result, bool pays, int recipe);
    void Status(const std::string& text);
    int RecipeIndex() const;
    void CheckRecipeFinished();
    int shareNumber_ = 0;
    bool paidThisShare_ = false;
};

} // namespace game
