#include "engine/audio/AudioClipCache.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

struct Cache {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    AudioClipCache::Observer observer;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Reads and decodes a clip's file; on failure says why, naming the path where there is one.
bool LoadPcm(std::string_view name, PcmData& pcm, std::string& why) {
    std::string relative = AudioClipCache::PathOf(name);
    std::string path = Assets::Find(relative);
    if (path.empty()) {
        why = "no file " + relative + " in " + Assets::Root() + " or " + Assets::GeneratedRoot();
        return false;
    }
    std::string bytes;
    if (!Assets::ReadPath(path, bytes)) {
        why = path + ": cannot be read";
        return false;
    }
    if (!DecodeWav(bytes, pcm, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

const AudioClip* Store(std::string name, PcmData pcm, bool loaded) {
    Cache& cache = TheCache();
    auto clip = std::make_unique<AudioClip>(name, std::move(pcm), loaded);
    AudioClip* raw = clip.get();
    cache.clips.insert_or_assign(std::move(name), std::move(clip));
    if (loaded && cache.observer) cache.observer(*raw);
    return raw;
}

} // namespace

std::string AudioClipCache::PathOf(std::string_view name) {
    std::string path = "audio/" + std::string(name);
    if (!path.ends_with(".wav")) path += ".wav";
    return path;
}

const AudioClip* AudioClipCache::Get(std::string_view name) {
    Cache& cache = TheCache();
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second.get();
    PcmData pcm;
    std::string why;
    bool loaded = LoadPcm(name, pcm, why);
    if (!loaded) {
        // the silent stand-in stays cached, so the error is written once per name
        Log::Error("audio: clip \"" + std::string(name) + "\" plays as silence: " + why);
        pcm = PcmData{};
    }
    return Store(std::string(name), std::move(pcm), loaded);
}

const AudioClip* AudioClipCache::Add(std::string name, PcmData pcm) {
    return Store(std::move(name), std::move(pcm), true);
}

void AudioClipCache::Clear() {
    TheCache().clips.clear();
}

void AudioClipCache::SetObserver(Observer observer) {
    TheCache().observer = std::move(observer);
}

void AudioClipCache::ForEach(const Observer& visit) {
    for (auto& [name, clip] : TheCache().clips) visit(*clip);
}

} // namespace engine
