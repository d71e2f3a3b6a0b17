/*
 * Plays one of the frame's sounds by index, at the one volume the component holds for its whole
 * list. The index is checked first, since it comes from the clip and not from this code.
 */
#include "game/story/KadarSounds.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/audio/SoundManager.h"
#include "game/story/StoryFault.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(KadarSounds);

void KadarSounds::Describe(engine::Fields<KadarSounds>& f) {
    f.Public("sounds", &KadarSounds::sounds)
        .Public("volume", &KadarSounds::volume)
        .Method("PlaySound", &KadarSounds::PlaySound);
}

void KadarSounds::PlaySound(int index) {
    // The size is cast to int to keep the comparison signed. With three sounds, 0 to 2 play and 3
    // is reported.
    if (index < 0 || index >= int(sounds.size())) {
        ReportStoryFault("KadarSounds", gameObject(),
                         "PlaySound " + std::to_string(index) + ": there are " +
                             std::to_string(sounds.size()) + " sounds");
        return;
    }
    SoundManager::Play(sounds[size_t(index)], gameObject(), volume);
}

} // namespace game
