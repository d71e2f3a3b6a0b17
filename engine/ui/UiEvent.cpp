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

namespace {

Component* ComponentNamed(Object& target, std::string_view type) {
    for (auto& c : target.components())
        if (const TypeInfo* info = c->typeInfo(); info && info->name == type) return c.get();
    return nullptr;
}

// The argument check of one binding; a target or component that is missing now is reported
// when the event is raised, as a removed target may be.
bool CheckArgument(const UiCall& call, std::string& error) {
    if (call.arg.IsNull()) return true;
    Object* target = call.target.get();
    Component* c = target ? ComponentNamed(*target, call.component) : nullptr;
    const MethodInfo* m = c ? c->typeInfo()->FindMethod(call.method) : nullptr;
    if (!m || m->accepts(call.arg, error)) return true;
    error = call.component + "." + call.method + ": " + error;
    return false;
}

} // namespace

bool FieldCodec<UiEvent>::Read(const Value& v, UiEvent& out, std::string& error) {
    std::vector<UiCall> calls;
    if (!FieldCodec<std::vector<UiCall>>::Read(v, calls, error)) return false;
    for (size_t i = 0; i < calls.size(); ++i)
        if (!CheckArgument(calls[i], error)) {
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
    out.calls = std::move(calls);
    return true;
}

void UiEvent::Invoke(const Value& value) const {
    for (const UiCall& call : calls) {
        Object* target = call.target.get();
        if (!target) continue; // the target was removed: nothing to call
        Component* found = ComponentNamed(*target, call.component);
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
