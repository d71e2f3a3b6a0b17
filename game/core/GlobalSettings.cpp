#include "game/core/GlobalSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/SpeedListener.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "game/core/ScreenSwitcher.h"
#include "game/core/Singleton.h"
#include "game/core/SlowDownSound.h"

#include <exception>

namespace game {

BRIMBLE_COMPONENT(GlobalSettings);

bool GlobalSettings::isShuttingDown = false;
bool GlobalSettings::debugTools = false;
static const bool kShutdownResets = AddSingletonReset([] {
    GlobalSettings::isShuttingDown = false;
    GlobalSettings::debugTools = false;
});

namespace {

// Speed listeners in every folder reach the world speed through the engine (SpeedListener).
const bool speedSourceInstalled = [] {
    engine::SetWorldSpeedSource({
        []() -> std::optional<float> {
            GlobalSettings* settings = GlobalSettings::inst();
            return settings ? std::optional<float>(settings->speed()) : std::nullopt;
        },
        [](std::function<void(float)> onChange) {
            GlobalSettings* settings = GlobalSettings::inst();
            if (!settings) return engine::Connection();
            return settings->SpeedChanged.Connect(
                [onChange = std::move(onChange)](GlobalSettings&,
                                                 const GlobalSettings::SpeedChangedEventArgs& e) {
                    onChange(e.newValue);
                });
        },
    });
    return true;
}();

} // namespace

void GlobalSettings::Describe(engine::Fields<GlobalSettings>& f) {
    f.Private("speed", &GlobalSettings::speed_)
        .Public("timeModified", &GlobalSettings::timeModified)
        .Public("minSpeed", &GlobalSettings::minSpeed)
        .Public("speedTransitionDuration", &GlobalSettings::speedTransitionDuration)
        .Private("inTween", &GlobalSettings::inTween)
        .Method("SetSpeed", &GlobalSettings::SetSpeed)
        .Method("SlowDown", &GlobalSettings::SlowDown)
        .Method("SpeedUp", &GlobalSettings::SpeedUp);
}

GlobalSettings* GlobalSettings::inst() {
    if (isShuttingDown) return nullptr;
    return Singleton<GlobalSettings>::Get("GlobalSettings");
}

void GlobalSettings::Awake() {
    if (!Singleton<GlobalSettings>::Register(*this)) return;
    timeModified = engine::Time::time();
    screen_switcher::Get(); // its creation shows the HUD, the gold shop and the inventory
}

// The engine's frame pacer already runs every window run at 60 frames per second with vertical
// sync off, and headless runs step 1/60 s frames, so there is nothing left to set here.
void GlobalSettings::Start() {}

void GlobalSettings::FixedUpdate() {
    timeModified += engine::Time::fixedDeltaTime() * speed_;
}

void GlobalSettings::OnApplicationQuit() {
    isShuttingDown = true;
}

void GlobalSettings::OnSceneLoaded(int) {
    bloomMissingReported_ = false;
}

void GlobalSettings::OnDestroy() {
    Singleton<GlobalSettings>::Unregister(*this);
}

void GlobalSettings::SetSpeed(float value) {
    if (value == speed_) return;
    speed_ = value;
    OnSpeedChanged(SpeedChangedEventArgs{value});
}

void GlobalSettings::OnSpeedChanged(const SpeedChangedEventArgs& e) {
    SpeedChanged.Emit(*this, e);
    if (engine::BloomEffect* bloom = Bloom()) bloom->threshold = e.newValue * 0.5f;
}

void GlobalSettings::SlowDown(float duration) {
    if (speed_ != 1.0f || inTween) return;
    PlaySlowDownSound(duration);
    StartSequence(DoSpeedChange(minSpeed, speed_, duration));
}

void GlobalSettings::SpeedUp() {
    if (speed_ == minSpeed && !inTween) StartSequence(DoSpeedChange(1.0f, speed_, 0.0f));
}

// Neither the sound nor the HUD's timer may stop a slow-down: a failure ends this block only.
void GlobalSettings::PlaySlowDownSound(float duration) {
    try {
        if (engine::Object* player = world().FindWithTag("Player")) {
            SlowDownSound* sound = GetComponent<SlowDownSound>(); // the template's PlayerSounds
            if (!sound) return; // the sound step failed, so the timer is skipped as well
            sound->PlaySlowDownSound(*player);
        }
        // the HUD's item countdown runs on application time, with or without a character
        if (engine::Component* switcher = screen_switcher::Get()) {
            std::string error;
            if (!engine::CallMethod(*switcher, "DoSlowDownTimer", engine::Value(duration), error))
                engine::Log::Error("GlobalSettings.SlowDown: " + error);
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(
            std::string("GlobalSettings.SlowDown: the slow-down sound failed, the slow-down goes on: ") +
            e.what());
    }
}

engine::Sequence GlobalSettings::DoSpeedChange(float target, float origSpeed, float animationDuration) {
    inTween = true;
    SetBloomEnabled(true);
    if (speedTransitionDuration != 0) {
        float startTime = engine::Time::time();
        float startSpeed = speed_;
        for (float elapsed = 0; elapsed < speedTransitionDuration;
             elapsed = engine::Time::time() - startTime) {
            SetSpeed(startSpeed + (target - startSpeed) * (elapsed / speedTransitionDuration));
            co_await engine::NextFrame();
        }
    }
    SetSpeed(target);
    if (animationDuration > 0) {
        co_await engine::WaitSeconds(animationDuration);
        StartSequence(DoSpeedChange(origSpeed, origSpeed, 0.0f));
        co_return;
    }
    inTween = false;
    SetBloomEnabled(false);
}

void GlobalSettings::SetBloomEnabled(bool on) {
    if (engine::BloomEffect* bloom = Bloom()) bloom->SetEnabled(on);
}

// The design counts on every scene where the speed changes having a main camera with a bloom
// effect; a scene without one still gets its slow motion, with one log line instead of the glow.
engine::BloomEffect* GlobalSettings::Bloom() {
    engine::BloomEffect* bloom = bloom_.get();
    if (bloom && bloom->gameObject().activeInHierarchy() && bloom->gameObject().CompareTag("MainCamera"))
        return bloom;
    engine::Camera* camera = engine::Camera::main();
    bloom = camera ? camera->GetComponent<engine::BloomEffect>() : nullptr;
    bloom_.Reset(bloom);
    if (!bloom && !bloomMissingReported_) {
        bloomMissingReported_ = true;
        engine::Log::Info("GlobalSettings: scene \"" + world().sceneName +
                          "\" has no main camera with a BloomEffect; slow motion runs without the glow");
    }
    return bloom;
}

bool GlobalSettings::IsTablet() {
    if (engine::Application::isEditor()) return false;
    // single-precision division, compared in double precision (3.1 is not exact in float)
    float inches = float(engine::Screen::height()) / engine::Screen::dpi();
    return double(inches) >= 3.1;
}

bool GlobalSettings::IsHihresTablet() {
    if (engine::Application::isEditor()) return false;
    return IsTablet() && engine::Screen::width() > 1900;
}

} // namespace game
