/*
 * Resolves the text a command uses for an object or component into a pointer. LookupObject chooses
 * by prefix between a singleton, a tag and a path, and ByPath does the path search. The pointers
 * returned are borrowed, not owned by the caller.
 */
#include "engine/headless/ObjectLookup.h"

#include "engine/core/Component.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Tries the world's own search first, then walks the roots. "Player/image" splits into root
// "Player" and rest "image"; if several roots share the name, the next one is tried when the rest
// is not found.
Object* ByPath(World& world, std::string_view path) {
    if (Object* o = world.Find(path)) return o;
    // active or not
    if (path.starts_with("/")) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* r : world.roots()) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Object* o = r->transform().Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

} // namespace

Object* LookupObject(World& world, std::string_view name, std::string* error) {
    std::string why;
    Object* found = nullptr;
    if (name.starts_with("inst:")) {
        if (Component* c = SingletonRegistry::Instance(name.substr(5), why)) found = &c->gameObject();
    } else {
        found = name.starts_with("tag:") ? world.FindWithTag(name.substr(4)) : ByPath(world, name);
        if (!found) why = "no object \"" + std::string(name) + "\"";
    }
    // error is written only on failure, so a caller's old text stays after a success.
    if (!found && error) *error = why;
    return found;
}

Component* LookupComponent(Object& object, std::string_view typeName) {
    for (auto& c : object.components())
        if (const TypeInfo* info = c->typeInfo(); info && info->name == typeName) return c.get();
    return nullptr;
}

} // namespace engine
