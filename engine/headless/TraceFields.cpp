/*
 * Holds a list of field names for one component type, checks them once on construction and then
 * copies those fields into trace values.
 */
#include "engine/headless/TraceFields.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

TraceFields::TraceFields(std::string_view block, std::string_view typeName, std::vector<std::string> names)
    : names_(std::move(names)) {
    std::string where = "trace block \"" + std::string(block) + "\": ";
    const TypeInfo* info = ComponentRegistry::Find(typeName);
    if (!info) {
        Log::Error(where + "no component type " + std::string(typeName));
        return;
    }
    // Reads names_, since names has been moved from. Bad names stay in the list, so each still
    // gets its key in the output.
    for (const std::string& name : names_)
        if (!info->FindField(name)) Log::Error(where + info->name + " has no field \"" + name + "\"");
}

void TraceFields::AddTo(const Component* c, Value& out) const {
    for (const std::string& name : names_) {
        Value v;
        std::string ignored; // reported once, when the block was registered
        // Resets v in case the failed read left something in it.
        if (c && !GetField(*c, name, v, ignored)) v = Value();
        out.Set(name, std::move(v));
    }
}

} // namespace engine
