// PlayerCharacter's health: lives, damage and its blinking, death and respawn, the shield and its
// water rescue, and the skins. The movement half of the class is in PlayerCharacter.cpp.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "game/audio/SoundManager.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/GlobalSettings.h"
#include "game/core/Singleton.h"
#include "game/player/FollowTarget.h"
#include "game/player/HealthTargets.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerSounds.h"

#include <string>

namespace game {

namespace {

// The level's start marker as the game's levels name it, and its older, padded name.
constexpr const char* kStartMarkerNames[] = {"________StartGame", "StartGame"};
// The damage flash is a singleton of the HUD's folder, above the player's: made by its names.
constexpr const char* kDamageCanvas = "DamageCanvas";

// Seconds of the death sequence before the transition screen, and before the respawn.
constexpr float kDeathPause = 1;
constexpr float kTransitionTime = 1;
// Input stays off this long after the shield's water rescue.
constexpr float kRescueLockSeconds = 1.5f;
// The shield blinks during its last seconds.
constexpr float kShieldBlinkSeconds = 3;

DamageOverlay* DamageFlash() {
    return dynamic_cast<DamageOverlay*>(SingletonByName(kDamageCanvas, kDamageCanvas));
}

} // namespace

bool PlayerCharacter::AddHealth() {
    if (lives_ >= maxLives) return false;
    ++lives_;
    return true;
}

// By handle, so that a source removed since its report still matches itself and nothing else.
bool PlayerCharacter::Contains(const std::vector<engine::Ref<engine::Object>>& list,
                               const engine::Ref<engine::Object>& ref) {
    for (const auto& entry : list)
        if (entry.slot() == ref.slot() && entry.generation() == ref.generation()) return true;
    return false;
}

void PlayerCharacter::ShouldDie(engine::Object& source) {
    if (iddqd || dead || Contains(shouldDie, source)) return;
    shouldDie.emplace_back(source);
}

void PlayerCharacter::ShouldNOTDie(engine::Object& source, bool shouldJump) {
    if (Contains(shouldNOTDie, source)) return;
    shouldNOTDie.emplace_back(source);
    if (!shouldJump || !rBody) return;
    rBody->SetVelocity({rBody->velocity().x, 0});
    rBody->AddForce({0, jumpForce * 0.5f}, engine::ForceMode::Force); // the stomp bounce
}

// Once a frame: a source both harmful and overcome in the same frame does no harm.
void PlayerCharacter::WeighHarm() {
    if (!shouldDie.empty()) {
        for (const auto& source : shouldDie)
            if (!Contains(shouldNOTDie, source)) {
                Die();
                break;
            }
        shouldDie.clear();
    }
    shouldNOTDie.clear();
}

void PlayerCharacter::Die() {
    if (lives_ < 2) {
        StartSequence(DieForReal());
    } else {
        --lives_;
        StartSequence(Damage());
    }
}

engine::Sequence PlayerCharacter::Damage() {
    iddqd = true;
    if (engine::Animator* a = globalAnimator.get()) a->SetBool("Blinking", true);
    if (DamageOverlay* flash = DamageFlash()) flash->ShowDamageFor(damageTime);
    if (playerSounds) PlaySound(playerSounds->dmgSound, 1);
    co_await engine::WaitSeconds(damageTime);
    if (!shieldUp) iddqd = false; // a shield keeps its own invulnerability
    if (engine::Animator* a = globalAnimator.get()) a->SetBool("Blinking", false);
}

engine::Sequence PlayerCharacter::DieForReal() {
    if (playerSounds) PlaySound(playerSounds->dieSound, 1);
    dead = true;
    SetImageBool("Dead", true);
    SetInputEnabled(false);
    lives_ = 0;
    co_await engine::WaitSeconds(kDeathPause);

    HealthTargets& targets = HealthTargets::Of(world());
    targets.hud().ShowTransitionScreen(kTransitionTime);
    if (!engine::Application::isEditor()) {
        BrimbleSceneManager* scenes = BrimbleSceneManager::inst();
        int level = scenes ? scenes->GetCurrentLevelNumber() : -1;
        engine::Log::Info("ANALITIKA: Saljem Died:LevelNumber:" + std::to_string(level));
        engine::Analytics::CustomEvent("Died", {{"LevelNumber", engine::Value(level)}});
    }
    co_await engine::WaitSeconds(kTransitionTime);

    RespawnPoint* checkpoint = targets.latestCheckpoint();
    if (checkpoint && checkpoint->HasSavePosition()) {
        checkpoint->LoadPosition(); // respawns the character through ResetPlayer
        targets.hud().HideTransitionScreen(kTransitionTime);
        SetInputEnabled(true);
        UnFreezeCamera();
    } else if (BrimbleSceneManager* scenes = BrimbleSceneManager::inst()) {
        scenes->ReloadLevel();
    }
}

void PlayerCharacter::DieImmediately() {
    if (dead) return;
    if (!shieldUp || !savedPosition) {
        StartSequence(DieForReal());
        return;
    }
    // the shield's rescue: back on the last safe ground, and the shield ends on its next frame
    transform().SetPosition({savedPosition->x, savedPosition->y, transform().position().z});
    if (rBody) rBody->SetVelocity({0, 0});
    shieldStartTime = world().clock().time - shieldTime;
    UnFreezeCamera(); // the water froze it
    StartSequence(DisableControlsFor(kRescueLockSeconds));
}

engine::Sequence PlayerCharacter::DisableControlsFor(float sec) {
    SetInputEnabled(false);
    co_await engine::WaitSeconds(sec);
    SetInputEnabled(true);
    co_await engine::NextFrame();
}

void PlayerCharacter::ShieldsUp() {
    if (!shieldUp) StartSequence(ShieldStuff());
}

engine::Sequence PlayerCharacter::ShieldStuff() {
    shieldUp = true;
    iddqd = true;
    ShowShield(true);
    savedPosition.reset();
    if (playerSounds) PlaySound(playerSounds->shieldsUpSound, 1);
    shieldStartTime = world().clock().time;
    HealthTargets::Of(world()).hud().DoTimer(shieldTime, false);
    bool blinked = false;
    for (;;) {
        float now = world().clock().time;
        if (now - shieldStartTime > shieldTime) break;
        if (!blinked && now - shieldStartTime >= shieldTime - kShieldBlinkSeconds) {
            if (auto* a = shieldSprite ? shieldSprite->GetComponent<engine::Animator>() : nullptr)
                a->SetTrigger("Blink");
            blinked = true;
        }
        // the next ground check that finds dry ground records it (OnGround)
        if (now - lastSave > saveFrequency) needToSavePosition = true;
        co_await engine::NextFrame();
    }
    ShowShield(false);
    iddqd = false;
    savedPosition.reset();
    shieldUp = false;
    if (playerSounds) PlaySound(playerSounds->shieldsDownSound, 1);
    co_await engine::NextFrame();
}

void PlayerCharacter::UnDie() {
    lives_ = maxLives;
    dead = false;
    SetImageBool("Dead", false);
    if (engine::Animator* a = globalAnimator.get()) a->SetBool("Blinking", false);
    HealthTargets::Of(world()).inventory().ResetInventory();
}

void PlayerCharacter::ResetPlayer(std::optional<engine::Vec3> resetPosition, bool setFat) {
    engine::Vec3 to = transform().position();
    if (resetPosition) {
        to = *resetPosition;
    } else {
        for (const char* name : kStartMarkerNames)
            if (engine::Object* marker = world().Find(name)) {
                to = marker->transform().position();
                break;
            }
    }
    transform().SetPosition(to);
    if (rBody) rBody->SetVelocity({0, 0});
    SetFat(setFat);
    shouldDie.clear();
    shouldNOTDie.clear();
    UnDie();
}

void PlayerCharacter::ChangeSkin(const std::string& skinName) {
    std::string error;
    engine::Object* skin = world().GetService<engine::Resources>().LoadTemplate(skinName, error);
    auto* source = skin ? skin->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (!source || source->overrideController.empty()) {
        engine::Log::Info("PlayerCharacter: skin \"" + skinName + "\" has no override controller (" +
                          (error.empty() ? "its template names none" : error) + "); the look stays");
        return;
    }
    if (engine::Animator* a = anim.get()) a->SetOverrideController(source->overrideController);
    skin_ = skinName;
}

void PlayerCharacter::ChangeSkinRed() {
    ChangeSkin("CharacterOverrideAnimatorRed");
}
void PlayerCharacter::ChangeSkinWhite() {
    ChangeSkin("CharacterOverrideAnimatorWhite");
}
void PlayerCharacter::ChangeSkinBlack() {
    ChangeSkin("CharacterOverrideAnimatorBlack");
}

// The look only: the stored skin choice is the skin panel's. A developer's keys (Space also jumps).
void PlayerCharacter::ReadSkinKeys() {
    if (!GlobalSettings::debugTools || !input_) return;
    if (input_->GetKeyDown(engine::Key::Space)) ChangeSkinRed();
    if (input_->GetKeyDown(engine::Key::LeftAlt)) ChangeSkinWhite();
    if (input_->GetKeyDown(engine::Key::LeftControl)) ChangeSkinBlack();
}

void PlayerCharacter::SetInputEnabled(bool on) {
    auto* input = GetComponent<PlayerInput>();
    if (!input) return;
    if (on)
        input->EnableInput();
    else
        input->DisableInput();
}

void PlayerCharacter::UnFreezeCamera() {
    engine::Object* cam = world().FindWithTag("MainCamera");
    if (auto* follow = cam ? cam->GetComponent<FollowTarget>() : nullptr) {
        follow->UnFreezeX();
        follow->UnFreezeY();
    }
}

void PlayerCharacter::ShowShield(bool on) {
    if (engine::Object* s = shieldSprite.get()) s->SetActive(on);
}

void PlayerCharacter::SetImageBool(const char* name, bool value) {
    if (engine::Animator* a = anim.get()) a->SetBool(name, value);
}

// Set-up of the health half before the first frame.
void PlayerCharacter::StartHealth() {
    shouldDie.reserve(2);
    shouldNOTDie.reserve(2);
    input_ = &world().GetService<engine::InputSystem>();
    if (engine::Object* b = transform().Find("TextBaloonHolder/TextBaloon")) textBaloon.Reset(b);
    globalAnimator.Reset(gameObject().GetComponent<engine::Animator>());
    lives_ = maxLives;
    DamageFlash(); // made now, so the first hit does not wait for it
    if (SkinPanelCalls* panel = HealthTargets::Of(world()).skinPanel()) panel->StartNewLevel();
}

} // namespace game
