#pragma once
// Field lists: each component (or plain data struct) declares its fields and callable methods once,
// in a static Describe(Fields<T>&). Scene files, Instantiate, snapshots, UI and animation events,
// the headless runner and debug dumps are all driven from that one list.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Object;
template <class T> class Fields;

// Reads and writes one C++ type as a Value. Specialised below for the types fields may have.
template <class T, class = void> struct FieldCodec;
// Copies one C++ type member to member without a Value (see FieldInfo::copy).
template <class T, class = void> struct FieldCopy;

// Where a copied reference points: given the target of a reference on the source side, its
// counterpart on the destination side, null when that is gone, or the target itself when it lies
// outside what is copied. Instantiate and state copies supply one (see Instantiate.h, StateCopy.h).
class RefRemap {
public:
    virtual EngineObject* operator()(EngineObject* target) const = 0;

protected:
    ~RefRemap() = default;
};

struct FieldInfo {
    std::string name;
    bool isPublic = true;
    bool inherited = false; // declared by a base class of the described type
    bool holdsRefs = false; // the value contains references (remapped by Instantiate)
    std::function<Value(const void* self)> get;
    std::function<bool(void* self, const Value& v, std::string& error)> set;
    // Copies the field from src onto dst (both of the described type) as set(dst, get(src)) would,
    // without going through a Value: plain members are assigned (a PhysicsField through its own
    // assignment, so the write counts), properties go through their getter and setter, and
    // references are passed through remap. False with the reason in error when a setter refuses.
    // Empty for kinds without a typed copy (a UiEvent): CopyField takes get and set for those.
    std::function<bool(void* dst, const void* src, const RefRemap& remap, std::string& error)> copy;
};

enum class ArgKind { None, Bool, Int, Float, String };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Converts the argument to the parameter's type and calls; an argument that does not convert
    // ("yes" for a bool) is refused with the reason in error, and nothing is called. A method
    // without a parameter ignores the argument (a toggle's state reaching a plain handler).
    std::function<bool(void* self, const Value& arg, std::string& error)> invoke;
    // Whether arg would convert, without calling: bindings are checked when their file is read.
    bool (*accepts)(const Value& arg, std::string& error) = nullptr;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* FindMethod(std::string_view n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<Fields<T>&>()))>> : std::true_type {};

