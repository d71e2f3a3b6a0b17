/*
 * Maps component types to what is needed to create them and reach their members at run time. Add
 * files one entry under the type's name and under its type_info; Create and Find go by name, while
 * calls given a component go through EntryOf, which keeps the entry in an attached component.
 * GetField, SetField and CallMethod build on this: they look the member up in the TypeInfo, then
 * hand it the pointer from Self. A type must be added before these calls can find it.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

struct ComponentTypeEntry {
    std::unique_ptr<TypeInfo> info;
    ComponentRegistry::Factory factory;
    void* (*cast)(Component*);
    uint32_t hookMask;
    uint8_t stayCallsAt; // in detail::g_stayCalls
};

namespace {

using Entry = ComponentTypeEntry;

// byName owns the entries and the other two maps point into it. That holds because a std::map does
// not move its elements when others are added.
struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;          // by the type's name
    std::unordered_map<const std::type_info*, Entry*> byAddress; // the type_info registered
};

Registry& R() {
    static Registry r;
    return r;
}

// The entry of a type, or null when it is not registered.
Entry* EntryOfType(const std::type_info& type) {
    // The address is tried first because hashing a pointer is cheap. One type can have several
    // type_info objects, for instance across shared libraries, so a miss falls back to comparing
    // the types themselves.
    auto& r = R();
    if (auto it = r.byAddress.find(&type); it != r.byAddress.end()) return it->second;
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

} // namespace

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> info, const std::type_info& typeInfo, Factory factory,
                            void* (*cast)(Component*), uint32_t hookMask, StayCalls stay) {
    auto& r = R();
    // Name and type are copied out here because info is moved into the entry below.
    std::string name = info->name;
    std::type_index type = info->type;
    auto& e = r.byName[name];
    uint8_t stayAt = 0;
    if (stay.collision || stay.trigger) {
        // Counts from 1, as 0 means that the type has no place in the table. Once the table is
        // full, further types are still registered, with 0.
        static int used = 1;
        if (used < detail::kStayCallTypes) {
            stayAt = uint8_t(used++);
            detail::g_stayCalls[stayAt] = stay;
        }
    }
    e = Entry{std::move(info), factory, cast, hookMask, stayAt};
    r.byType[type] = &e;
    r.byAddress[&typeInfo] = &e;
}

uint32_t ComponentRegistry::HookMaskOf(const Component& c) {
    const ComponentTypeEntry* e = EntryOf(c);
    // An unregistered type gets every hook, so that none it overrides is skipped.
    return e ? e->hookMask : hooks::All;
}

uint8_t ComponentRegistry::StayCallsAt(const Component& c) {
    const ComponentTypeEntry* e = EntryOf(c);
    return e ? e->stayCallsAt : 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.factory();
}

std::unique_ptr<Component> ComponentRegistry::CreateSameType(const Component& c) {
    const Entry* e = EntryOf(c);
    return e ? e->factory() : nullptr;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.info.get();
}

const TypeInfo* ComponentRegistry::InfoOf(const std::type_info& type) {
    Entry* e = EntryOfType(type);
    return e ? e->info.get() : nullptr;
}

// Kept only once attached: while it is being made, a component's dynamic type is not yet its own.
const ComponentTypeEntry* ComponentRegistry::EntryOf(const Component& c) {
    if (c.typeEntry_) return c.typeEntry_;
    // Component has virtual functions, so typeid gives the type of the actual object and not
    // Component.
    const Entry* e = EntryOfType(typeid(c));
    // A null result looks the same as nothing kept, so an unregistered type is looked up again on
    // each call.
    if (c.object_) c.typeEntry_ = e;
    return e;
}

const TypeInfo* ComponentRegistry::InfoOf(const Component& c) {
    const Entry* e = EntryOf(c);
    return e ? e->info.get() : nullptr;
}

std::vector<const TypeInfo*> ComponentRegistry::All() {
    std::vector<const TypeInfo*> out;
    // The map is sorted, so the list comes out in name order.
    for (auto& [name, e] : R().byName) out.push_back(e.info.get());
    return out;
}

// Gives the untyped pointer that the field and method accessors take, made by the cast registered
// for the type.
void* ComponentRegistry::Self(Component& c) {
    const Entry* e = EntryOf(c);
    return e ? e->cast(&c) : nullptr;
}

std::string TypeDisplayName(const std::type_info& type) {
    if (const TypeInfo* info = ComponentRegistry::InfoOf(type)) return info->name;
    int status = 0;
    // Turns a mangled name such as N6engine8ColliderE into engine::Collider. The result is
    // allocated with malloc, so it is copied into name and then freed; freeing null after a
    // failure does nothing.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

namespace {
const TypeInfo* InfoFor(const Component& c, std::string& error) {
    const TypeInfo* info = c.typeInfo();
    if (!info) error = "component of object \"" + c.name() + "\" is not a registered type";
    return info;
}

// The named field of c's type, or null with the reason in error.
const FieldInfo* FieldOf(const Component& c, std::string_view field, std::string& error) {
    const TypeInfo* info = InfoFor(c, error);
    if (!info) return nullptr;
    const FieldInfo* f = info->FindField(field);
    if (!f) error = info->name + " has no field \"" + std::string(field) + "\"";
    return f;
}
} // namespace

bool GetField(const Component& c, std::string_view field, Value& out, std::string& error) {
    const FieldInfo* f = FieldOf(c, field, error);
    if (!f) return false;
    // A field was found, so the type is registered and has a cast for Self to use.
    out = f->get(ComponentRegistry::Self(c));
    return true;
}

bool SetField(Component& c, std::string_view field, const Value& v, std::string& error) {
    const FieldInfo* f = FieldOf(c, field, error);
    if (!f) return false;
    if (!f->set(ComponentRegistry::Self(c), v, error)) {
        // The setter's own reason is kept and gets the type and field in front, as in "Type.field:
        // reason".
        error = c.typeInfo()->name + "." + std::string(field) + ": " + error;
        return false;
    }
    return true;
}

bool CallMethod(Component& c, std::string_view method, const Value& arg, std::string& error) {
    const TypeInfo* info = InfoFor(c, error);
    if (!info) return false;
    const MethodInfo* m = info->FindMethod(method);
    if (!m) {
        error = info->name + " has no method \"" + std::string(method) + "\"";
        return false;
    }
    // As with SetField, the method leaves its reason in error and the names are put before it.
    if (!m->invoke(ComponentRegistry::Self(c), arg, error)) {
        error = info->name + "." + std::string(method) + ": " + error;
        return false;
    }
    return true;
}

} // namespace engine
