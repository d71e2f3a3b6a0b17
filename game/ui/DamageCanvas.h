#pragma once
// DamageCanvas: the red flash at the edges of the screen when the character is hurt, a run-long
// singleton made from the template "DamageCanvas". The player's health makes it before the first
// frame and reaches it by its template's name through DamageOverlay (the player's folder is below
// this one).
//
// The template holds a full-screen canvas whose CanvasGroup `group` carries the overlay's opacity:
// 0 while nothing is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "game/player/HealthTargets.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class DamageCanvas : public engine::Behaviour, public DamageOverlay {
public:
    engine::Ref<engine::CanvasGroup> group; // the overlay, set on the template
    float fadeInTime = 0.12f;               // seconds to full strength
    float fadeOutShare = 0.6f;              // the part of the shown time spent fading out

    // The registered instance, made from the template "DamageCanvas" on first use.
    static DamageCanvas* inst();

    // Flashes in, holds and fades out over `time` seconds of game time; a new call starts over
    // from the current strength.
    void ShowDamageFor(float time) override;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<DamageCanvas>& f);

private:
    engine::Sequence Flash(float time);
    engine::TweenHandle FadeTo(float alpha, float duration);

    engine::TweenHandle fade_;
};

} // namespace game
