#pragma once
// UILivesManager: the HUD's three hearts. Each frame it follows the lives of the player character
// (found by the tag "Player" when first needed): with n lives the first n hearts are full and the
// others empty. A count below 0 or above the character's maxLives leaves the hearts as they were,
// and so does one above three (there are only three hearts). Without a character nothing changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class PlayerCharacter;

class UILivesManager : public engine::Behaviour {
public:
    engine::Ref<engine::Object> emptyH1, emptyH2, emptyH3;
    engine::Ref<engine::Object> fullH1, fullH2, fullH3;
    engine::Ref<PlayerCharacter> player;

    // `inNum` is not used: the hearts follow the character's lives.
    void SetLives(int inNum);
    // The character tagged "Player", or null.
    PlayerCharacter* FindPlayer();

    void Update() override;
    static void Describe(engine::Fields<UILivesManager>& f);

private:
    int shownLives_ = -1;
};

} // namespace game
