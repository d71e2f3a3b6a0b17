#pragma once
// GlobalSettings: the run-long singleton that holds the world speed (1 in normal play, minSpeed
// in slow motion), tells listeners when it changes, keeps the world clock and answers the
// device-class questions the camera and the HUD ask.
//
// Listeners follow the speed through engine::SpeedListener (engine/core/SpeedListener.h), which
// applies speed() when they become active, joins SpeedChanged with a connection that leaves when
// they become inactive or go, and asks no singleton while leaving (inst() is null while quitting).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class BloomEffect;
class Sequence;
} // namespace engine

namespace game {

class GlobalSettings : public engine::Behaviour {
public:
    struct SpeedChangedEventArgs {
        const float newValue; // the new world speed, fixed when the record is made
    };

    // The single instance, made from the template "GlobalSettings" on first use; null while the
    // application is quitting.
    static GlobalSettings* inst();

    // The world speed, in (0, 1]. Setting a different value raises SpeedChanged; the same value
    // does nothing.
    float speed() const { return speed_; }
    void SetSpeed(float value);

    float timeModified = 0;               // the world clock: game seconds at world speed
    float minSpeed = 0.33f;               // the world speed during a slow-down
    float speedTransitionDuration = 0.5f; // seconds of each ease between two speeds
    bool inTween = false;                 // a speed change is running

    // Listeners are called in the order they joined, with this object and the new speed.
    engine::Signal<GlobalSettings&, const SpeedChangedEventArgs&> SpeedChanged;

    // Eases down to minSpeed, holds it for `duration` game seconds, eases back to 1. Ignored
    // unless the speed is exactly 1 and no speed change is running.
    void SlowDown(float duration);
    // Brings a world resting at minSpeed (after SlowDown(0)) back to 1. Ignored during a change.
    void SpeedUp();

    // A screen at least 3.1 inches tall (a density of 0 counts); false inside the editor.
    static bool IsTablet();
    // A tablet wider than 1900 pixels; false inside the editor.
    static bool IsHihresTablet();

    static bool isShuttingDown; // the application is quitting
    // The developer keys are live (the command line's --debug): fat and slow-down toggles, the
    // skin keys. Off in a normal run.
    static bool debugTools;

    static void Describe(engine::Fields<GlobalSettings>& f);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;
    void OnSceneLoaded(int buildIndex) override;
    void OnDestroy() override;

protected:
    // Raises SpeedChanged, then sets the bloom threshold to half the new speed.
    virtual void OnSpeedChanged(const SpeedChangedEventArgs& e);

private:
    // Eases to `target`; when animationDuration > 0, holds it that long and eases back to
    // origSpeed with a new change.
    engine::Sequence DoSpeedChange(float target, float origSpeed, float animationDuration);
    void PlaySlowDownSound(float duration);
    // The bloom effect of the main camera, or null (then slow motion runs without the glow).
    engine::BloomEffect* Bloom();
    void SetBloomEnabled(bool on);

    float speed_ = 1;
    engine::Ref<engine::BloomEffect> bloom_;
    bool bloomMissingReported_ = false; // said once per scene
};

} // namespace game
