#pragma once
// CoinAnimPanel: one of the HUD's flying coin labels. DoAnim shows the coins collected just above
// the character and flies the label to the gold counter in 0.3 s (the tweening library's default
// ease); there the counter takes the new balance and the label goes back to rest, invisible, at
// hidePos. inAnim is true from DoAnim to the landing, so the HUD picks a free label for each pick-up.
//
// The label is a child of the HUD canvas anchored at its bottom-left corner, so its anchored
// position is a point of the canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class CoinAnimPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinTxt; // the number of coins
    engine::Vec2 hidePos{0, 0};        // where the label rests between flights (canvas units)
    bool inAnim = false;               // the label is flying

    void DoAnim(int value, engine::Object& target);
    // The opacity of the label (0 to 1).
    void SetAlpha(float value);
    // What a label does on arrival: the gold counter on target (if any) shows the balance.
    static void Land(engine::Object& target);

    void Start() override;
    static void Describe(engine::Fields<CoinAnimPanel>& f);

private:
    engine::Sequence Anim(int value, engine::Ref<engine::Object> target);
    void PlaceAt(engine::Vec2 canvasPoint);

    engine::Vec2 from_{}, to_{};
};

} // namespace game
