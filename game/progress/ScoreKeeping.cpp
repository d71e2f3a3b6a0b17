/*
 * Collects carrots and secret ingredients that touch the player's trigger and keeps their IDs in
 * two lists. Start fills the lists from the save data; after that a trigger contact passes the
 * guards in OnTriggerEnter, enters currentlyTweening and starts a sequence that adds the ID, waits
 * out the animation and then retires the object. The lists guard against collecting an ID twice,
 * and currentlyTweening guards against collecting an object whose animation still runs. Nothing is
 * written back to the save data until one of the two Save methods is called.
 */
#include "game/progress/ScoreKeeping.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Fades.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/progress/Carrot.h"
#include "game/progress/CarrotSound.h"
#include "game/progress/SecretIngredient.h"
#include "game/save/Data.h"

#include <algorithm>
#include <map>
#include <string>

namespace game {

BRIMBLE_COMPONENT(ScoreKeeping);

namespace {

int CurrentLevel() {
    return engine::SceneManager::GetActiveSceneBuildIndex();
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr int kTweeningCapacity = 16; // pick-ups animating at once before the list grows

} // namespace

void ScoreKeeping::Describe(engine::Fields<ScoreKeeping>& f) {
    f.Public("currentlyTweening", &ScoreKeeping::currentlyTweening)
        .Public("maxCarrots", &ScoreKeeping::maxCarrots)
        .Public("maxSecretIngredient", &ScoreKeeping::maxSecretIngredient)
        .Public("mainIngredients", &ScoreKeeping::mainIngredients)
        .Public("secretIngredients", &ScoreKeeping::secretIngredients)
        .Public("tweenTime", &ScoreKeeping::tweenTime)
        .Method("CalculateCollectedIngredients", &ScoreKeeping::CalculateCollectedIngredients)
        .Method("SaveCarrotsCollected", &ScoreKeeping::SaveCarrotsCollected)
        .Method("SaveSecretIngredientsCollected", &ScoreKeeping::SaveSecretIngredientsCollected)
        .Method("ResetEverything", &ScoreKeeping::ResetEverything)
        .Method("CheckCarrotIds", &ScoreKeeping::CheckCarrotIds);
}

void ScoreKeeping::Awake() {
    currentlyTweening.reserve(kTweeningCapacity);
}

// The count has to be set before CalculateCollectedIngredients, which uses maxCarrots as the bound
// of its search.
void ScoreKeeping::Start() {
    int level = CurrentLevel();
    std::vector<engine::Object*> carrots;
    world().FindObjectsWithTag("Carrot", carrots);
    maxCarrots = int(carrots.size());
    // a test room outside the build list has no record: nothing was collected, nothing is stored
    if (!Data::IsLevelInBuild(level)) return;
    Data::SetMaxCarots(level, maxCarrots);
    CalculateCollectedIngredients();
}

// Appends without clearing, so it expects both lists to be empty; a second call would enter the
// saved IDs again and raise the counts.
void ScoreKeeping::CalculateCollectedIngredients() {
    int level = CurrentLevel();
    for (int id = 0; id <= maxCarrots; ++id)
        if (Data::GetCarrotStatus(level, id)) mainIngredients.push_back(id);
    // position 0 of the status record is its lock and never reads as collected
    for (int id = 0; id <= maxSecretIngredient; ++id)
        if (Data::GetSecretIngredientStatus(level, id)) secretIngredients.push_back(id);
}

// Passes the whole list, IDs from earlier plays included. The level is read at the moment of the
// call, so this must run while the played level is still the active scene.
void ScoreKeeping::SaveCarrotsCollected() {
    Data::SetCarrotStatusBatch(CurrentLevel(), mainIngredients, true);
}

void ScoreKeeping::SaveSecretIngredientsCollected() {
    int level = CurrentLevel();
    for (int id : secretIngredients) Data::SetSecretIngredientStatus(level, id);
}

// Throws CarrotException with the first problem found and returns quietly when there is none. With
// a count of 3, max is 2: IDs 0, 1, 1 fail as a repeat and 0, 1, 3 as too big.
void ScoreKeeping::CheckCarrotIds() {
    int level = CurrentLevel();
    // a test room outside the build list has no stored count: the one counted at start stands in
    int max = (Data::IsLevelInBuild(level) ? Data::GetMaxCarrotsOnLevel(level) : maxCarrots) - 1;
    std::vector<Carrot*> carrots;
    world().FindObjectsOfType(carrots);
    std::map<int, const Carrot*> byId;
    std::string message;
    for (const Carrot* c : carrots) {
        const std::string& name = c->gameObject().name;
        // The repeat test comes first, but byId holds only IDs that passed all three tests, so two
        // carrots with ID -1 are reported as negative and not as a repeat.
        if (auto seen = byId.find(c->id); seen != byId.end())
            message = "Carrot:" + name + " has the same ID as this one:" + seen->second->gameObject().name;
        else if (c->id < 0)
            message = "Carrot:" + name + " has a <0 id:" + std::to_string(c->id);
        else if (c->id > max)
            message = "Carrot:" + name + " has too big id:" + std::to_string(c->id) +
                      " level:" + std::to_string(level) + " max is:" + std::to_string(max);
        else
            byId.emplace(c->id, c);
        if (!message.empty()) break;
    }
    // Distinct IDs within 0 to max leave a gap only when fewer Carrot components were found than
    // the count says, for example when a tagged object lacks the component.
    for (int id = 0; message.empty() && id <= max; ++id)
        if (!byId.contains(id))
            message = "Missing Carrot with id:" + std::to_string(id) + " level:" + std::to_string(level) +
                      " max is:" + std::to_string(max);
    if (message.empty()) return;
    engine::DebugBreak();
    throw CarrotException(message);
}

void ScoreKeeping::OnTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.gameObject();
    if (o.CompareTag("Carrot")) {
        const Carrot* carrot = o.GetComponent<Carrot>();
        // The ID test covers pick-ups already counted. The object test still holds if
        // SetMainIgredientsCollected replaces the list while the animation runs, when the ID may
        // no longer be in it.
        if (!carrot || Contains(mainIngredients, carrot->id) || Tweening(o)) return;
        currentlyTweening.emplace_back(o);
        StartSequence(CarrotPickupAnim(engine::Ref<engine::Object>(o)));
    } else if (o.CompareTag(SecretIngredient::ingredientTag)) {
        const SecretIngredient* ingredient = o.GetComponent<SecretIngredient>();
        if (!ingredient || Contains(secretIngredients, ingredient->ID) || Tweening(o)) return;
        currentlyTweening.emplace_back(o);
        // Played on top of the quiet CarrotSound that StartPickup plays if the object has one.
        SoundManager::Play(ingredient->sound, o, 1);
        StartSequence(SecretIPickupAnim(engine::Ref<engine::Object>(o)));
    }
}

bool ScoreKeeping::Tweening(const engine::Object& o) const {
    return std::any_of(currentlyTweening.begin(), currentlyTweening.end(),
                       [&](const engine::Ref<engine::Object>& r) { return r.get() == &o; });
}

// Also drops entries whose object is gone. A sequence that finds its object destroyed returns
// without coming here, so its entry stays until the next call or ResetEverything.
void ScoreKeeping::StopTweening(const engine::Object& o) {
    std::erase_if(currentlyTweening,
                  [&](const engine::Ref<engine::Object>& r) { return !r || r.get() == &o; });
}

engine::TweenHandle ScoreKeeping::StartPickup(engine::Object& pickup, int id, std::vector<int>& collected) {
    // `collected` is the caller's member list, so the ID is in it before any wait, even if the
    // object is destroyed during the animation.
    collected.push_back(id); // the counter shows it from now
    if (const CarrotSound* quiet = pickup.GetComponent<CarrotSound>())
        SoundManager::Play(quiet->clip, pickup, 0.1f);
    engine::SpriteRenderer* sprite = pickup.GetComponentInChildren<engine::SpriteRenderer>();
    // The empty handle is not active, which sends the caller to its timed wait of the same length.
    if (!sprite) return {};
    engine::Tweens::Scale(sprite->gameObject(), {3, 3, 1}, tweenTime);
    // The scaling runs for the same tweenTime, so waiting for the fade alone covers both.
    return engine::FadeSprite(*sprite, 0, tweenTime);
}

// The Ref is taken by value so that the sequence holds its own across the waits. OnTriggerEnter
// has already checked that the Carrot component exists, which the first line relies on.
engine::Sequence ScoreKeeping::CarrotPickupAnim(engine::Ref<engine::Object> carrot) {
    engine::TweenHandle fade = StartPickup(*carrot, carrot->GetComponent<Carrot>()->id, mainIngredients);
    if (fade.IsActive())
        co_await fade;
    else
        co_await engine::WaitSeconds(tweenTime);
    // The object may have been destroyed during the wait, so the Ref is tested again before use.
    if (!carrot) co_return;
    StopTweening(*carrot);
    // switched off, not removed: a checkpoint can bring it back
    carrot->SetActive(false);
    // The object was just switched off, so the search must include inactive ones. Scale and alpha
    // go back from 3 and 0 to 1; otherwise a carrot switched on again would be oversized and
    // invisible.
    if (auto* sprite = carrot->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        sprite->transform().SetLocalScale({1, 1, 1});
        sprite->color.a = 1;
    }
    co_await engine::NextFrame();
}

// Runs like CarrotPickupAnim up to the end, where the object is destroyed, so its sprite needs no
// reset.
engine::Sequence ScoreKeeping::SecretIPickupAnim(engine::Ref<engine::Object> ingredient) {
    engine::TweenHandle fade =
        StartPickup(*ingredient, ingredient->GetComponent<SecretIngredient>()->ID, secretIngredients);
    if (fade.IsActive())
        co_await fade;
    else
        co_await engine::WaitSeconds(tweenTime);
    if (!ingredient) co_return;
    StopTweening(*ingredient);
    world().Destroy(*ingredient);
    co_await engine::NextFrame();
}

} // namespace game
