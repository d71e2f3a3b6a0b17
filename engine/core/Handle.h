#pragma once
// Every scene object and component is an EngineObject with a slot in the handle table, so that
// weak references (Ref<T>) can tell when their target is gone: a slot's generation changes on removal.
#include <cstdint>

namespace engine {

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // Unique in the run, never reused.
    int instanceId() const { return instanceId_; }
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

private:
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

class HandleTable {
public:
    // The live object of a handle, or null when it was removed.
    static EngineObject* Get(uint32_t slot, uint32_t generation);
    static EngineObject* FindByInstanceId(int id);
    static int LiveCount();
};

} // namespace engine
