#pragma once
// The fields a trace block shows of one component type, picked from the type's field list by
// name, so the trace cannot drift from the fields it shows: a field renamed in Describe is
// reported when the block is registered, not traced under its old name from a second list.
#include "engine/core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class TraceFields {
public:
    // Writes one error line, naming the block, for each name typeName's field list does not hold
    // (and for a typeName that is not registered); such a name traces as null.
    TraceFields(std::string_view block, std::string_view typeName, std::vector<std::string> names);

    // Sets out[name] to each named field of c, read through its field list; to null without c.
    void AddTo(const Component* c, Value& out) const;

private:
    std::vector<std::string> names_;
};

} // namespace engine
