/*
 * Ties a clip's asset name to the cached clip and converts the field to and from scene values.
 * Reading builds the asset from the name, which loads it at once through Get.
 */
#include "engine/audio/AudioClipAsset.h"

#include "engine/audio/AudioClipCache.h"

namespace engine {

AudioClipAsset::AudioClipAsset(std::string assetName) : name(std::move(assetName)) {
    Get();
}

const AudioClip* AudioClipAsset::Get() {
    if (name.empty()) return clip = nullptr;
    // A name changed after loading no longer matches the clip held, so the next call looks it up
    // again.
    if (!clip || clip->name() != name) clip = AudioClipCache::Get(name);
    return clip;
}

Value FieldCodec<AudioClipAsset>::Write(const AudioClipAsset& a) {
    if (a.name.empty()) return Value();
    return a.name;
}

bool FieldCodec<AudioClipAsset>::Read(const Value& v, AudioClipAsset& out, std::string& error) {
    if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
        out = AudioClipAsset();
        return true;
    }
    if (!v.IsString()) {
        // A wrong kind of value leaves the field as it was.
        error = "expected an audio clip name (a string such as \"sfx/jump\"), got " + v.KindName();
        return false;
    }
    out = AudioClipAsset(v.AsString()); // a missing clip is logged by the cache and plays as silence
    return true;
}

} // namespace engine
