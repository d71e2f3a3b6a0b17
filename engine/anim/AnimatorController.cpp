/*
 * Turns the JSON text of a controller asset into an AnimatorController, checking it on the way.
 * ParseController reads the parameters first and the layers after them, because conditions and
 * speed parameters are stored as indices into the finished parameter list; within a layer, states
 * are read before transitions for the same reason. The Read functions work on the half-built
 * controller or layer passed to them and report a bad asset by throwing through AssetReader.
 * ParseController turns that throw into a null result and a message.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AssetReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

using anim_detail::AssetError;
using anim_detail::AssetReader;

namespace {
// Index of the entry with that name, or -1.
template <class T> int IndexByName(const std::vector<T>& list, std::string_view n) {
    // The first match wins. The readers below refuse a repeated parameter or state name, so the
    // index stands for one entry.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == n) return int(i);
    return -1;
}
} // namespace

int AnimatorLayer::FindState(std::string_view n) const {
    return IndexByName(states, n);
}
int AnimatorController::FindParameter(std::string_view n) const {
    return IndexByName(parameters, n);
}

namespace {

const char* TypeName(ParameterType t) {
    switch (t) {
    case ParameterType::Float:
        return "float";
    case ParameterType::Int:
        return "int";
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

AnimatorParameter ReadParameter(const Value& v, size_t index, const AnimatorController& c) {
    AssetReader r(v, "parameter " + std::to_string(index));
    r.OnlyKeys({"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.String("name");
    // c holds just the parameters read before this one, so a hit means an earlier entry has the
    // same name.
    if (c.FindParameter(p.name) >= 0) r.Fail("parameter \"" + p.name + "\" is declared twice");
    std::string type = r.String("type");
    // From here on messages give the parameter's name, which is known by now, instead of its
    // index.
    AssetReader named(v, "parameter \"" + p.name + "\"");
    if (type == "float") {
        p.type = ParameterType::Float;
        p.defaultFloat = named.Number("default", 0);
    } else if (type == "int") {
        p.type = ParameterType::Int;
        float d = named.Number("default", 0);
        // The cast below needs a whole number within int's range, so 2.5 and 3e9 are refused while
        // -3 passes.
        if (d != std::floor(d) || std::fabs(d) > 2e9f) named.Fail("\"default\": expected a whole number");
        p.defaultInt = int(d);
    } else if (type == "bool") {
        p.type = ParameterType::Bool;
        p.defaultBool = named.Bool("default", false);
    } else if (type == "trigger") {
        p.type = ParameterType::Trigger;
        if (named.Find("default")) named.Fail("a trigger has no default (it starts unset)");
    } else {
        named.Fail("\"type\": expected float, int, bool or trigger, got \"" + type + "\"");
    }
    return p;
}

AnimatorCondition ReadCondition(const Value& v, const std::string& place, const AnimatorController& c) {
    AssetReader r(v, place);
    r.OnlyKeys({"parameter", "op", "value"});
    AnimatorCondition cond;
    std::string name = r.String("parameter");
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) r.Fail("unknown parameter \"" + name + "\"");
    // Fail throws, so the index is known to be valid here.
    ParameterType type = c.parameters[size_t(cond.parameter)].type;
    std::string op = r.String("op");
    struct Op {
        const char* name;
        ConditionOp op;
        bool numeric; // compares with "value"
    };
    static const Op ops[] = {
        {"greater", ConditionOp::Greater, true}, {"less", ConditionOp::Less, true},
        {"equals", ConditionOp::Equals, true},   {"notEquals", ConditionOp::NotEquals, true},
        {"true", ConditionOp::True, false},      {"false", ConditionOp::False, false},
        {"trigger", ConditionOp::Trigger, false}};
    const Op* found = nullptr;
    for (auto& o : ops)
        if (op == o.name) found = &o;
    if (!found)
        r.Fail("\"op\": expected greater, less, equals, notEquals, true, false or trigger, got \"" + op +
               "\"");
    cond.op = found->op;
    // Numeric ops need a float or int parameter, "trigger" needs a trigger, and "true" and "false"
    // need a bool. "equals" on a bool parameter is therefore refused, since it is numeric and a
    // bool is neither float nor int.
    bool fits = found->numeric ? (type == ParameterType::Float || type == ParameterType::Int)
                : cond.op == ConditionOp::Trigger ? type == ParameterType::Trigger
                                                  : type == ParameterType::Bool;
    if (!fits) r.Fail("\"" + op + "\" does not apply to " + TypeName(type) + " parameter \"" + name + "\"");
    // A numeric op must have a "value"; for the others a stray one is an error rather than being
    // ignored.
    if (found->numeric)
        cond.threshold = r.Number("value");
    else if (r.Find("value"))
        r.Fail("\"" + op + "\" takes no \"value\"");
    return cond;
}

AnimatorTransition ReadTransition(const Value& v, const std::string& place, const AnimatorLayer& layer,
                                  const AnimatorController& c, bool fromAnyState) {
    AssetReader r(v, place);
    // An ordinary transition that has "canTransitionToSelf" is refused here, so the read of that
    // key further down gives false for it.
    if (fromAnyState)
        r.OnlyKeys({"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    else
        r.OnlyKeys({"to", "conditions", "exitTime", "duration"});
    AnimatorTransition t;
    std::string to = r.String("to");
    // Resolved to an index into layer.states, so the layer must already hold all its states, in
    // their final order.
    t.to = layer.FindState(to);
    if (t.to < 0) r.Fail("\"to\": no state \"" + to + "\" in the layer");
    const auto& conditions = r.Array("conditions");
    for (size_t i = 0; i < conditions.size(); ++i)
        t.conditions.push_back(ReadCondition(conditions[i], place + " condition " + std::to_string(i), c));
    // Presence is kept apart from the value: "exitTime": 0 counts as an exit time, while a missing
    // key leaves the time at 0 with hasExitTime false.
    t.hasExitTime = r.Find("exitTime") != nullptr;
    t.exitTime = r.Number("exitTime", 0);
    if (t.exitTime < 0) r.Fail("\"exitTime\": must not be negative");
    t.duration = r.Number("duration", 0);
    if (t.duration < 0) r.Fail("\"duration\": must not be negative");
    t.canTransitionToSelf = r.Bool("canTransitionToSelf", false);
    // a transition that could fire every frame is a content mistake, not a state machine
    if (t.conditions.empty() && !t.hasExitTime) r.Fail("needs a condition or an exit time");
    return t;
}

AnimatorState ReadState(const Value& v, const std::string& place, const AnimatorController& c,
                        const ClipSource& clips) {
    AssetReader r(v, place);
    r.OnlyKeys({"name", "clip", "speed", "speedParameter", "transitions"});
    AnimatorState s;
    s.name = r.String("name");
    // A missing clip and an explicit null both give an empty state. A clip that is named but
    // cannot be loaded fails the whole controller, with the reason the source put in why.
    if (const Value* clip = r.Find("clip"); clip && !clip->IsNull()) {
        std::string clipName = r.String("clip");
        std::string why;
        s.clip = clips(clipName, why);
        if (!s.clip) r.Fail("clip \"" + clipName + "\": " + why);
    }
    s.speed = r.Number("speed", 1);
    if (r.Find("speedParameter")) {
        std::string p = r.String("speedParameter");
        s.speedParameter = c.FindParameter(p);
        // The index is tested before it is used to look up the type in the next check.
        if (s.speedParameter < 0) r.Fail("\"speedParameter\": unknown parameter \"" + p + "\"");
        if (c.parameters[size_t(s.speedParameter)].type != ParameterType::Float)
            r.Fail("\"speedParameter\": \"" + p + "\" is not a float parameter");
    }
    return s;
}

AnimatorLayer ReadLayer(const Value& v, size_t index, const AnimatorController& c, const ClipSource& clips) {
    AssetReader r(v, "layer " + std::to_string(index));
    r.OnlyKeys({"name", "weight", "defaultState", "states", "anyStateTransitions"});
    AnimatorLayer layer;
    layer.name = r.String("name");
    const std::string place = "layer \"" + layer.name + "\"";
    AssetReader named(v, place);
    // The first layer's "weight" is accepted as a key but not read. For later layers it is
    // clamped, so 1.5 becomes 1 and -0.2 becomes 0.
    layer.defaultWeight = index == 0 ? 1.0f : std::clamp(named.Number("weight", 1), 0.0f, 1.0f);
    const auto& states = named.Array("states");
    if (states.empty()) named.Fail("no states");
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState s = ReadState(states[i], place + " state " + std::to_string(i), c, clips);
        // Checked before the push, while the layer holds only the earlier states; otherwise the
        // state would find itself.
        if (layer.FindState(s.name) >= 0) named.Fail("state \"" + s.name + "\" is declared twice");
        layer.states.push_back(std::move(s));
    }
    // transitions once every state is known, so that they may point forwards
    for (size_t i = 0; i < states.size(); ++i) {
        // layer.states has one entry per JSON state in the same order, so i fits both. The
        // reference stays valid because nothing is added to layer.states during this loop.
        AnimatorState& s = layer.states[i];
        // The reader is a temporary, but the array it returns belongs to the JSON value or is the
        // shared empty one, so the reference outlives it.
        const auto& list = AssetReader(states[i], place).Array("transitions");
        for (size_t k = 0; k < list.size(); ++k)
            s.transitions.push_back(
                ReadTransition(list[k], place + " state \"" + s.name + "\" transition " + std::to_string(k),
                               layer, c, false));
    }
    const auto& any = named.Array("anyStateTransitions");
    for (size_t k = 0; k < any.size(); ++k)
        layer.anyStateTransitions.push_back(
            ReadTransition(any[k], place + " any-state transition " + std::to_string(k), layer, c, true));
    // Without the key the first state is the default. states[0] is evaluated even when the key is
    // present, so it relies on the check for an empty list above.
    std::string def = named.String("defaultState", layer.states[0].name);
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) named.Fail("\"defaultState\": no state \"" + def + "\"");
    return layer;
}

} // namespace

// On failure the half-built controller is dropped and error is set; on success error is left
// untouched. Only AssetError is caught, so other exceptions, such as one thrown by the clip
// source, reach the caller.
std::shared_ptr<const AnimatorController> ParseController(std::string_view text, std::string_view name,
                                                          const ClipSource& clips, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = c->base = std::string(name);
    c->file = "anim/" + c->name + ".controller.json";
    try {
        Value root = anim_detail::ParseObject(text);
        AssetReader r(root, "");
        r.OnlyKeys({"parameters", "layers"});
        const auto& params = r.Array("parameters");
        // Each parameter is read against the list so far and then appended, which keeps the
        // indices in file order.
        for (size_t i = 0; i < params.size(); ++i) c->parameters.push_back(ReadParameter(params[i], i, *c));
        const auto& layers = r.Array("layers");
        if (layers.empty()) r.Fail("no layers");
        for (size_t i = 0; i < layers.size(); ++i) {
            AnimatorLayer layer = ReadLayer(layers[i], i, *c, clips);
            for (auto& other : c->layers)
                if (other.name == layer.name) r.Fail("layer \"" + layer.name + "\" is declared twice");
            c->layers.push_back(std::move(layer));
        }
    } catch (const AssetError& e) {
        // The file is put in front of the place, for example: anim/Hero.controller.json: layer
        // "Base" state 2: missing "name".
        error = c->file + ": " + e.what();
        return nullptr;
    }
    return c;
}

} // namespace engine
