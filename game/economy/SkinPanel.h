#pragma once
// SkinPanel: the skin chooser of the gold shop. The arrows browse the three skins, wrapping round;
// a skin not yet bought shows the lock and leaves the chosen skin as it was, an owned one becomes
// the chosen skin (saved) and is put on the character at once. Every level start puts the chosen
// skin on the character (it registers as the player's SkinPanelCalls).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/EnumSkins.h"
#include "game/player/HealthTargets.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
} // namespace engine

namespace game {

class SkinPanel : public engine::Behaviour, public SkinPanelCalls {
public:
    engine::Ref<engine::Image> skinImage;
    EnumSkins showingSkin = EnumSkins::WHITE; // the skin on display
    std::vector<std::string> skinSprites;     // one picture per skin, by EnumSkins value
    engine::Ref<engine::Object> locked;       // shown over a skin not yet bought

    void UpdateSkin(EnumSkins newSkin);
    // After a purchase: the skin on display, if now owned, is chosen and put on at once.
    void RefreshSkins();
    void StartNewLevel() override;
    void ShowPrevSkin();
    void ShowNextSkin();
    bool lockShown() const;

    void Awake() override;
    void Start() override;

    static void Describe(engine::Fields<SkinPanel>& f);

private:
    void PutOn(EnumSkins skin);
};

} // namespace game