template <class T> class Fields {
public:
    explicit Fields(TypeInfo& info) : info_(info) {}

    template <class C, class M> Fields& Public(const char* name, M C::*member) {
        return Add(name, member, true);
    }
    template <class C, class M> Fields& Private(const char* name, M C::*member) {
        return Add(name, member, false);
    }

    // A public value kept behind accessors (a body's velocity lives in the simulation). The setter
    // may return void, or bool with the reason in its error argument.
    template <class C, class G, class S> Fields& Property(const char* name, G (C::*get)() const, S set) {
        static_assert(std::is_base_of_v<C, T>);
        using M = std::remove_cvref_t<G>;
        FieldInfo f;
        f.name = name;
        f.inherited = !std::is_same_v<C, T>;
        f.holdsRefs = FieldCodec<M>::kHoldsRefs;
        f.get = [get](const void* self) {
            return FieldCodec<M>::Write((static_cast<const T*>(self)->*get)());
        };
        f.set = [get, set](void* self, const Value& v, std::string& error) {
            T& t = *static_cast<T*>(self);
            M value = (t.*get)();
            if (!FieldCodec<M>::Read(v, value, error)) return false;
            return CallSetter(t, set, value, error);
        };
        if constexpr (FieldCopy<M>::kTyped)
            f.copy = [get, set](void* dst, const void* src, const RefRemap& remap, std::string& error) {
                T& d = *static_cast<T*>(dst);
                const T& s = *static_cast<const T*>(src);
                if constexpr (!FieldCodec<M>::kHoldsRefs) {
                    return CallSetter(d, set, (s.*get)(), error);
                } else {
                    M value = (d.*get)();
                    return FieldCopy<M>::Copy(value, (s.*get)(), remap, error) &&
                           CallSetter(d, set, value, error);
                }
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method callable by name (UI events, animation events, the runner's call).
    template <class C, class R> Fields& Method(const char* name, R (C::*fn)()) {
        return AddMethod(
            name, ArgKind::None,
            [fn](T& t, const Value&, std::string&) {
                (t.*fn)();
                return true;
            },
            [](const Value&, std::string&) { return true; });
    }
    template <class C, class R, class A> Fields& Method(const char* name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        constexpr ArgKind kind = std::is_same_v<Arg, bool>                        ? ArgKind::Bool
                                 : std::is_integral_v<Arg> || std::is_enum_v<Arg> ? ArgKind::Int
                                 : std::is_floating_point_v<Arg>                  ? ArgKind::Float
                                                                                  : ArgKind::String;
        static_assert(kind != ArgKind::String || std::is_same_v<Arg, std::string>,
                      "methods take none, bool, int, float or string");
        return AddMethod(
            name, kind,
            [fn](T& t, const Value& v, std::string& error) {
                Arg a{};
                if (!FieldCodec<Arg>::Read(v, a, error)) return false;
                (t.*fn)(a);
                return true;
            },
            [](const Value& v, std::string& error) {
                Arg a{};
                return FieldCodec<Arg>::Read(v, a, error);
            });
    }

    // Fields of a base class that has its own Describe, marked as inherited.
    template <class B> Fields& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo baseInfo;
        Fields<B> bf(baseInfo);
        B::Describe(bf);
        for (auto& f : baseInfo.fields) {
            FieldInfo copy = f;
            copy.inherited = true;
            auto get = f.get;
            auto set = f.set;
            copy.get = [get](const void* self) {
                return get(static_cast<const B*>(static_cast<const T*>(self)));
            };
            copy.set = [set](void* self, const Value& v, std::string& e) {
                return set(static_cast<B*>(static_cast<T*>(self)), v, e);
            };
            if (f.copy)
                copy.copy = [c = f.copy](void* dst, const void* src, const RefRemap& remap, std::string& e) {
                    return c(static_cast<B*>(static_cast<T*>(dst)),
                             static_cast<const B*>(static_cast<const T*>(src)), remap, e);
                };
            info_.fields.push_back(std::move(copy));
        }
        for (auto& m : baseInfo.methods) {
            MethodInfo copy = m;
            auto inv = m.invoke;
            copy.invoke = [inv](void* self, const Value& v, std::string& e) {
                return inv(static_cast<B*>(static_cast<T*>(self)), v, e);
            };
            info_.methods.push_back(std::move(copy));
        }
        return *this;
    }

private:
    // The setter may return void, or bool with the reason in error.
    template <class S, class M> static bool CallSetter(T& t, S set, const M& value, std::string& error) {
        if constexpr (std::is_invocable_r_v<bool, S, T&, const M&, std::string&>)
            return (t.*set)(value, error);
        else {
            (t.*set)(value);
            return true;
        }
    }
    template <class C, class M> Fields& Add(const char* name, M C::*member, bool isPublic) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.isPublic = isPublic;
        f.inherited = !std::is_same_v<C, T>;
        f.holdsRefs = FieldCodec<M>::kHoldsRefs;
        f.get = [member](const void* self) {
            return FieldCodec<M>::Write(static_cast<const T*>(self)->*member);
        };
        f.set = [member](void* self, const Value& v, std::string& error) {
            return FieldCodec<M>::Read(v, static_cast<T*>(self)->*member, error);
        };
        if constexpr (FieldCopy<M>::kTyped)
            f.copy = [member](void* dst, const void* src, const RefRemap& remap, std::string& error) {
                return FieldCopy<M>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member,
                                          remap, error);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    Fields& AddMethod(const char* name, ArgKind kind,
                      std::function<bool(T&, const Value&, std::string&)> call,
                      bool (*accepts)(const Value&, std::string&)) {
        info_.methods.push_back({name, kind,
                                 [call](void* self, const Value& v, std::string& e) {
                                     return call(*static_cast<T*>(self), v, e);
                                 },
                                 accepts});
        return *this;
    }

    TypeInfo& info_;
};

// The field list of a plain data struct with a Describe (built once).
template <class S> const TypeInfo& StructInfo() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.type = typeid(S);
        Fields<S> f(i);
        S::Describe(f);
        return i;
    }();
    return info;
}

// ---- codecs ---------------------------------------------------------------------------------

