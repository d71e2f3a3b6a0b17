/*
 * Polls the character's life count each frame and switches pairs of heart objects to match. Update
 * calls SetLives, which gets the character through FindPlayer and compares its count with
 * shownLives_, so the objects are touched only when the count changes.
 */
#include "game/ui/UILivesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/player/PlayerCharacter.h"

namespace game {

BRIMBLE_COMPONENT(UILivesManager);

namespace {
constexpr int kHearts = 3;

void Show(engine::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

void UILivesManager::Describe(engine::Fields<UILivesManager>& f) {
    f.Public("emptyH1", &UILivesManager::emptyH1)
        .Public("emptyH2", &UILivesManager::emptyH2)
        .Public("emptyH3", &UILivesManager::emptyH3)
        .Public("fullH1", &UILivesManager::fullH1)
        .Public("fullH2", &UILivesManager::fullH2)
        .Public("fullH3", &UILivesManager::fullH3)
        .Public("player", &UILivesManager::player);
}

PlayerCharacter* UILivesManager::FindPlayer() {
    // The character found is kept; whenever the reference reads null, the tag is searched again on
    // the next call.
    if (!player)
        if (engine::Object* o = world().FindWithTag("Player"))
            player.Reset(o->GetComponent<PlayerCharacter>());
    return player.get();
}

void UILivesManager::Update() {
    SetLives(0);
}

void UILivesManager::SetLives(int) {
    PlayerCharacter* pc = FindPlayer();
    if (!pc) return;
    int lives = pc->lives();
    // shownLives_ starts at -1, which no accepted count equals, so the first valid count is drawn.
    if (lives < 0 || lives > pc->maxLives || lives > kHearts || lives == shownLives_) return;
    shownLives_ = lives;
    engine::Object* empty[kHearts] = {emptyH1.get(), emptyH2.get(), emptyH3.get()};
    engine::Object* full[kHearts] = {fullH1.get(), fullH2.get(), fullH3.get()};
    for (int i = 0; i < kHearts; ++i) {
        // With 2 lives, i = 0 and 1 are full and i = 2 is empty.
        bool isFull = i < lives;
        Show(empty[i], !isFull);
        Show(full[i], isFull);
    }
}

} // namespace game
