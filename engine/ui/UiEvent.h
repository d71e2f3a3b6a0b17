#pragma once
// UiEvent: what a widget calls when something happens. Bindings written in asset files name a
// target object, a component and a method (called through the field lists); code adds listeners.
#include "engine/core/Fields.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct UiCall {
    Ref<Object> target;
    std::string component;
    std::string method;
    Value arg; // null: the event's own value (a toggle's state, a slider's value), if any

    static void Describe(Fields<UiCall>& f) {
        f.Public("target", &UiCall::target)
            .Public("component", &UiCall::component)
            .Public("method", &UiCall::method)
            .Public("arg", &UiCall::arg);
    }
};

class UiEvent {
public:
    std::vector<UiCall> calls;

    int AddListener(std::function<void(const Value&)> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls every binding, then every listener; a binding that cannot be called is logged.
    void Invoke(const Value& value = Value()) const;

private:
    struct Listener {
        int id;
        std::function<void(const Value&)> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

template <> struct FieldCodec<UiEvent> {
    static constexpr bool kHoldsRefs = true;
    static Value Write(const UiEvent& e) { return FieldCodec<std::vector<UiCall>>::Write(e.calls); }
    // Refuses a binding whose fixed argument does not convert to its method's parameter (the
    // method found on the target's component of that name), so a file cannot promise a call
    // that would fail on every click.
    static bool Read(const Value& v, UiEvent& out, std::string& error);
};

} // namespace engine