namespace detail {
bool ReadNumber(const Value& v, double& out, std::string& error);
bool ReadFloats(const Value& v, float* out, int count, int minCount, std::string& error);
bool ReadColor(const Value& v, Color& out, std::string& error);
} // namespace detail

template <> struct FieldCodec<bool> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(bool b) { return b; }
    static bool Read(const Value& v, bool& out, std::string& error) {
        if (v.IsBool()) {
            out = v.AsBool();
            return true;
        }
        if (v.IsNumber()) {
            out = v.AsDouble() != 0;
            return true;
        }
        error = "expected a boolean, got " + v.KindName();
        return false;
    }
};

template <class T>
struct FieldCodec<
    T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(T t) { return Value(int64_t(t)); }
    static bool Read(const Value& v, T& out, std::string& error) {
        double d;
        if (v.IsBool()) {
            out = T(v.AsBool() ? 1 : 0);
            return true;
        }
        if (!detail::ReadNumber(v, d, error)) return false;
        if (!(std::fabs(d) < 9.2e18)) { // converting a number beyond 64 bits is undefined behaviour
            error = "expected a whole number within 64 bits, got " + ToJson(v);
            return false;
        }
        out = T(int64_t(d));
        return true;
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(T t) {
        if constexpr (std::is_same_v<T, float>)
            return Value(t);
        else
            return Value(double(t));
    }
    static bool Read(const Value& v, T& out, std::string& error) {
        double d;
        if (!detail::ReadNumber(v, d, error)) return false;
        out = T(d);
        return true;
    }
};

template <> struct FieldCodec<std::string> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(const std::string& s) { return s; }
    static bool Read(const Value& v, std::string& out, std::string& error) {
        if (v.IsString()) {
            out = v.AsString();
            return true;
        }
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        error = "expected a string, got " + v.KindName();
        return false;
    }
};

template <> struct FieldCodec<Vec2> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(Vec2 p) { return Value::Array{Value(p.x), Value(p.y)}; }
    static bool Read(const Value& v, Vec2& out, std::string& error) {
        float f[2] = {out.x, out.y};
        if (!detail::ReadFloats(v, f, 2, 2, error)) return false;
        out = {f[0], f[1]};
        return true;
    }
};

