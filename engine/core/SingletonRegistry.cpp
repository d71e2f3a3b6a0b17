/*
 * Finds a singleton in two steps: ComponentRegistry turns the type name into a TypeInfo, and its
 * type index picks the stored function that returns the instance.
 */
#include "engine/core/SingletonRegistry.h"

#include "engine/core/ComponentRegistry.h"

#include <unordered_map>

namespace engine {
namespace {
// The map is built on the first call, so an Add from another source file's static initializer
// already finds it.
std::unordered_map<std::type_index, SingletonRegistry::Get>& Entries() {
    static std::unordered_map<std::type_index, SingletonRegistry::Get> entries;
    return entries;
}
} // namespace

bool SingletonRegistry::Add(std::type_index type, Get get) {
    Entries().insert_or_assign(type, get);
    return true;
}

Component* SingletonRegistry::Instance(std::string_view typeName, std::string& error) {
    const TypeInfo* info = ComponentRegistry::Find(typeName);
    if (!info) {
        error = "no component type " + std::string(typeName);
        return nullptr;
    }
    auto it = Entries().find(info->type);
    if (it == Entries().end()) {
        error = info->name + " is not a singleton";
        return nullptr;
    }
    Component* c = it->second();
    if (!c) error = "the singleton " + info->name + " could not be made";
    return c;
}

} // namespace engine
