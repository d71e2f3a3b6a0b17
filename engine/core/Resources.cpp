/*
 * Finds a template's prototype in the world's cache or builds it from its file with a
 * SceneBuilder. A template may use others, so building can call LoadTemplate again; loading_ holds
 * the names in progress, and InLoop refuses one that is already there.
 */
#include "engine/core/Resources.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

#include <algorithm>

namespace engine {

Object* Resources::Cached(std::string_view name) const {
    // A removed prototype reads as null here, so LoadTemplate treats it as a miss and reads the
    // file again.
    for (auto& [n, proto] : cache_)
        if (n == name) return proto.get();
    return nullptr;
}

bool Resources::InLoop(std::string_view name, std::string& error) const {
    if (std::find(loading_.begin(), loading_.end(), name) == loading_.end()) return false;
    error = "templates use each other in a loop: ";
    // If A uses B and B uses A, this gives "A -> B -> A".
    for (auto& n : loading_) error += n + " -> ";
    error += name;
    return true;
}

Object* Resources::LoadTemplate(std::string_view name, std::string& error) {
    if (Object* proto = Cached(name)) return proto;
    std::string quoted = "\"" + std::string(name) + "\"";
    if (!IsValidAssetName(name)) {
        error = "bad template name " + quoted;
        return nullptr;
    }
    if (InLoop(name, error)) return nullptr;
    std::string file = "templates/" + std::string(name) + ".json";
    std::string text;
    if (!Assets::Read(file, text)) {
        error = "unknown template " + quoted + " (no file " + file + ")";
        return nullptr;
    }
    loading_.emplace_back(name);
    SceneBuilder builder(world_, FileKind::Template, std::string(name));
    bool ok = builder.Run(text);
    // The name must come off on failure too, or the next attempt would be reported as a loop.
    loading_.pop_back();
    if (!ok) {
        error = builder.error();
        return nullptr;
    }
    Object* proto = builder.TakeRoots().front();
    std::erase_if(cache_, [&](const auto& e) { return e.first == name; }); // a prototype someone removed
    cache_.emplace_back(std::string(name), Ref<Object>(proto));
    return proto;
}

void Resources::Clear() {
    for (auto& [n, proto] : cache_)
        if (Object* o = proto.get()) world_.Discard(*o);
    cache_.clear();
}

Object* Resources::Load(std::string_view name) {
    World* world = World::Current();
    // This text stands only when there is no world; LoadTemplate replaces it when it fails.
    std::string error = "Resources::Load(\"" + std::string(name) + "\"): no world";
    Object* proto = world ? world->GetService<Resources>().LoadTemplate(name, error) : nullptr;
    if (!proto) Log::Error(error);
    return proto;
}

} // namespace engine