template <> struct FieldCodec<Vec3> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(Vec3 p) { return Value::Array{p.x, p.y, p.z}; }
    static bool Read(const Value& v, Vec3& out, std::string& error) {
        float f[3] = {out.x, out.y, 0};
        if (!detail::ReadFloats(v, f, 3, 2, error)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};

template <> struct FieldCodec<Rect> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(Rect r) { return Value::Array{r.x, r.y, r.width, r.height}; }
    static bool Read(const Value& v, Rect& out, std::string& error) {
        float f[4];
        if (!detail::ReadFloats(v, f, 4, 4, error)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <> struct FieldCodec<Color> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(Color c) { return Value::Array{c.r, c.g, c.b, c.a}; }
    static bool Read(const Value& v, Color& out, std::string& error) {
        return detail::ReadColor(v, out, error);
    }
};

// A field holding any value (e.g. the argument of a UI event binding).
template <> struct FieldCodec<Value> {
    static constexpr bool kHoldsRefs = true;
    static Value Write(const Value& v) { return v; }
    static bool Read(const Value& v, Value& out, std::string&) {
        out = v;
        return true;
    }
};

template <class T> struct FieldCodec<Ref<T>> {
    static constexpr bool kHoldsRefs = true;
    static Value Write(const Ref<T>& r) {
        T* t = r.get();
        if (!t) return Value();
        if constexpr (std::is_base_of_v<EngineObject, T>)
            return RefValue::Of(t);
        else
            return RefValue::Of(dynamic_cast<const EngineObject*>(t));
    }
    static bool Read(const Value& v, Ref<T>& out, std::string& error);
};

template <class T> struct FieldCodec<std::vector<T>> {
    static constexpr bool kHoldsRefs = FieldCodec<T>::kHoldsRefs;
    static Value Write(const std::vector<T>& list) {
        Value::Array a;
        a.reserve(list.size());
        for (auto& e : list) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
    static bool Read(const Value& v, std::vector<T>& out, std::string& error) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (!v.IsArray()) {
            error = "expected an array, got " + v.KindName();
            return false;
        }
        std::vector<T> result(v.AsArray().size());
        for (size_t i = 0; i < result.size(); ++i)
            if (!FieldCodec<T>::Read(v.AsArray()[i], result[i], error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        out = std::move(result);
        return true;
    }
};

template <class T, size_t N> struct FieldCodec<std::array<T, N>> {
    static constexpr bool kHoldsRefs = FieldCodec<T>::kHoldsRefs;
    static Value Write(const std::array<T, N>& list) {
        Value::Array a;
        for (auto& e : list) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
    static bool Read(const Value& v, std::array<T, N>& out, std::string& error) {
        if (!v.IsArray() || v.AsArray().size() > N) {
            error = "expected an array of at most " + std::to_string(N) + ", got " + v.KindName();
            return false;
        }
        for (size_t i = 0; i < v.AsArray().size(); ++i)
            if (!FieldCodec<T>::Read(v.AsArray()[i], out[i], error)) return false;
        return true;
    }
};

// An optional value: null when empty. A value read into an empty one starts from T's default,
// so a partial point ([x, y]) keeps the default z.
template <class T> struct FieldCodec<std::optional<T>> {
    static constexpr bool kHoldsRefs = FieldCodec<T>::kHoldsRefs;
    static Value Write(const std::optional<T>& o) { return o ? FieldCodec<T>::Write(*o) : Value(); }
    static bool Read(const Value& v, std::optional<T>& out, std::string& error) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        T t = out.value_or(T{});
        if (!FieldCodec<T>::Read(v, t, error)) return false;
        out = std::move(t);
        return true;
    }
};

// Plain data structs with their own Describe are written as JSON objects.
template <class S>
struct FieldCodec<S, std::enable_if_t<HasDescribe<S>::value && !std::is_base_of_v<EngineObject, S>>> {
    static constexpr bool kHoldsRefs = true; // conservatively: members may be references
    static Value Write(const S& s) {
        Value out = Value::Members{};
        for (auto& f : StructInfo<S>().fields) out.Set(f.name, f.get(&s));
        return out;
    }
    static bool Read(const Value& v, S& out, std::string& error) {
        if (!v.IsObject()) {
            error = "expected an object, got " + v.KindName();
            return false;
        }
        auto& info = StructInfo<S>();
        for (auto& [k, member] : v.AsObject()) {
            const FieldInfo* f = info.FindField(k);
            if (!f) {
                error = "unknown field \"" + k + "\"";
                return false;
            }
            if (!f->set(&out, member, error)) {
                error = k + ": " + error;
                return false;
            }
        }
        return true;
    }
};

// The object itself, or a component's object (defined with Object).
Object* ObjectOf(EngineObject* e);
// The registered name of a component type, else a readable form of its C++ name.
std::string TypeDisplayName(const std::type_info& type);
template <class T> T* FindComponentOn(Object& o);

namespace detail {
// What a reference to e means as a Ref<T>: e's object for Ref<Object>, else e itself or its
// object's component of type T; null when there is none.
template <class T> T* RefTarget(EngineObject* e) {
    if constexpr (std::is_same_v<T, Object>) {
        return ObjectOf(e);
    } else {
        T* target = dynamic_cast<T*>(e);
        if (!target)
            if (Object* o = ObjectOf(e)) target = FindComponentOn<T>(*o);
        return target;
    }
}
// Passes every reference inside v through remap.
void RemapRefs(Value& v, const RefRemap& remap);
} // namespace detail

template <class T> bool FieldCodec<Ref<T>>::Read(const Value& v, Ref<T>& out, std::string& error) {
    if (v.IsNull()) {
        out.Reset();
        return true;
    }
    if (!v.IsRef()) {
        error = "expected a reference, got " + v.KindName();
        return false;
    }
    EngineObject* e = v.AsRef().Get();
    if (!e) {
        out.Reset();
        return true;
    }
    T* target = detail::RefTarget<T>(e);
    if (!target) {
        error = "the referenced object has no " + TypeDisplayName(typeid(T));
        return false;
    }
    out.Reset(target);
    return true;
}

// ---- typed copies ---------------------------------------------------------------------------
// Each does what writing the source's value through the codec would, minus the Value, and refuses
// what the codec would refuse, with its reason.

// A value without references is assigned.
template <class T, class> struct FieldCopy {
    static constexpr bool kTyped = !FieldCodec<T>::kHoldsRefs && std::is_copy_assignable_v<T>;
    static bool Copy(T& dst, const T& src, const RefRemap&, std::string&) {
        dst = src;
        return true;
    }
};

// A counterpart that T refuses (no such component there) leaves dst as it is.
template <class T> struct FieldCopy<Ref<T>> {
    static constexpr bool kTyped = true;
    static bool Copy(Ref<T>& dst, const Ref<T>& src, const RefRemap& remap, std::string& error) {
        T* t = src.get();
        EngineObject* e = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>)
            e = t;
        else
            e = dynamic_cast<EngineObject*>(t);
        EngineObject* to = e ? remap(e) : nullptr;
        if (to && to == e) {
            dst = src;
        } else if (!to) {
            dst.Reset();
        } else if (T* target = detail::RefTarget<T>(to)) {
            dst.Reset(target);
        } else {
            error = "the referenced object has no " + TypeDisplayName(typeid(T));
            return false;
        }
        return true;
    }
};

template <> struct FieldCopy<Value> {
    static constexpr bool kTyped = true;
    static bool Copy(Value& dst, const Value& src, const RefRemap& remap, std::string&) {
        dst = src;
        detail::RemapRefs(dst, remap);
        return true;
    }
};

// Lists holding references. A list of plain structs starts each element from its default, as
// reading does; a list of references is written in place (no allocation when its length stays),
// so an element refused leaves those before it written.
template <class T> struct FieldCopy<std::vector<T>, std::enable_if_t<FieldCodec<T>::kHoldsRefs>> {
    static constexpr bool kTyped = FieldCopy<T>::kTyped;
    static bool Copy(std::vector<T>& dst, const std::vector<T>& src, const RefRemap& remap,
                     std::string& error) {
        if constexpr (HasDescribe<T>::value) {
            std::vector<T> result(src.size());
            if (!CopyElements(result, src, remap, error)) return false;
            dst = std::move(result);
            return true;
        } else {
            dst.resize(src.size());
            return CopyElements(dst, src, remap, error);
        }
    }

private:
    static bool CopyElements(std::vector<T>& dst, const std::vector<T>& src, const RefRemap& remap,
                             std::string& error) {
        for (size_t i = 0; i < src.size(); ++i)
            if (!FieldCopy<T>::Copy(dst[i], src[i], remap, error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        return true;
    }
};

template <class T, size_t N> struct FieldCopy<std::array<T, N>, std::enable_if_t<FieldCodec<T>::kHoldsRefs>> {
    static constexpr bool kTyped = FieldCopy<T>::kTyped;
    static bool Copy(std::array<T, N>& dst, const std::array<T, N>& src, const RefRemap& remap,
                     std::string& error) {
        for (size_t i = 0; i < N; ++i)
            if (!FieldCopy<T>::Copy(dst[i], src[i], remap, error)) return false;
        return true;
    }
};

template <class T> struct FieldCopy<std::optional<T>, std::enable_if_t<FieldCodec<T>::kHoldsRefs>> {
    static constexpr bool kTyped = FieldCopy<T>::kTyped;
    static bool Copy(std::optional<T>& dst, const std::optional<T>& src, const RefRemap& remap,
                     std::string& error) {
        if (!src) {
            dst.reset();
            return true;
        }
        T t = dst.value_or(T{});
        if (!FieldCopy<T>::Copy(t, *src, remap, error)) return false;
        dst = std::move(t);
        return true;
    }
};

// Copies one field from src onto dst: its typed copy when it has one, else its value read from src,
// references passed through remap, written to dst. False with the reason when the write is refused.
bool CopyField(const FieldInfo& field, void* dst, const void* src, const RefRemap& remap, std::string& error);

// Plain data structs: field by field, as reading their object would.
template <class S>
struct FieldCopy<S, std::enable_if_t<HasDescribe<S>::value && !std::is_base_of_v<EngineObject, S>>> {
    static constexpr bool kTyped = true;
    static bool Copy(S& dst, const S& src, const RefRemap& remap, std::string& error) {
        for (auto& f : StructInfo<S>().fields)
            if (!CopyField(f, &dst, &src, remap, error)) {
                error = f.name + ": " + error;
                return false;
            }
        return true;
    }
};

} // namespace engine
