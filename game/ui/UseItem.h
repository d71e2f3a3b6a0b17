#pragma once
// UseItem: the HUD's item button (GameUI.useItem). It shows the selected item of the inventory with its count
// (the infinity sign for unlimited beans, the count in red at zero) or, with nothing selected, the empty
// slot; a click uses the item (InventoryManager::UseItem). Around it, a countdown ring shows how long an
// item's effect lasts (DoTimer: the shield's on the world clock, a slow-down's on application time). The
// picture and text are rewritten only when the selection or the count changes, so a steady frame allocates
// nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/save/InventoryType.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class UseItem : public engine::Behaviour {
public:
    std::vector<std::string> sprites; // by InventoryType; entry 0 is the empty slot's background
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> text;             // the count
    engine::Ref<engine::Object> textBackground; // behind the count
    engine::Ref<engine::Object> infinity;       // shown for unlimited beans
    engine::Ref<engine::Image> timerImage;      // the countdown ring, a radial fill
    engine::Ref<engine::Image> rootBackground;
    std::string rootBackgroundDefaultSprite;

    // The button's click.
    void UseTheItem();
    // Shows the ring and empties it over `duration` seconds: of application time when realTime,
    // else of the world clock (which slows with the world). A new countdown replaces a running one.
    void DoTimer(float duration, bool realTime);
    bool timerRunning() const { return timerRunning_; }

    void Start() override;
    void Update() override;
    void OnEnable() override;

    static void Describe(engine::Fields<UseItem>& f);

private:
    engine::Sequence Countdown();
    void ShowSelected(InventoryType selected, int count);

    bool timerRunning_ = false;
    float timerStart_ = 0, timerDuration_ = 0;
    bool timerRealTime_ = false;
    InventoryType shownItem_ = InventoryType::None;
    int shownCount_ = 0;
    bool shownOnce_ = false;
};

} // namespace game
