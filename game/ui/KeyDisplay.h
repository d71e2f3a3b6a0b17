#pragma once
// KeyDisplay: the HUD's row of carried keys. `keyIcons` holds one icon object per key type, from 0
// (the template: a gold key for the even types and a silver one for the odd, each with the gem of
// its pair, packed left to right by its layout group); each frame the icon of every type the
// character holds is shown and the others are hidden. The character's PlayerInventory is found by the tag
// "Player", looked for every frame until there is one; while there is none (between levels too) every icon is
// hidden.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class PlayerInventory;

class KeyDisplay : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> keyIcons; // one per key type, from 0

    void Start() override;
    void Update() override;

    static void Describe(engine::Fields<KeyDisplay>& f);

private:
    void Show(size_t type, bool shown);

    engine::Ref<PlayerInventory> inventory_;
};

} // namespace game
