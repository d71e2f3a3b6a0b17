#include "engine/audio/AudioClipCache.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

constexpr size_t kHeadBytes = 64 * 1024; // where a WAVE file's header lies, in every file we make

// The first bytes of a file and its size; false when it cannot be read.
bool ReadHead(const std::string& path, std::string& head, uint64_t& size) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return false;
    head.resize(size_t(std::min<uint64_t>(size, kHeadBytes)));
    in.read(head.data(), std::streamsize(head.size()));
    return size_t(in.gcount()) == head.size();
}

// Reads a clip's file: a long clip only as far as its layout, to be streamed, a short one decoded
// whole. On failure says why, naming the path where there is one.
std::unique_ptr<AudioClip> LoadClip(std::string_view name, std::string& why) {
    std::string relative = AudioClipCache::PathOf(name);
    std::string path = Assets::Find(relative);
    if (path.empty()) {
        why = "no file " + relative + " in " + Assets::Root() + " or " + Assets::GeneratedRoot();
        return nullptr;
    }
    std::string bytes;
    uint64_t size = 0;
    WavLayout layout;
    if (ReadHead(path, bytes, size) && ReadWavLayout(bytes, size, layout, why) &&
        double(layout.frameCount) >= AudioClip::kStreamedFromSeconds * layout.sampleRate)
        return std::make_unique<AudioClip>(std::string(name), path, layout);
    // short, or a header too long to be streamed: decoded whole, with the full check
    PcmData pcm;
    if (size > bytes.size() && !Assets::ReadPath(path, bytes)) {
        why = path + ": cannot be read";
        return nullptr;
    }
    if (!DecodeWav(bytes, pcm, why)) {
        why = path + ": " + why;
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::string(name), std::move(pcm), true);
}

const AudioClip* Store(std::unique_ptr<AudioClip> clip) {
    Cache& cache = TheCache();
    AudioClip* raw = clip.get();
    std::string name = raw->name();
    cache.clips.insert_or_assign(std::move(name), std::move(clip));
    if (raw->loaded() && cache.observer) cache.observer(*raw);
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
    std::string why;
    std::unique_ptr<AudioClip> clip = LoadClip(name, why);
    if (!clip) {
        // the silent stand-in stays cached, so the error is written once per name
        Log::Error("audio: clip \"" + std::string(name) + "\" plays as silence: " + why);
        clip = std::make_unique<AudioClip>(std::string(name), PcmData{}, false);
    }
    return Store(std::move(clip));
}

const AudioClip* AudioClipCache::Add(std::string name, PcmData pcm) {
    return Store(std::make_unique<AudioClip>(std::move(name), std::move(pcm), true));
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
