#pragma once
// AudioClipAsset: a clip field of a component, written in scene files as the clip's asset name
// ("clip": "sfx/jump") or null for none. Reading the field loads the clip through the cache, so
// decoding happens when the scene loads, not when the sound first plays.
#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"

#include <string>

namespace engine {

struct AudioClipAsset {
    std::string name; // empty: no clip
    const AudioClip* clip = nullptr;

    AudioClipAsset() = default;
    explicit AudioClipAsset(std::string assetName); // loads it
    // The clip, loaded on first use when only the name was set; null when the name is empty.
    const AudioClip* Get();
    explicit operator bool() const { return !name.empty(); }
};

template <> struct FieldCodec<AudioClipAsset> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(const AudioClipAsset& a);
    static bool Read(const Value& v, AudioClipAsset& out, std::string& error);
};

} // namespace engine
