/*
 * Runs the results screen as one sequence, DoAnimation, which awaits a smaller sequence for each
 * counter, star and group of hearts and records how far it has come in phase_. Call
 * SetCoinsAndStars before Show, because the animation reads the stored result as it goes. phase_
 * also steers the work done per frame: LateUpdate carries scales into the layout unless it is
 * Hidden, and Update takes a jump press only at Done. Numbers reach the labels through ShowNumber,
 * and the gold total gathers in coins, first the carried items, then each new star.
 */
#include "game/ui/EndGameCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/Singleton.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/SpecialItemPurchaser.h"
#include "game/player/PlayerCharacter.h"
#include "game/progress/ScoreKeeping.h"
#include "game/save/Data.h"
#include "game/ui/DialogManager.h"

#include <charconv>

namespace game {

BRIMBLE_COMPONENT(EndGameCanvas);

namespace {

constexpr float kPanelPunchSeconds = 0.3f;
// Equal on x and y because PanelScaling reads only the x scale; an uneven punch would show as an
// even one.
constexpr engine::Vec3 kPanelPunch{0.02f, 0.02f, 0};
constexpr float kTickSpacing = 0.07f; // the count's ticks never blur into a buzz
constexpr const char* kNextLockedKey = "ResultsNextLocked";
// Shown when the text database gives nothing for kNextLockedKey.
constexpr const char* kNextLockedText =
    "You have to collect at least 11 stars on this recipe to unlock the next one.";

// Keeps z at 1 and skips an empty reference, so a screen may lack some of its pictures.
void SetScale(const engine::Ref<engine::Object>& o, float s) {
    if (engine::Object* p = o.get()) p->transform().SetLocalScale({s, s, 1});
}

} // namespace

// The switch has no default, so a compiler can warn when a new phase is left out; the last return
// covers a value outside the enum.
std::string_view EndGameCanvas::PhaseName(Phase p) {
    switch (p) {
    case Phase::Hidden:
        return "hidden";
    case Phase::Opening:
        return "opening";
    case Phase::Carrots:
        return "carrots";
    case Phase::FirstStar:
        return "firstStar";
    case Phase::Hearts:
        return "hearts";
    case Phase::SecondStar:
        return "secondStar";
    case Phase::Ingredients:
        return "ingredients";
    case Phase::ThirdStar:
        return "thirdStar";
    case Phase::Done:
        return "done";
    }
    return "hidden";
}

void EndGameCanvas::Describe(engine::Fields<EndGameCanvas>& f) {
    f.Public("panel", &EndGameCanvas::panel)
        .Public("shade", &EndGameCanvas::shade)
        .Public("carrotScore", &EndGameCanvas::carrotScore)
        .Public("ingredientScore", &EndGameCanvas::ingredientScore)
        .Public("star1", &EndGameCanvas::star1)
        .Public("star2", &EndGameCanvas::star2)
        .Public("star3", &EndGameCanvas::star3)
        .Public("coinReward", &EndGameCanvas::coinReward)
        .Public("nextLevelButton", &EndGameCanvas::nextLevelButton)
        .Public("nextLevelImage", &EndGameCanvas::nextLevelImage)
        .Public("nextLevelLock", &EndGameCanvas::nextLevelLock)
        .Public("heart1full", &EndGameCanvas::heart1full)
        .Public("heart2full", &EndGameCanvas::heart2full)
        .Public("heart3full", &EndGameCanvas::heart3full)
        .Public("keyedTexts", &EndGameCanvas::keyedTexts)
        .Public("countSound", &EndGameCanvas::countSound)
        .Public("starSound", &EndGameCanvas::starSound)
        .Public("heartSound", &EndGameCanvas::heartSound)
        .Public("coinsAndStars", &EndGameCanvas::coinsAndStars)
        .Public("nextLevelUnlock", &EndGameCanvas::nextLevelUnlock)
        .Public("animDuration", &EndGameCanvas::animDuration)
        .Public("starAnimTime", &EndGameCanvas::starAnimTime)
        .Public("panelOpenTime", &EndGameCanvas::panelOpenTime)
        .Public("coins", &EndGameCanvas::coins)
        .Method("Hide", &EndGameCanvas::Hide)
        .Method("Show", &EndGameCanvas::Show)
        .Method("SetNextLevel", &EndGameCanvas::SetNextLevel)
        .Method("LoadNextLevel", &EndGameCanvas::LoadNextLevel)
        .Method("LoadMenu", &EndGameCanvas::LoadMenu)
        .Method("ReLoadLevel", &EndGameCanvas::ReLoadLevel);
}

void EndGameCanvas::Awake() {
    // The label's own text is the lookup key and is overwritten by the result, so the key is gone
    // afterwards.
    for (const engine::Ref<engine::Text>& ref : keyedTexts)
        if (engine::Text* label = ref.get()) label->text = Data::TextOrKey(label->text, &label->gameObject());
    // Captured before the first Apply: taken later, the recorded sizes could already be scaled
    // ones. Without a panel nothing is captured and Apply does nothing.
    if (engine::Object* p = panel.get()) scaling_.Capture(*p);
    input_ = &world().GetService<engine::InputSystem>();
}

void EndGameCanvas::Update() {
    // not behind the pause screen (time stopped) or an open dialog: those keys are theirs
    if (phase_ != Phase::Done || !input_ || engine::Time::timeScale() == 0) return;
    if (DialogManager* dialogs = Singleton<DialogManager>::Current(); dialogs && dialogs->open()) return;
    // Goes through the same handler as the button, so a press with the next level locked explains
    // the lock instead of loading.
    if (input_->GetKeyDown(engine::Key::Space) || input_->GetKeyDown(engine::Key::Return) ||
        input_->GetButtonDown("Fire1"))
        LoadNextLevel();
}

void EndGameCanvas::LateUpdate() {
    // Opening has to count as visible here, since the panel grows from nothing during that phase.
    if (phase_ != Phase::Hidden) scaling_.Apply();
}

void EndGameCanvas::Hide() {
    for (const engine::Ref<engine::Object>* o : {&panel, &shade})
        if (engine::Object* p = o->get()) p->SetActive(false);
    phase_ = Phase::Hidden;
}

void EndGameCanvas::Show() {
    StartSequence(DoAnimation());
}

// Stars stored earlier stand at full size from the start; the others stay inactive until Pop
// switches them on. A star that is neither stored nor won therefore never appears.
void EndGameCanvas::SetCoinsAndStars(const CoinsAndStars& result) {
    coinsAndStars = result;
    const std::pair<const engine::Ref<engine::Object>*, bool> stars[] = {{&star1, result.firstStarBefore},
                                                                         {&star2, result.secondStarBefore},
                                                                         {&star3, result.thirdStarBefore}};
    for (auto [star, before] : stars) {
        engine::Object* o = star->get();
        if (!o) continue;
        o->SetActive(before);
        if (before) SetScale(*star, 1);
    }
}

// The picture and the lock are exclusive. The button state set here is temporary: DoAnimation
// disables the button while counting and enables it at the end whatever the lock says, and
// LoadNextLevel then checks nextLevelUnlock.
void EndGameCanvas::SetNextLevel(bool available) {
    nextLevelUnlock = available;
    if (engine::Button* b = nextLevelButton.get()) b->interactable = available;
    if (engine::Object* o = nextLevelImage.get()) o->SetActive(available);
    if (engine::Object* o = nextLevelLock.get()) o->SetActive(!available);
}

void EndGameCanvas::ShowNumber(engine::Text* text, int value) {
    if (!text) return;
    // Twelve characters hold any 32-bit int, sign included (-2147483648 takes 11), so the
    // conversion cannot run out of room and ec needs no check.
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    std::string_view shown(digits, size_t(end - digits));
    // An unchanged number neither rewrites the label nor ticks, so a count that stands still for
    // some frames is silent.
    if (text->text == shown) return;
    text->text.assign(shown); // within the string's own storage: no allocation
    float now = engine::Time::time();
    // With changes at 1.00, 1.03 and 1.08 seconds, the first and last tick and the middle one is
    // silent. The second test lets ticks resume if the clock has gone back below lastTick_;
    // otherwise they would stay silent until it caught up.
    if (now - lastTick_ >= kTickSpacing || now < lastTick_) {
        lastTick_ = now;
        Play(countSound);
    }
}

void EndGameCanvas::Play(const engine::AudioClipAsset& sound) {
    // the screen is not in the world: no distance from the camera to test
    if (SoundManager* sounds = SoundManager::inst()) sounds->_Play(sound);
}

// Each co_await on a sub-sequence holds the next phase back until that part is over. Sequences
// started with StartSequence, and the punch, run alongside instead.
engine::Sequence EndGameCanvas::DoAnimation() {
    phase_ = Phase::Opening;
    int carrotCount = 0, ingredientCount = 0;
    // Without a ScoreKeeping both counts stay 0 and the screen still runs through all its phases.
    if (ScoreKeeping* score = world().FindObjectOfType<ScoreKeeping>()) {
        carrotCount = score->carrotCount();
        ingredientCount = score->secretIngredientCount();
    }
    ShowNumber(carrotScore.get(), 0);
    ShowNumber(ingredientScore.get(), 0);
    // The items are in the total before any star is counted. Two muffins at 10 gold, for example,
    // make coins 20, and a first star worth 35 then counts from 20 to 55.
    coins += LevelItemsWorth(PlayerInventory::Instance(), SpecialItemPurchaser::Instance());
    ShowNumber(coinReward.get(), coins);
    // Scaled to nothing rather than switched off: CountHearts only scales hearts up and never
    // activates them.
    for (const engine::Ref<engine::Object>* heart : {&heart1full, &heart2full, &heart3full})
        SetScale(*heart, 0);
    // Blocks clicks during the count-up; the keys are held back separately by the phase test in
    // Update.
    if (engine::Button* b = nextLevelButton.get()) b->interactable = false;
    co_await engine::NextFrame();

    if (engine::Object* s = shade.get()) s->SetActive(true);
    if (engine::Object* p = panel.get()) {
        // Shrunk before it is activated, so the panel cannot appear at full size ahead of its pop.
        SetScale(panel, 0);
        p->SetActive(true);
        co_await engine::Tweens::Scale(*p, {1, 1, 1}, panelOpenTime);
        // Not awaited: the carrots start counting while the panel still wobbles.
        engine::Tweens::PunchScale(*p, kPanelPunch, kPanelPunchSeconds, 10, 1);
    }
    phase_ = Phase::Carrots;
    co_await CountToFrom0(carrotCount, carrotScore, animDuration);
    phase_ = Phase::FirstStar;
    co_await PopStar(coinsAndStars.firstStar, coinsAndStars.firstCoins, coinsAndStars.firstStarBefore, star1);
    phase_ = Phase::Hearts;
    co_await CountHearts();
    phase_ = Phase::SecondStar;
    co_await PopStar(coinsAndStars.secondStar, coinsAndStars.secondCoins, coinsAndStars.secondStarBefore,
                     star2);
    phase_ = Phase::Ingredients;
    co_await CountToFrom0(ingredientCount, ingredientScore, animDuration);
    phase_ = Phase::ThirdStar;
    co_await PopStar(coinsAndStars.thirdStar, coinsAndStars.thirdCoins, coinsAndStars.thirdStarBefore, star3);
    // the button stays pressable with the next level locked: its handler says why
    if (engine::Button* b = nextLevelButton.get()) b->interactable = true;
    phase_ = Phase::Done;
    co_await engine::NextFrame();
}

// A star not won takes no time at all. One won again has 0 gold from DecideCoinsAndStars, so
// CountCoins ends at once and the star, already showing, is left alone.
engine::Sequence EndGameCanvas::PopStar(bool won, int gold, bool before, engine::Ref<engine::Object> star) {
    if (!won) co_return;
    // Started, not awaited, so that the gold climbs while the star grows.
    StartSequence(CountCoins(gold));
    if (!before) co_await Pop(star, starSound);
}

// The reference is taken by value and lives in the sequence, but the sound is not copied: pass one
// that outlives the pop, such as a member.
engine::Sequence EndGameCanvas::Pop(engine::Ref<engine::Object> picture,
                                    const engine::AudioClipAsset& sound) {
    engine::Object* o = picture.get();
    if (!o) co_return;
    SetScale(picture, 0);
    o->SetActive(true);
    Play(sound);
    co_await engine::Tweens::Scale(*o, {1, 1, 1}, starAnimTime);
}

// Progress comes from elapsed time, not from frames: a target of 30 over 0.9 seconds shows 15 at
// 0.45, at whatever frame rate. A target of 0 still takes the full time, which keeps the rhythm
// fixed. With an animDuration of 0 the loop is skipped, so nothing divides by zero.
engine::Sequence EndGameCanvas::CountToFrom0(int target, engine::Ref<engine::Text> text, float /*duration*/) {
    float start = engine::Time::time();
    for (float t = 0; t < animDuration; t = engine::Time::time() - start) {
        ShowNumber(text.get(), int(float(target) * t / animDuration));
        co_await engine::NextFrame();
    }
    // The loop ends before t reaches the full duration, so the exact target has to be written
    // here.
    ShowNumber(text.get(), target);
}

engine::Sequence EndGameCanvas::CountHearts() {
    engine::Object* player = world().FindWithTag("Player");
    PlayerCharacter* character = player ? player->GetComponent<PlayerCharacter>() : nullptr;
    int lives = character ? character->lives() : 0;
    const engine::Ref<engine::Object>* hearts[] = {&heart1full, &heart2full, &heart3full};
    // Hearts pop one after another. With 2 lives, k = 1 and k = 2 pass (2 > 0, 2 > 1) and k = 3
    // stops the loop; more than 3 lives still fill three hearts, and no character fills none.
    for (int k = 1; k <= 3 && lives > k - 1; ++k) {
        if (engine::Object* heart = hearts[k - 1]->get()) {
            Play(heartSound);
            co_await engine::Tweens::Scale(*heart, {1, 1, 1}, starAnimTime);
        }
    }
}

engine::Sequence EndGameCanvas::CountCoins(int target) {
    if (target == 0) co_return;
    // coins keeps the old total until the count ends, so every frame adds to the same base. From
    // 20 with a target of 35, halfway through shows 20 + 17 = 37, the fraction cut off, and the
    // end sets 55.
    int from = coins;
    // counts over the star's pop, so the total lands as the star does
    float start = engine::Time::time();
    for (float t = 0; t < starAnimTime; t = engine::Time::time() - start) {
        ShowNumber(coinReward.get(), from + int(float(target) * t / starAnimTime));
        co_await engine::NextFrame();
    }
    coins = from + target;
    ShowNumber(coinReward.get(), coins);
}

void EndGameCanvas::LoadNextLevel() {
    if (!nextLevelUnlock) {
        if (DialogManager* dialogs = DialogManager::inst())
            dialogs->ShowInfo(Data::GetTextFromDB(kNextLockedKey, &gameObject()).value_or(kNextLockedText));
        return;
    }
    int level = coinsAndStars.lvlIndex;
    BrimbleSceneManager* scenes = BrimbleSceneManager::inst();
    if (!scenes) return;
    // Level 7 goes straight on to the next one. Level 10 closes a recipe (10 % 5 is 0) and goes on
    // only if that recipe has been shared; otherwise the player is sent to the menu.
    bool fifthOfRecipe = level % 5 == 0;
    if (!fifthOfRecipe || Data::GetShareStatus(Data::RecipeIndexFromLevel(level))) {
        scenes->LoadNextLevel();
        return;
    }
    // the main menu opens the recipe book on this recipe, with its medal and share offer
    Data::SetRecipeFlag(level);
    scenes->LoadMenu();
}

void EndGameCanvas::LoadMenu() {
    // Set before the load, so the flag is already in place when the menu scene starts.
    Data::SetMapFlag(true);
    if (BrimbleSceneManager* scenes = BrimbleSceneManager::inst()) scenes->LoadMenu();
}

void EndGameCanvas::ReLoadLevel() {
    if (BrimbleSceneManager* scenes = BrimbleSceneManager::inst()) scenes->ReloadLevel();
}

} // namespace game
