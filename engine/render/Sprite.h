#pragma once
// A sprite field: the asset name of a sprite ("player/body" is assets/sprites/player/body.svg or
// .png). Scene files and animation clips write it as a plain string; the renderer resolves the name
// to the loaded sprite once and keeps the answer until the name changes.
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct SpriteInfo;

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string_view name) : name_(name) {}
    Sprite(const Sprite& o) : name_(o.name_) {}
    Sprite& operator=(const Sprite& o) {
        Set(o.name_);
        return *this;
    }
    Sprite& operator=(std::string_view name) {
        Set(name);
        return *this;
    }
    Sprite& operator=(const char* name) { return *this = std::string_view(name); }

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    // Same name: keeps the resolved sprite, so an animation writing the same frame costs nothing.
    void Set(std::string_view name) {
        if (name == name_) return;
        name_ = name;
        resolved_ = nullptr;
        library_ = 0;
    }
    bool operator==(const Sprite& o) const { return name_ == o.name_; }

private:
    friend class SpriteLibrary;
    std::string name_;
    // which library resolved it: sprites are loaded per world
    mutable const SpriteInfo* resolved_ = nullptr;
    mutable uint32_t library_ = 0;
};

template <> struct FieldCodec<Sprite> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(const Sprite& s) { return s.name(); }
    static bool Read(const Value& v, Sprite& out, std::string& error) {
        if (v.IsNull()) {
            out.Set("");
            return true;
        }
        if (!v.IsString()) {
            error = "expected a sprite name, got " + v.KindName();
            return false;
        }
        out.Set(v.AsString());
        return true;
    }
};

} // namespace engine
