#pragma once
// TeleportDoor: a teleport behind a door that switches open and close (Usable: both Use and UnUse
// flip it). Closed, it fires "Zatvori" and refuses use; open, it fires "Otvori" and takes the
// character through like any teleport. A door placed closed (`opened` false) closes when it starts.
//
// A trip's refusal window ends by making the teleport usable whatever the door shows, so a door
// closed by a switch during the 0.666 s after a trip takes the character through again once the
// window is over. A checkpoint brings back whether it was open.
#include "engine/core/Ref.h"
#include "game/mechanisms/Teleport.h"
#include "game/player/Usable.h"

namespace engine {
class Animator;
}

namespace game {

class TeleportDoor : public Teleport, public Usable {
public:
    engine::Ref<engine::Animator> animator;
    bool opened = true;

    bool Use(engine::Object& caller) override;
    bool UnUse(engine::Object& caller) override;
    void OpenDoor();
    void CloseDoor();
    void ChangeState();

    void Start() override;
    void SaveState() override { savedOpened_ = opened; }
    void LoadState() override;

    static void Describe(engine::Fields<TeleportDoor>& f);

private:
    bool savedOpened_ = true;
};

} // namespace game
