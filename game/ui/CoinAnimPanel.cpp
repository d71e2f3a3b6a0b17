/*
 * Flies a label from the player to a target in one sequence per flight. DoAnim marks the label
 * busy and starts Anim, which waits a frame, works out both ends in canvas units, tweens between
 * them, then rests the label and refreshes the counter. The two end points are members that hold a
 * single flight, so a caller must check inAnim before starting another.
 */
#include "game/ui/CoinAnimPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GoldCounter.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(CoinAnimPanel);

namespace {
constexpr float kFlightSeconds = 0.3f;
constexpr float kAbovePlayer = 1; // world units above the character's position
} // namespace

void CoinAnimPanel::Describe(engine::Fields<CoinAnimPanel>& f) {
    f.Public("coinTxt", &CoinAnimPanel::coinTxt)
        .Public("hidePos", &CoinAnimPanel::hidePos)
        .Public("inAnim", &CoinAnimPanel::inAnim);
}

void CoinAnimPanel::Start() {
    PlaceAt(hidePos);
    SetAlpha(0);
}

void CoinAnimPanel::PlaceAt(engine::Vec2 canvasPoint) {
    if (engine::RectTransform* r = GetComponent<engine::RectTransform>()) r->anchoredPosition = canvasPoint;
}

void CoinAnimPanel::SetAlpha(float value) {
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) group->alpha = value;
    if (engine::Text* t = coinTxt.get()) t->color.a = value;
}

void CoinAnimPanel::Land(engine::Object& target) {
    // The counter is not given the amount; the value passed to DoAnim serves only as the label's
    // text.
    if (GoldCounter* gold = target.GetComponent<GoldCounter>()) gold->Refresh();
}

void CoinAnimPanel::DoAnim(int value, engine::Object& target) {
    // Set here and not in Anim, so a second pick-up in the same frame already sees the label as
    // taken.
    inAnim = true;
    StartSequence(Anim(value, engine::Ref<engine::Object>(&target)));
}

engine::Sequence CoinAnimPanel::Anim(int value, engine::Ref<engine::Object> target) {
    co_await engine::NextFrame();
    if (engine::Text* t = coinTxt.get()) t->text = std::to_string(value);
    SetAlpha(1);
    engine::RectTransform* self = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = self ? self->canvas() : nullptr;
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Without a player or a camera the flight starts at the resting place.
    from_ = hidePos;
    engine::Object* player = world().FindWithTag("Player");
    engine::Camera* camera = engine::Camera::main();
    if (player && camera) {
        engine::Vec3 above = player->transform().position();
        above.y += kAbovePlayer;
        engine::Vec3 screen = camera->WorldToScreenPoint(above);
        // Screen pixels divided by the canvas scale give canvas units: x 960 at scale 2 becomes
        // 480.
        from_ = {screen.x / scale, screen.y / scale};
    }
    // A target without a RectTransform leaves both ends equal, so the label stands still for the
    // flight.
    to_ = from_;
    if (engine::Object* t = target.get())
        if (const auto* r = t->GetComponent<engine::RectTransform>()) {
            engine::Rect rect = r->CanvasRect();
            to_ = {rect.x + rect.width / 2, rect.y + rect.height / 2};
        }
    PlaceAt(from_);
    // The tween runs a fraction, not a point: from x 10 to x 110, k 0.25 gives 10 + 100 * 0.25 =
    // 35.
    engine::TweenHandle flight =
        engine::Tweens::Value([] { return 0.0f; },
                              [self = engine::Ref<CoinAnimPanel>(this)](float k) {
                                  if (CoinAnimPanel* p = self.get())
                                      p->PlaceAt({p->from_.x + (p->to_.x - p->from_.x) * k,
                                                  p->from_.y + (p->to_.y - p->from_.y) * k});
                              },
                              1, kFlightSeconds);
    co_await flight;
    PlaceAt(hidePos);
    SetAlpha(0);
    inAnim = false;
    if (engine::Object* t = target.get()) Land(*t);
}

} // namespace game
