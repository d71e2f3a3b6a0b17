/*
 * Turns JSON text into Value trees and back, and gives Value its lookup, editing and naming
 * helpers. ParseJson parses with nlohmann's ordered_json and FromJson copies the result
 * recursively, keeping members in their order; ToJson goes the other way through ToJsonValue. A
 * reference is stored as slot and generation, and is resolved through HandleTable when it is
 * needed.
 */
#include "engine/core/Value.h"

#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <charconv>

using Json = nlohmann::ordered_json;

namespace engine {

EngineObject* RefValue::Get() const {
    return HandleTable::Get(slot, generation);
}

// Null gives the default reference, with slot and generation 0.
RefValue RefValue::Of(const EngineObject* target) {
    if (!target) return {};
    return {target->handleSlot(), target->handleGeneration()};
}

// Prints the float in its shortest form and parses that text as a double: 0.1f prints as "0.1" and
// comes back as 0.1. d starts as the widened float, which remains if parsing fails.
double Value::ShortestDouble(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// A linear search. The pointer points into the member vector, so a Set that adds a member may
// invalidate it.
const Value* Value::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (auto& [k, v] : AsObject())
        if (k == key) return &v;
    return nullptr;
}

void Value::Set(std::string_view key, Value v) {
    // A value of another kind is dropped and becomes an empty object first.
    if (!IsObject()) data_ = Members{};
    for (auto& [k, old] : AsObject())
        if (k == key) {
            // Replacing keeps the member's place in the order; new keys go to the end.
            old = std::move(v);
            return;
        }
    AsObject().emplace_back(std::string(key), std::move(v));
}

std::string Value::KindName() const {
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Int:
    case Kind::Float:
        return "a number";
    case Kind::String:
        return "a string \"" + AsString() + "\"";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    case Kind::Ref:
        return "a reference";
    }
    return "?";
}

namespace {

Value FromJson(const Json& j) {
    switch (j.type()) {
    case Json::value_t::boolean:
        return Value(j.get<bool>());
    case Json::value_t::number_integer:
        return Value(j.get<int64_t>());
    // The parser gives non-negative whole numbers this type, so a plain 5 arrives here and -5 in
    // the case above.
    case Json::value_t::number_unsigned:
        return Value(int64_t(j.get<uint64_t>()));
    case Json::value_t::number_float:
        return Value(j.get<double>());
    case Json::value_t::string:
        return Value(j.get<std::string>());
    case Json::value_t::array: {
        Value::Array a;
        a.reserve(j.size());
        for (auto& e : j) a.push_back(FromJson(e));
        return Value(std::move(a));
    }
    case Json::value_t::object: {
        Value::Members m;
        m.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) m.emplace_back(it.key(), FromJson(it.value()));
        return Value(std::move(m));
    }
    // JSON null ends up here.
    default:
        return Value();
    }
}

Json ToJsonValue(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null:
        return nullptr;
    case Value::Kind::Bool:
        return v.AsBool();
    case Value::Kind::Int:
        return v.AsInt();
    case Value::Kind::Float:
        return v.AsDouble();
    case Value::Kind::String:
        return v.AsString();
    case Value::Kind::Array: {
        // Made explicitly as an array, since a default Json is null and an empty array would be
        // written as null instead of [].
        auto a = Json::array();
        for (auto& e : v.AsArray()) a.push_back(ToJsonValue(e));
        return a;
    }
    case Value::Kind::Object: {
        Json o = Json::object();
        for (auto& [k, e] : v.AsObject()) o[k] = ToJsonValue(e);
        return o;
    }
    case Value::Kind::Ref: {
        // A reference whose target is gone is written as null.
        EngineObject* target = v.AsRef().Get();
        if (!target) return nullptr;
        return "@" + std::to_string(target->instanceId());
    }
    }
    return nullptr;
}

} // namespace

bool ParseJson(std::string_view text, Value& out, std::string& error) {
    // With exceptions switched off, a fault yields a discarded value instead of a throw. In that
    // case out is left untouched.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        // parse again with exceptions only to obtain the position of the fault
        try {
            Json ignored = Json::parse(text.begin(), text.end());
            (void)ignored;
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
        }
        if (error.empty()) error = "malformed JSON";
        return false;
    }
    out = FromJson(j);
    return true;
}

std::string ToJson(const Value& v, bool pretty) {
    // An indent of -1 puts everything on one line. The replace handler substitutes invalid UTF-8
    // in strings, where the default one would throw.
    return ToJsonValue(v).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

} // namespace engine
