#pragma once
// Door: a door that switches open and close (Usable: both Use and UnUse flip it). The bool "Open"
// of every animation controller on the door and below it follows `opened`, and the door's own solid
// box is on exactly while it is closed.
//
// The sound plays on a change away from the state the door started in, never on a change back:
// `lastOpened` is taken once, when the door starts. A door becomes active before it starts, so a
// door placed open plays its sound once as the level loads. A checkpoint brings back `opened`
// (the door is snapshotted) and its pose and box with it, silently.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Fields.h"
#include "game/player/Usable.h"
#include "game/progress/SaveStateExt.h"

namespace game {

class Door : public SaveStateExt, public Usable {
public:
    bool opened = false;
    engine::AudioClipAsset sound;

    bool Use(engine::Object& caller) override;
    bool UnUse(engine::Object& caller) override;
    void SetDoorState(bool open);

    void OnEnable() override;
    void Start() override;
    void LoadState() override { ShowState(); }

    static void Describe(engine::Fields<Door>& f);

private:
    // The animators' "Open" and the solid box, as `opened` says.
    void ShowState();

    bool lastOpened_ = false; // `opened` as it was when the door started
};

} // namespace game
