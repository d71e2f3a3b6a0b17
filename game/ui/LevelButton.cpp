/*
 * Shows the saved state of one level on a button and starts that level when pressed. Init must run
 * first, as it sets the number that loadLevel uses; the look of the lock is left to the lock_look
 * helpers.
 */
#include "game/ui/LevelButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/save/Data.h"
#include "game/ui/LockLook.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(LevelButton);

void LevelButton::Describe(engine::Fields<LevelButton>& f) {
    f.Public("unlockedPanel", &LevelButton::unlockedPanel)
        .Public("locked", &LevelButton::locked)
        .Public("star1", &LevelButton::star1)
        .Public("star2", &LevelButton::star2)
        .Public("star3", &LevelButton::star3)
        .Public("text", &LevelButton::text)
        .Public("levelNum", &LevelButton::levelNum)
        .Method("Init", &LevelButton::Init)
        .Method("loadLevel", &LevelButton::loadLevel);
}

bool LevelButton::interactable() const {
    return lock_look::Pressable(gameObject());
}

void LevelButton::SetOpen(bool open) {
    lock_look::Set(gameObject(), unlockedPanel.get(), locked.get(), open);
}

void LevelButton::Init(int _levelNum) {
    if (!Data::IsLevelInBuild(_levelNum)) {
        SetOpen(false);
        // levelNum is untouched here, so a button never given a level keeps -1 and loadLevel
        // ignores it.
        return;
    }
    levelNum = _levelNum;
    if (engine::Text* label = text.get()) label->text = std::to_string(levelNum);
    const engine::Ref<engine::Object>* stars[] = {&star1, &star2, &star3};
    // All stars go off before the lock is checked, so a button reused for a locked level does not
    // keep the stars of the level before.
    for (auto* star : stars)
        if (engine::Object* o = star->get()) o->SetActive(false);
    const bool open = Data::GetLevelUnlocked(levelNum);
    SetOpen(open);
    if (!open) return;
    // Star s is read from flag LEVEL_FIRST_STAR + s, so the three star flags must have consecutive
    // values.
    for (int s = 0; s < 3; ++s)
        if (engine::Object* o = stars[s]->get())
            o->SetActive(Data::GetLevelStar(levelNum, Data::LEVEL_FIRST_STAR + s));
}

void LevelButton::loadLevel() {
    if (levelNum == -1) return;
    if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->LoadLevel(levelNum);
}

} // namespace game
