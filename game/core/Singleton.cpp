/*
 * Keeps one weak reference per singleton type in a process-wide list and fills it from templates.
 * A lookup reads the slot first; if it is empty, the template is copied, an active copy is
 * expected to call Register from its Awake, and the slot is read again. Register decides which
 * instance stays, and ResetSingletons empties the slots.
 */
#include "game/core/Singleton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

namespace {

struct SlotEntry {
    std::type_index type;
    engine::Ref<engine::Component> instance;
};

// Entries are held by pointer: a slot's reference stays valid as more types join.
std::vector<std::unique_ptr<SlotEntry>>& Slots() {
    static std::vector<std::unique_ptr<SlotEntry>> slots;
    return slots;
}

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

// Adds an empty entry on the first request for a type. Singleton<T> caches the returned reference
// in a static, so entries must not be removed.
engine::Ref<engine::Component>& singletons::Slot(std::type_index type) {
    for (auto& e : Slots())
        if (e->type == type) return e->instance;
    Slots().push_back(std::make_unique<SlotEntry>(SlotEntry{type, {}}));
    return Slots().back()->instance;
}

engine::Object* singletons::MakeFromTemplate(const char* templateName) {
    if (!engine::World::Current()) return nullptr;
    engine::Object* prototype = engine::Resources::Load(templateName);
    if (!prototype) return nullptr;
    return &engine::Instantiate(*prototype);
}

bool singletons::Register(engine::Ref<engine::Component>& slot, engine::Component& self) {
    engine::Component* current = slot.get();
    if (current == &self) return true;
    // The first instance wins: the newcomer's object is switched off and destroyed, and false
    // tells its Awake to stop.
    if (current) {
        engine::Object& o = self.gameObject();
        o.SetActive(false);
        o.world().Destroy(o);
        return false;
    }
    slot.Reset(&self);
    // The root is kept, so everything else in the same hierarchy survives the load too.
    self.transform().root()->KeepAcrossLoads();
    return true;
}

engine::Component* SingletonByName(std::string_view typeName, const char* templateName) {
    const engine::TypeInfo* info = engine::ComponentRegistry::Find(typeName);
    if (!info) {
        engine::Log::Error("Singleton \"" + std::string(templateName) + "\": no component type \"" +
                           std::string(typeName) + "\"");
        return nullptr;
    }
    engine::Ref<engine::Component>& slot = singletons::Slot(info->type);
    if (engine::Component* c = slot.get()) return c;
    engine::Object* copy = singletons::MakeFromTemplate(templateName);
    if (!copy) return nullptr;
    if (engine::Component* c = slot.get()) return c;
    // an inactive template registers when first activated; until then use its component
    std::vector<engine::Component*> components;
    copy->GetComponentsInChildren(components, true);
    // Compares the exact dynamic type, so a component of a class derived from the wanted one does
    // not match.
    for (engine::Component* c : components)
        if (std::type_index(typeid(*c)) == info->type) return c;
    engine::Log::Error("Singleton \"" + std::string(templateName) + "\": the template has no " +
                       std::string(typeName));
    return nullptr;
}

void ResetSingletons() {
    // Entries are emptied, not erased, and the objects they pointed to are not destroyed here.
    for (auto& e : Slots()) e->instance.Reset();
    for (auto reset : Resets()) reset();
}

// Returns true so that a static initialiser can make the call; a function added twice runs twice.
bool AddSingletonReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}

} // namespace game
