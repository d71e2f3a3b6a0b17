/*
 * Steps through the skins, showing picture and lock, and dresses the player in an unlocked one.
 * Starting, a new level and the next and previous buttons all lead to UpdateSkin, which stores the
 * selection and calls PutOn only for an unlocked skin. RefreshSkins looks at the displayed skin
 * again after its ownership may have changed.
 */
#include "game/economy/SkinPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/player/PlayerCharacter.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(SkinPanel);

void SkinPanel::Describe(engine::Fields<SkinPanel>& f) {
    f.Public("skinImage", &SkinPanel::skinImage)
        .Public("showingSkin", &SkinPanel::showingSkin)
        .Public("skinSprites", &SkinPanel::skinSprites)
        .Public("locked", &SkinPanel::locked)
        .Method("ShowPrevSkin", &SkinPanel::ShowPrevSkin)
        .Method("ShowNextSkin", &SkinPanel::ShowNextSkin)
        .Method("RefreshSkins", &SkinPanel::RefreshSkins)
        .Method("StartNewLevel", &SkinPanel::StartNewLevel);
}

void SkinPanel::Awake() {
    HealthTargets::Of(world()).Register(*this);
}

void SkinPanel::Start() {
    UpdateSkin(EnumSkins(Data::GetSelectedSkin()));
}

void SkinPanel::StartNewLevel() {
    // Returns to the stored selection, so a locked skin left on display is replaced.
    UpdateSkin(EnumSkins(Data::GetSelectedSkin()));
}

void SkinPanel::UpdateSkin(EnumSkins newSkin) {
    showingSkin = newSkin;
    size_t index = size_t(newSkin);
    if (engine::Image* image = skinImage.get()) {
        if (index < skinSprites.size())
            image->sprite = skinSprites[index];
        else
            engine::Log::Info("SkinPanel \"" + gameObject().path() + "\": no picture for skin " +
                              SkinName(newSkin) + " in skinSprites");
    }
    engine::Object* lock = locked.get();
    if (!Data::GetSkinUnlocked(int(newSkin))) {
        if (lock) lock->SetActive(true);
        // Leaves before the store and the player are touched: browsing past a locked skin keeps
        // the last unlocked one selected and worn.
        return;
    }
    Data::SetSelectedSkin(int(newSkin));
    if (lock) lock->SetActive(false);
    PutOn(newSkin);
}

void SkinPanel::PutOn(EnumSkins skin) {
    engine::Object* player = world().FindWithTag("Player");
    PlayerCharacter* pc = player ? player->GetComponent<PlayerCharacter>() : nullptr;
    // Without a player the selection is already stored, so a later UpdateSkin can still put it on.
    if (!pc) return;
    switch (skin) {
    case EnumSkins::WHITE:
        pc->ChangeSkinWhite();
        break;
    case EnumSkins::RED:
        pc->ChangeSkinRed();
        break;
    case EnumSkins::BLACK:
        pc->ChangeSkinBlack();
        break;
    }
}

void SkinPanel::RefreshSkins() {
    if (Data::GetSkinUnlocked(int(showingSkin)))
        UpdateSkin(showingSkin);
    else if (engine::Object* lock = locked.get())
        lock->SetActive(true);
}

void SkinPanel::ShowNextSkin() {
    UpdateSkin(EnumSkins((int(showingSkin) + 1) % kSkinCount));
}

void SkinPanel::ShowPrevSkin() {
    // Adding kSkinCount first keeps the left side of % from going negative: with a count of 3,
    // going back from 0 gives (0 + 3 - 1) % 3 = 2, while -1 % 3 is -1 in C++.
    UpdateSkin(EnumSkins((int(showingSkin) + kSkinCount - 1) % kSkinCount));
}

bool SkinPanel::lockShown() const {
    const engine::Object* lock = locked.get();
    return lock && lock->activeSelf();
}

} // namespace game
