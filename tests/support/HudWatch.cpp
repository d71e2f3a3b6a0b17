/*
 * Answers the tests' questions about the HUD by looking up the current one on every call, so no
 * pointer outlives a scene. A missing HUD or part counts as nothing shown: 0, an empty text or
 * false.
 */
#include "HudWatch.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/Singleton.h"
#include "game/ui/CoinAnimPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/UseItem.h"

namespace testing_support {

namespace {
game::GameUI* Hud() {
    return game::Singleton<game::GameUI>::Current();
}
} // namespace

int CoinLabelsFlying() {
    int n = 0;
    if (game::GameUI* hud = Hud())
        for (const auto& label : hud->coinAnimPanels)
            if (label && label->inAnim) ++n;
    return n;
}

// With several labels in the air, the first in pool order that has a text answers for all.
std::string FlyingCoinText() {
    if (game::GameUI* hud = Hud())
        for (const auto& label : hud->coinAnimPanels)
            if (label && label->inAnim && label->coinTxt) return label->coinTxt->text;
    return "";
}

bool TransitionShown() {
    game::GameUI* hud = Hud();
    return hud && hud->transition && hud->transition->activeSelf();
}

bool ItemTimerRunning() {
    game::GameUI* hud = Hud();
    return hud && hud->useItem && hud->useItem->timerRunning();
}

} // namespace testing_support
