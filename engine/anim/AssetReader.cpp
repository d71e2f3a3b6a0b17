/*
 * Reads typed members out of one JSON object and throws AssetError, with the object's place in
 * front, when a member is missing or has the wrong type. The required getters go through Require
 * and the optional ones through Find, and failures end in Fail, which builds its text with At.
 * ParseObject comes first: it supplies the root value that readers then refer to.
 */
#include "engine/anim/AssetReader.h"

#include <cmath>

namespace engine::anim_detail {

namespace {
// Array returns a reference, so the result for an absent key has to be an object that outlives the
// call.
const Value::Array& EmptyArray() {
    static const Value::Array empty;
    return empty;
}
} // namespace

std::string At(std::string_view place, std::string_view message) {
    if (place.empty()) return std::string(message);
    return std::string(place) + ": " + std::string(message);
}

Value ParseObject(std::string_view text) {
    Value v;
    std::string error;
    if (!ParseJson(text, v, error)) throw AssetError("malformed JSON: " + error);
    if (!v.IsObject()) throw AssetError("expected a JSON object at the top, got " + v.KindName());
    return v;
}

// Only a reference to v is kept, so the value must outlive the reader. Checking the kind here lets
// the other methods assume an object.
AssetReader::AssetReader(const Value& v, std::string place) : v_(v), place_(std::move(place)) {
    if (!v_.IsObject()) Fail("expected an object, got " + v_.KindName());
}

void AssetReader::Fail(std::string_view message) const {
    throw AssetError(At(place_, message));
}

void AssetReader::OnlyKeys(std::initializer_list<std::string_view> names) const {
    for (auto& [key, value] : v_.AsObject()) {
        bool known = false;
        for (std::string_view n : names) known = known || key == n;
        if (!known) Fail("unknown key \"" + key + "\"");
    }
}

const Value& AssetReader::Require(std::string_view key) const {
    const Value* v = v_.Find(key);
    if (!v) Fail("missing \"" + std::string(key) + "\"");
    return *v;
}

std::string AssetReader::String(std::string_view key) const {
    const Value& v = Require(key);
    if (!v.IsString()) Fail("\"" + std::string(key) + "\": expected a string, got " + v.KindName());
    return v.AsString();
}

// The fallback stands in for an absent key only; a present value of the wrong type still fails,
// here and in the other optional getters.
std::string AssetReader::String(std::string_view key, std::string_view fallback) const {
    return Find(key) ? String(key) : std::string(fallback);
}

float AssetReader::Number(std::string_view key) const {
    const Value& v = Require(key);
    // Infinite and NaN values are refused too, so the range checks made by callers compare real
    // numbers.
    if (!v.IsNumber() || !std::isfinite(v.AsDouble()))
        Fail("\"" + std::string(key) + "\": expected a number, got " + v.KindName());
    return float(v.AsDouble());
}

float AssetReader::Number(std::string_view key, float fallback) const {
    return Find(key) ? Number(key) : fallback;
}

bool AssetReader::Bool(std::string_view key, bool fallback) const {
    const Value* v = Find(key);
    if (!v) return fallback;
    if (!v->IsBool()) Fail("\"" + std::string(key) + "\": expected true or false, got " + v->KindName());
    return v->AsBool();
}

const Value::Array& AssetReader::Array(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return EmptyArray();
    if (!v->IsArray()) Fail("\"" + std::string(key) + "\": expected an array, got " + v->KindName());
    return v->AsArray();
}

} // namespace engine::anim_detail
