#pragma once
// A light, JSON-shaped value: what field lists read and write. Scene files, the headless runner,
// instantiation and snapshots all speak it, so no reader needs to know a component's C++ types.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class EngineObject;

// A reference to a live scene object or component, by handle.
struct RefValue {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const RefValue&) const = default;
    EngineObject* Get() const;
    static RefValue Of(const EngineObject* target);
};

class Value {
public:
    using Array = std::vector<Value>;
    using Members = std::vector<std::pair<std::string, Value>>;
    enum class Kind { Null, Bool, Int, Float, String, Array, Object, Ref };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(int64_t(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(float f) : data_(ShortestDouble(f)) {} // 0.1f reads back as 0.1, not 0.100000001
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Members m) : data_(std::move(m)) {}
    Value(RefValue r) : data_(r) {}

    Kind kind() const { return Kind(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsRef() const { return kind() == Kind::Ref; }

    bool AsBool() const { return std::get<bool>(data_); }
    int64_t AsInt() const { return IsInt() ? std::get<int64_t>(data_) : int64_t(std::get<double>(data_)); }
    double AsDouble() const { return IsInt() ? double(std::get<int64_t>(data_)) : std::get<double>(data_); }
    const std::string& AsString() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return std::get<Array>(data_); }
    Array& AsArray() { return std::get<Array>(data_); }
    const Members& AsObject() const { return std::get<Members>(data_); }
    Members& AsObject() { return std::get<Members>(data_); }
    RefValue AsRef() const { return std::get<RefValue>(data_); }

    const Value* Find(std::string_view key) const; // member of an object value, or null
    void Set(std::string_view key, Value v);       // adds or replaces a member (makes an object)

    // "a number", "a string", …: for error messages.
    std::string KindName() const;

    bool operator==(const Value&) const = default;

    // The double whose shortest decimal form is the float's shortest decimal form.
    static double ShortestDouble(float f);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members, RefValue> data_;
};

// JSON text ↔ Value. References are written as "@<instance id>" in dumps and read back as strings.
bool ParseJson(std::string_view text, Value& out, std::string& error);
std::string ToJson(const Value& v, bool pretty = false);

} // namespace engine
