/*
 * Turns asset names into shared animation clips and controllers, reading each JSON file on first
 * request and answering later requests from a process-wide cache. The public lookups and the two
 * resolvers handed to the parsers go through Load, so parsing a controller or an override can load
 * further assets recursively into the same cache. Failures are cached as well, and stay so until
 * Clear.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/anim/OverrideController.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <map>
#include <string>

namespace engine {
namespace {

enum class Kind { Clip, Controller, Override };

// Clip entries fill clip; plain and override controllers both fill controller.
struct Entry {
    std::shared_ptr<const AnimationClip> clip;
    std::shared_ptr<const AnimatorController> controller;
    std::string error; // empty when loaded
};

// Keyed by the assets folder too, so that tests pointing it elsewhere get their own content.
std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> cache;
    return cache;
}

const char* Extension(Kind k) {
    switch (k) {
    case Kind::Clip:
        return ".clip.json";
    case Kind::Controller:
        return ".controller.json";
    case Kind::Override:
        return ".override.json";
    }
    return "";
}

std::shared_ptr<const AnimationClip> ClipFor(std::string_view name, std::string& why);
std::shared_ptr<const AnimatorController> ControllerFor(std::string_view name, std::string& why);

Entry Read(Kind kind, std::string_view name, const std::string& relative) {
    Entry e;
    std::string text;
    if (!Assets::Read(relative, text)) {
        e.error = relative + ": file not found under " + Assets::Root();
        return e;
    }
    switch (kind) {
    case Kind::Clip:
        e.clip = ParseClip(text, name, e.error);
        break;
    case Kind::Controller:
        e.controller = ParseController(text, name, ClipFor, e.error);
        break;
    case Kind::Override:
        e.controller = ParseOverride(text, name, ControllerFor, ClipFor, e.error);
        break;
    }
    return e;
}

const Entry& Load(Kind kind, std::string_view name) {
    // A clip named "hero/run" becomes "anim/hero/run.clip.json"; the extension keeps kinds sharing
    // a name apart in the cache.
    std::string relative = "anim/" + std::string(name) + Extension(kind);
    std::string key = Assets::Root() + "\n" + relative;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Entry e = Read(kind, name, relative);
    if (!e.error.empty()) Log::Error(e.error);
    // Read may have added nested entries by now, so no iterator from the lookup is reused. Map
    // insertion leaves references to other entries valid.
    return cache.emplace(std::move(key), std::move(e)).first->second;
}

std::shared_ptr<const AnimationClip> ClipFor(std::string_view name, std::string& why) {
    const Entry& e = Load(Kind::Clip, name);
    // Overwrites the caller's text even on success, when it becomes empty.
    why = e.error;
    return e.clip;
}

std::shared_ptr<const AnimatorController> ControllerFor(std::string_view name, std::string& why) {
    const Entry& e = Load(Kind::Controller, name);
    why = e.error;
    return e.controller;
}

} // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(std::string_view name) {
    return Load(Kind::Clip, name).clip;
}
std::shared_ptr<const AnimatorController> AnimationAssets::Controller(std::string_view name) {
    return Load(Kind::Controller, name).controller;
}
std::shared_ptr<const AnimatorController> AnimationAssets::Override(std::string_view name) {
    return Load(Kind::Override, name).controller;
}
void AnimationAssets::Clear() {
    // Destroys the entries, so no reference from Load may be held across this; shared pointers
    // already handed out keep their assets alive.
    Cache().clear();
}

} // namespace engine
