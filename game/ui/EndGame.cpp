/*
 * Ends the level once the player has passed the finish, and removes whatever falls into the zone
 * below it. Entering the trigger sets ending and freezes the camera; Update then waits until the
 * player has run off and starts EndSequence, which saves the result, shows it and pays the coins
 * after a delay. Turning back to the left undoes the first step. Once finished is set, Update and
 * both trigger handlers do nothing more. Player, camera scripts and results screen are looked up
 * in Start, and each may be absent.
 */
#include "game/ui/EndGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/PurchaseManager.h"
#include "game/economy/SpecialItemPurchaser.h"
#include "game/player/CameraController.h"
#include "game/player/FollowTarget.h"
#include "game/player/Parallax.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerInput.h"
#include "game/progress/ScoreKeeping.h"
#include "game/save/Data.h"
#include "game/ui/EndGameCanvas.h"
#include "game/ui/GameUI.h"

#include <algorithm>
#include <string>

namespace game {

BRIMBLE_COMPONENT(EndGame);

namespace {

constexpr const char* kCanvasName = "EndGameCanvas";
constexpr float kLiftOutOfZone = 10;

// The root's tag is checked too, so a collider on an untagged child of the player counts as the
// player.
bool IsPlayer(const engine::Collider& c) {
    engine::Object& o = c.gameObject();
    return o.CompareTag("Player") || o.transform().root()->CompareTag("Player");
}

} // namespace

void EndGame::Describe(engine::Fields<EndGame>& f) {
    f.Public("ending", &EndGame::ending)
        .Public("finished", &EndGame::finished)
        .Public("sound", &EndGame::sound)
        .Public("player", &EndGame::player)
        .Public("parallax", &EndGame::parallax)
        .Public("canvas", &EndGame::canvas)
        .Public("scoreKeeping", &EndGame::scoreKeeping)
        .Public("origin", &EndGame::origin)
        .Public("size", &EndGame::size)
        .Public("hits", &EndGame::hits)
        .Public("runOffDistance", &EndGame::runOffDistance)
        .Public("payDelay", &EndGame::payDelay)
        .Private("coinsPaid", &EndGame::coinsPaid_)
        .Private("result", &EndGame::result_);
}

void EndGame::Start() {
    if (engine::Object* p = world().FindWithTag("Player")) {
        player.Reset(p->GetComponent<PlayerCharacter>());
        scoreKeeping.Reset(p->GetComponent<ScoreKeeping>());
        input_.Reset(p->GetComponent<PlayerInput>());
    }
    if (engine::Object* p = world().FindWithTag("Parallax")) parallax.Reset(p->GetComponent<Parallax>());
    // A Parallax on an object without the tag is still found by its type.
    if (!parallax) parallax.Reset(world().FindObjectOfType<Parallax>());
    if (engine::Object* cam = world().FindWithTag("MainCamera")) {
        follow_.Reset(cam->GetComponent<FollowTarget>());
        simpleFollow_.Reset(cam->GetComponent<CameraController>());
    }
    // A screen already in the scene is preferred; the template is instantiated only when there is
    // none. Either way it is hidden until the end.
    engine::Object* screen = world().Find(kCanvasName);
    if (!screen)
        if (engine::Object* prototype = engine::Resources::Load(kCanvasName))
            screen = &engine::Instantiate(*prototype);
    canvas.Reset(screen ? screen->GetComponent<EndGameCanvas>() : nullptr);
    if (EndGameCanvas* c = canvas.get()) {
        c->Hide();
    } else {
        engine::Log::Error("EndGame \"" + gameObject().path() +
                               "\": no results screen (object or template \"EndGameCanvas\" with an "
                               "EndGameCanvas); the level still ends and is saved",
                           &gameObject());
    }
}

void EndGame::Update() {
    if (finished) return;
    CheckOutOfLevelZone();
    // EndSequence sets finished before its first wait, which keeps later updates from starting it
    // again.
    if (ending && RanOff()) StartSequence(EndSequence());
}

void EndGame::CheckOutOfLevelZone() {
    // Both origin and size are corners of the zone, in either order: origin (10, -5) and size
    // (-20, -8) give lo (-20, -8) and hi (10, -5).
    engine::Vec2 lo{std::min(origin.x, size.x), std::min(origin.y, size.y)};
    engine::Vec2 hi{std::max(origin.x, size.x), std::max(origin.y, size.y)};
    hits = world().GetService<engine::PhysicsWorld>().OverlapArea(lo, hi, engine::Layers::kAll, hitArray_);
    for (int i = 0; i < hits; ++i) {
        engine::Collider* c = hitArray_[size_t(i)];
        if (!c) continue;
        if (IsPlayer(*c)) {
            if (PlayerCharacter* pc = player.get()) pc->DieImmediately();
            // Skips the removal below, which would switch the player's object off.
            continue;
        }
        engine::Object& o = c->gameObject();
        engine::Vec3 p = o.transform().position();
        // An object at y -6 is moved to y 4 before it is switched off, and its z becomes 0.
        o.transform().SetPosition({p.x, p.y + kLiftOutOfZone, 0});
        o.SetActive(false);
    }
}

// Either test is enough. With the finish at x 100 and runOffDistance 5, the player has run off
// beyond x 105, or sooner on passing the right edge of the screen. The edge test relies on the
// camera having been frozen on entry; a following camera would keep the player in view. Without a
// player the answer is false and the level does not end.
bool EndGame::RanOff() const {
    const PlayerCharacter* pc = player.get();
    if (!pc) return false;
    engine::Vec3 p = pc->transform().position();
    if (p.x > transform().position().x + runOffDistance) return true;
    const engine::Camera* cam = engine::Camera::main();
    return cam && cam->WorldToScreenPoint(p).x > float(engine::Screen::width());
}

void EndGame::OnTriggerEnter(engine::Collider& other) {
    if (ending || finished || !IsPlayer(other)) return;
    ending = true;
    FreezeCamera(true);
    if (Parallax* p = parallax.get()) p->DisableParallax();
}

void EndGame::OnTriggerExit(engine::Collider& other) {
    if (finished || !IsPlayer(other)) return;
    // out on the right the character runs on to the end sequence; only a way back returns the camera
    const PlayerCharacter* pc = player.get();
    if (pc && pc->transform().position().x >= transform().position().x) return;
    FreezeCamera(false);
    // Stops Update from starting the end sequence and lets the next entry freeze the camera again.
    ending = false;
    if (Parallax* p = parallax.get()) p->EnableParallax();
}

// The camera may carry either follow script, so both are switched when present.
void EndGame::FreezeCamera(bool frozen) {
    if (FollowTarget* f = follow_.get()) frozen ? f->FreezeX() : f->UnFreezeX();
    if (CameraController* c = simpleFollow_.get()) frozen ? c->FreezeX() : c->UnFreezeX();
}

void EndGame::SetBlur(bool on) {
    engine::Object* cam = world().FindWithTag("MainCamera");
    if (!cam) return;
    auto* blur = cam->GetComponent<engine::BlurEffect>();
    // The effect is added only when switching on; switching off a camera that has none changes
    // nothing.
    if (!blur && on) blur = &cam->AddComponent<engine::BlurEffect>();
    if (blur) blur->SetEnabled(on);
}

CoinsAndStars EndGame::GetCoinsAndStarsWon(int lvlIndex) const {
    const ScoreKeeping* score = scoreKeeping.get();
    const PlayerCharacter* pc = player.get();
    bool allCarrots = score && score->carrotCount() >= score->maxCarrots;
    // More than 2 means at least three ingredients. A missing score or player counts as the goal
    // not being reached.
    bool allIngredients = score && score->secretIngredientCount() > 2;
    return DecideCoinsAndStars(lvlIndex, allCarrots, pc && pc->HasFullLives(), allIngredients);
}

engine::Sequence EndGame::EndSequence() {
    BrimbleSceneManager* scenes = BrimbleSceneManager::inst();
    // Without a scene manager the level is -1.
    int level = scenes ? scenes->GetCurrentLevelNumber() : -1;
    bool inBuild = Data::IsLevelInBuild(level);
    ScoreKeeping* score = scoreKeeping.get();
    if (score && inBuild) {
        score->SaveSecretIngredientsCollected();
        score->SaveCarrotsCollected();
    }
    // heard wherever the camera stands: a placeholder level's camera does not follow
    if (SoundManager* sounds = SoundManager::inst()) sounds->_Play(sound, 1);
    // From here the zone check is off as well, so the player cannot die in it while the results
    // are shown.
    finished = true;
    if (GameUI* hud = GameUI::inst()) hud->_HideGameUI();
    SetBlur(true);
    if (PlayerInput* in = input_.get()) {
        in->EndSequence(true);
        in->DisableInput();
    }
    // Worked out once and kept, so the screen, the saved stars and the coins paid later all come
    // from the same result.
    result_ = GetCoinsAndStarsWon(level);
    EndGameCanvas* screen = canvas.get();
    if (screen) screen->SetCoinsAndStars(result_);
    bool next = false;
    if (inBuild) {
        // Stars and the finished mark are stored before payDelay, so they do not depend on the
        // wait; the coins do.
        Data::SetLevelStarBatch(level, result_);
        next = Data::SetLevelFinished(level);
    } else { // not a fault: test rooms and picture scenes end like levels
        engine::Log::Info("EndGame \"" + gameObject().path() + "\": scene \"" +
                          engine::SceneManager::GetActiveSceneName() +
                          "\" is not a level of the build (number " + std::to_string(level) +
                          "); its result is shown but not saved");
    }
    if (screen) {
        // Outside the build SetLevelFinished is not called and next stays false.
        screen->SetNextLevel(next);
        screen->Show();
    }

    co_await engine::WaitSeconds(payDelay);
    // Star coins 30 and items worth 12 make 42, which takes a balance of 100 to 142. The balance
    // is read after the wait, so coins gained meanwhile are kept.
    coinsPaid_ =
        result_.starCoins() + LevelItemsWorth(PlayerInventory::Instance(), SpecialItemPurchaser::Instance());
    PurchaseManager::SetCurrentCoinValue(PurchaseManager::currentCoinValue() + coinsPaid_); // saved at once
    if (PlayerInput* in = input_.get()) in->EndSequence(false);
    // Runs in the editor send no event. Elsewhere it is sent for scenes outside the build too,
    // with whatever level number they gave.
    if (!engine::Application::isEditor()) {
        engine::Log::Info("ANALITIKA: Saljem EndLevel:LevelNumber:" + std::to_string(level));
        engine::Analytics::CustomEvent("EndLevel", {{"LevelNumber", engine::Value(level)}});
    }
    co_await engine::NextFrame();
}

} // namespace game
