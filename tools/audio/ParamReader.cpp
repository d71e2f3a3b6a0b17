/*
 * Checks JSON objects field by field against the kinds and ranges a generator accepts. Each read
 * goes through Field, which notes the key as known, and Finish then refuses a key of the object
 * that was not asked for. The caller's error string doubles as the state: it must be empty at the
 * start, and once it is filled later reads change nothing.
 */
#include "tools/audio/ParamReader.h"

#include <cmath>
#include <sstream>

namespace tools {
namespace {
std::string Show(float v) {
    // Stream formatting drops trailing zeros, so a limit of 0.05 reads as 0.05 and not 0.050000.
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

ParamReader::ParamReader(const engine::Value& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {
    if (!object_.IsObject() && ok()) error_ = where_ + ": expected an object, got " + object_.KindName();
}

const engine::Value* ParamReader::Field(const char* key) {
    // Noted even after an error or when the field is absent, because optional fields must count as
    // known too.
    known_.emplace_back(key);
    return ok() ? object_.Find(key) : nullptr;
}

void ParamReader::Fail(const char* key, const std::string& message) {
    if (ok()) error_ = where_ + ": field \"" + key + "\": " + message;
}

void ParamReader::Number(const char* key, float& out, float min, float max) {
    const engine::Value* v = Field(key);
    if (!v) return;
    if (!v->IsNumber()) return Fail(key, "expected a number, got " + v->KindName());
    float f = float(v->AsDouble());
    // NaN passes both range comparisons, so it needs the finite test.
    if (!std::isfinite(f) || f < min || f > max)
        return Fail(key, "expected a number from " + Show(min) + " to " + Show(max) + ", got " + Show(f));
    out = f;
}

void ParamReader::Integer(const char* key, int& out, int min, int max) {
    float f = float(out);
    Number(key, f, float(min), float(max));
    // If Number failed or the field is absent, f still holds the old whole value, so no second
    // error arises.
    if (f != std::floor(f)) return Fail(key, "expected a whole number, got " + Show(f));
    out = int(f);
}

void ParamReader::WaveShape(const char* key, Wave& out) {
    std::string name;
    Text(key, name);
    if (!name.empty() && !ParseWave(name, out))
        Fail(key, std::string("expected ") + kWaveNames + ", got \"" + name + "\"");
}

void ParamReader::Text(const char* key, std::string& out) {
    const engine::Value* v = Field(key);
    if (!v) return;
    if (!v->IsString()) return Fail(key, "expected a string, got " + v->KindName());
    out = v->AsString();
}

// Call it after the last read: a field read later would be reported here as unknown.
bool ParamReader::Finish() {
    if (!ok()) return false;
    for (auto& [key, value] : object_.AsObject()) {
        bool known = false;
        for (auto& k : known_) known = known || k == key;
        if (known) continue;
        std::string list;
        for (auto& k : known_) list += (list.empty() ? "" : ", ") + k;
        error_ = where_ + ": field \"" + key + "\": unknown (expected one of " + list + ")";
        return false;
    }
    return true;
}

bool ParseSourceFile(const std::string& text, const std::string& file, engine::Value& out,
                     std::string& error) {
    std::string why;
    if (!engine::ParseJson(text, out, why)) {
        error = file + ": " + why;
        return false;
    }
    if (!out.IsObject()) {
        error = file + ": expected a JSON object, got " + out.KindName();
        return false;
    }
    return true;
}

} // namespace tools
