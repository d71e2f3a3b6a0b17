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

namespace detail {
struct HandleSlot {
    EngineObject* target = nullptr;
    uint32_t generation = 1;
};
// The handle table's slots as the lookup sees them: constant-initialised, so valid before any
// object exists; the table updates it when it grows.
struct HandleView {
    const HandleSlot* slots;
    uint32_t size;
};
inline constinit HandleView g_handleView{nullptr, 0};
} // namespace detail

class HandleTable {
public:
    // The live object of a handle, or null when it was removed. Inline: Ref reads sit in the
    // physics and frame loops.
    static EngineObject* Get(uint32_t slot, uint32_t generation) {
        const detail::HandleView& v = detail::g_handleView;
        if (slot >= v.size) return nullptr;
        const detail::HandleSlot& s = v.slots[slot];
        return s.generation == generation ? s.target : nullptr; // slot 0 matches no handle
    }
    static EngineObject* FindByInstanceId(int id);
    static int LiveCount();
};

} // namespace engine
