#pragma once
// Finds the objects and components that runner commands and watches name.
#include <string>
#include <string_view>

namespace engine {

class World;
class Object;
class Component;

// "tag:NAME" (first active object with the tag), a path from the root ("Player/image"), or a
// name; inactive objects are found by path too.
Object* LookupObject(World& world, std::string_view spec);
// The first component on the object whose registered type name is typeName.
Component* LookupComponent(Object& object, std::string_view typeName);

} // namespace engine
