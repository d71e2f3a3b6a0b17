/*
 * Keeps a stored flag, its audio player and two indicator objects in step, with myType choosing
 * the flag and player.
 */
#include "game/audio/Toggler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(Toggler);

void Toggler::Describe(engine::Fields<Toggler>& f) {
    f.Public("myType", &Toggler::myType)
        .Public("on", &Toggler::on)
        .Public("off", &Toggler::off)
        .Public("state", &Toggler::state)
        .Method("UpdateState", &Toggler::UpdateState);
}

void Toggler::Start() {
    state = myType == ToggleType::SOUND ? Data::GetSoundsOnOff() : Data::GetMusicOnOff();
    // Called directly, so the player and indicators match the stored flag even on an object
    // without a Toggle.
    UpdateState(state);
    if (auto* toggle = GetComponent<engine::Toggle>()) toggle->SetIsOn(state);
}

void Toggler::UpdateState(bool newState) {
    state = newState;
    if (myType == ToggleType::SOUND) {
        // Stored before inst() is called: a sound manager created by that call reads this flag in
        // Awake and must find the new value.
        Data::SetSoundsOnOff(newState);
        if (SoundManager* sounds = SoundManager::inst()) sounds->SetSoundsEnabled(newState);
    } else {
        Data::SetMusicOnOff(newState);
        if (MusicManager* music = MusicManager::inst()) music->SetMusicEnabled(newState);
    }
    if (engine::Object* o = on.get()) o->SetActive(newState);
    if (engine::Object* o = off.get()) o->SetActive(!newState);
}

} // namespace game
