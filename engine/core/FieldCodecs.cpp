/*
 * Reads numbers, float tuples and colours out of Values, points references inside a Value at their
 * counterparts, and copies one field between two objects. The readers return false with the reason
 * in error and build on each other: ReadColor hands anything but a string to ReadFloats, which
 * checks each element with ReadNumber. CopyField needs RemapRefs only for fields without a typed
 * copy.
 */
#include "engine/core/Fields.h"

#include <cstdio>

namespace engine::detail {

bool ReadNumber(const Value& v, double& out, std::string& error) {
    if (v.IsNumber()) {
        out = v.AsDouble();
        return true;
    }
    error = "expected a number, got " + v.KindName();
    return false;
}

bool ReadFloats(const Value& v, float* out, int count, int minCount, std::string& error) {
    if (v.IsObject()) {
        static const char* names[] = {"x", "y", "z", "w"};
        // Absent keys leave what the caller put in out: {"y": 5} read onto a Vec2 of (1, 2) gives
        // (1, 5).
        for (int i = 0; i < count && i < 4; ++i)
            if (const Value* m = v.Find(names[i])) {
                double d;
                if (!ReadNumber(*m, d, error)) return false;
                out[i] = float(d);
            }
        return true;
    }
    if (!v.IsArray() || int(v.AsArray().size()) < minCount || int(v.AsArray().size()) > count) {
        error = "expected an array of " + std::to_string(minCount) +
                (minCount == count ? "" : " to " + std::to_string(count)) + " numbers, got " + v.KindName();
        return false;
    }
    for (size_t i = 0; i < v.AsArray().size(); ++i) {
        double d;
        if (!ReadNumber(v.AsArray()[i], d, error)) return false;
        out[i] = float(d);
    }
    return true;
}

bool ReadColor(const Value& v, Color& out, std::string& error) {
    if (v.IsString()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& s = v.AsString();
        unsigned r, g, b, a = 255;
        // The lengths tell the two forms apart; the first pattern alone would also match
        // "#rrggbbaa" and drop its alpha.
        if ((s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4)) {
            out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
        error = "expected a colour \"#rrggbb\" or [r, g, b, a], got " + v.KindName();
        return false;
    }
    // Alpha starts at 1 rather than out.a, so [r, g, b] gives an opaque colour.
    float f[4] = {out.r, out.g, out.b, 1};
    if (!ReadFloats(v, f, 4, 3, error)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

void RemapRefs(Value& v, const RefRemap& remap) {
    if (v.IsRef()) {
        EngineObject* from = v.AsRef().Get();
        if (!from) return;
        // A reference whose counterpart is gone becomes a null value; one mapped to itself stays
        // as it is.
        if (EngineObject* to = remap(from); to != from) v = to ? Value(RefValue::Of(to)) : Value();
    } else if (v.IsArray()) {
        for (auto& e : v.AsArray()) RemapRefs(e, remap);
    } else if (v.IsObject()) {
        for (auto& [k, e] : v.AsObject()) RemapRefs(e, remap);
    }
}

} // namespace engine::detail

namespace engine {

bool CopyField(const FieldInfo& field, void* dst, const void* src, const RefRemap& remap,
               std::string& error) {
    if (field.copy) return field.copy(dst, src, remap, error);
    Value v = field.get(src);
    // This has to come before set, so that dst receives references to its own side.
    if (field.holdsRefs) detail::RemapRefs(v, remap);
    return field.set(dst, v, error);
}

} // namespace engine
