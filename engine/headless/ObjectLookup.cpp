#include "engine/headless/ObjectLookup.h"

#include "engine/core/World.h"

namespace engine {

Object* LookupObject(World& world, std::string_view spec) {
    if (spec.starts_with("tag:")) return world.FindWithTag(spec.substr(4));
    if (Object* o = world.Find(spec)) return o;
    // by path, active or not
    std::string_view path = spec;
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

Component* LookupComponent(Object& object, std::string_view typeName) {
    for (auto& c : object.components())
        if (const TypeInfo* info = c->typeInfo(); info && info->name == typeName) return c.get();
    return nullptr;
}

} // namespace engine
