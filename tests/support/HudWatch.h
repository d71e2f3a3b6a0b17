#pragma once
// What a test of the character sees of the HUD (GameUI, made with the screen switcher): the coin
// labels in flight, the transition screen and the item button's countdown.
#include <string>

namespace testing_support {

// Labels flying now, and the text of the first one in flight ("" when none).
int CoinLabelsFlying();
std::string FlyingCoinText();
bool TransitionShown();
bool ItemTimerRunning();

} // namespace testing_support
