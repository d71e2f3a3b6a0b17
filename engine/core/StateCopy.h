#pragma once
// State copy: puts the state of one object (typically a hidden copy made earlier with Instantiate)
// back onto another, live one of the same make, without re-creating anything. Checkpoints restore
// the level with it. See docs/state-copy.md for what a copy takes.
//
// What is taken goes through the field lists (engine/core/Fields.h): every field that is public and
// declared by the component's own class, plus the component's `enabled` switch. References into
// the source object's hierarchy are pointed at the matching object in the destination's hierarchy;
// references outside it are kept as they are.
#include <functional>
#include <string_view>

namespace engine {

class Component;
class Object;

// Decides, per field, whether a state copy takes it; false keeps the destination's live value.
// It is also asked about "enabled" (the component's switch), so a filter that names only its own
// fields keeps the live switch too.
using FieldFilter = std::function<bool(const Component& destination, std::string_view field)>;

// Copies the object-level settable state of `source` onto `destination`: tag, layer, and the
// placement (local position, rotation, scale; the parent is NOT changed here — the caller decides).
// Neither the name nor the active state is changed.
void CopyObjectState(Object& destination, const Object& source);

// Copies the members a state copy takes from `source` onto `destination` (the same component type):
// every field that is public and declared by the component's own class (Field::isPublic and not
// Field::inherited, engine/core/Fields.h), copied member to member through the field list's typed
// copies (no allocation for plain fields); a field that cannot be written is skipped without a
// fault. `keep`, if given, narrows the fields further. Returns false (and copies nothing) when the
// types differ.
//
// After the fields, the component's `enabled` switch is copied (when `keep` takes "enabled"), so
// that an OnEnable it causes sees the copied fields.
//
// References: a reference to an object or component in the source's object or below it is written
// as the matching one in the destination's object or below it (children are matched by name and
// place, components by type and order); one without a match there is written as null, so the live
// object never points into the hidden copy. References to anything else are copied unchanged.
bool CopyComponentState(Component& destination, const Component& source, const FieldFilter& keep = {});

} // namespace engine
