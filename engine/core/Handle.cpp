/*
 * Gives each engine object a run-unique id and a slot in one shared table while it lives.
 * Construction takes a freed slot before growing the table; destruction clears the slot and raises
 * its generation, so handles taken earlier stop matching.
 */
#include "engine/core/Handle.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

using Slot = detail::HandleSlot;

struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used: a zero handle is null
    std::vector<uint32_t> free;
    std::unordered_map<int, uint32_t> byId;
    int nextId = 1;
    int live = 0;
};

Table& T() {
    static Table table;
    return table;
}

} // namespace

EngineObject::EngineObject() {
    auto& t = T();
    instanceId_ = t.nextId++;
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = uint32_t(t.slots.size());
        t.slots.push_back({});
        // push_back may move the slots to new memory, so the view read by inline lookups is
        // refreshed here. Reusing a freed slot changes neither address nor size.
        detail::g_handleView = {t.slots.data(), uint32_t(t.slots.size())};
    }
    t.slots[slot_].target = this;
    generation_ = t.slots[slot_].generation;
    t.byId[instanceId_] = slot_;
    ++t.live;
}

EngineObject::~EngineObject() {
    auto& t = T();
    auto& s = t.slots[slot_];
    s.target = nullptr;
    ++s.generation;
    t.free.push_back(slot_);
    t.byId.erase(instanceId_);
    --t.live;
}

EngineObject* HandleTable::FindByInstanceId(int id) {
    auto& t = T();
    auto it = t.byId.find(id);
    return it == t.byId.end() ? nullptr : t.slots[it->second].target;
}

int HandleTable::LiveCount() {
    return T().live;
}

} // namespace engine
