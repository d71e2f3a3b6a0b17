#pragma once
// The clip cache: asset name → decoded clip, for the whole program. "sfx/jump" is the file
// audio/sfx/jump.wav, looked up with Assets::Find (the assets folder, then the generated folder
// where the sound and music generators write). A clip is read once, on first request: a short one
// decoded whole, a long one only as far as its header, as it is streamed (AudioClip.h).
//
// A missing or unreadable clip is reported once per name — an error line with the name, the
// path and the reason — and comes back as an empty clip that plays as silence, so a typo in a
// scene never stops the game.
#include "engine/audio/AudioClip.h"

#include <functional>
#include <string_view>

namespace engine {

class AudioClipCache {
public:
    // Never null; the clip stays valid until Clear().
    static const AudioClip* Get(std::string_view name);
    // Adds (or replaces) a clip made in code under a name.
    static const AudioClip* Add(std::string name, PcmData pcm);
    // The relative path a name is looked up under ("sfx/jump" → "audio/sfx/jump.wav").
    static std::string PathOf(std::string_view name);

    // Forgets every clip (after the asset folders change, and between tests). No clip may be
    // playing: the device backend must be closed first.
    static void Clear();

    // Called for every clip as it loads (the device backend makes its buffer there). One observer
    // at a time; ForEach visits the clips already loaded.
    using Observer = std::function<void(AudioClip&)>;
    static void SetObserver(Observer observer);
    static void ForEach(const Observer& visit);
};

} // namespace engine
