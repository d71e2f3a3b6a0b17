#pragma once
// Finds the objects and components that runner commands and watches name.
#include <string>
#include <string_view>

namespace engine {

class World;
class Object;
class Component;

// "tag:NAME" (first active object with the tag), "inst:TYPE" (the object of the game's singleton
// of that component type, made on first use as the game's inst() makes it), a path from the root
// ("Player/image"), or a name; inactive objects are found by path too. Null when there is none,
// with the reason in error when one is given.
Object* LookupObject(World& world, std::string_view name, std::string* error = nullptr);
// The first component on the object whose registered type name is typeName.
Component* LookupComponent(Object& object, std::string_view typeName);

} // namespace engine
