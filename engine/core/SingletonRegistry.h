#pragma once
// The game's singletons by component type, for tools that name a singleton instead of an object
// (the headless runner's inst:TYPE). Each entry reaches the instance exactly as the game's own
// inst() does: the registered one, or one made from its template on first use. The game adds its
// singletons once at start (game/core/Singleton.h does it for every inst()).
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

class SingletonRegistry {
public:
    // The instance, made on first use; null when it cannot be made (the maker logs why).
    using Get = Component* (*)();

    // Adds the singleton of a component type; adding a type again replaces its entry.
    static bool Add(std::type_index type, Get get);

    // The singleton of the component type registered under typeName, made on first use. Null,
    // with the reason in error, for an unknown type, a type that is no singleton, or one that
    // could not be made.
    static Component* Instance(std::string_view typeName, std::string& error);
};

} // namespace engine
