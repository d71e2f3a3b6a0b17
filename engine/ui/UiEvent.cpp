#include "engine/ui/UiEvent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

int UiEvent::AddListener(std::function<void(const Value&)> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::Invoke(const Value& value) const {
    for (const UiCall& call : calls) {
        Object* target = call.target.get();
        if (!target) continue; // the target was removed: nothing to call
        Component* found = nullptr;
        for (auto& c : target->components())
            if (const TypeInfo* info = c->typeInfo(); info && info->name == call.component) {
                found = c.get();
                break;
            }
        if (!found) {
            Log::Error("UI event: object \"" + target->path() + "\" has no component " + call.component,
                       target);
            continue;
        }
        std::string error;
        if (!CallMethod(*found, call.method, call.arg.IsNull() ? value : call.arg, error))
            Log::Error("UI event: " + error, target);
    }
    // a listener may remove listeners: call a copy
    auto copy = listeners_;
    for (auto& l : copy) l.fn(value);
}

} // namespace engine
