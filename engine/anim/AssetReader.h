#pragma once
// Private to engine/anim: reading animation assets (JSON objects) with errors that name the place.
// A reader throws AssetError; the loaders catch it and turn it into one message naming the file.
#include "engine/core/Value.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::anim_detail {

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object of an asset and where it sits in the file ("layer \"Base\" state \"Run\"").
class AssetReader {
public:
    AssetReader(const Value& v, std::string place);

    const std::string& place() const { return place_; }
    [[noreturn]] void Fail(std::string_view message) const;

    // Every member must be one of these names, so that a misspelt key is reported, not ignored.
    void OnlyKeys(std::initializer_list<std::string_view> names) const;

    const Value* Find(std::string_view key) const { return v_.Find(key); }
    const Value& Require(std::string_view key) const;
    std::string String(std::string_view key) const; // required
    std::string String(std::string_view key, std::string_view fallback) const;
    float Number(std::string_view key) const; // required
    float Number(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    // The array under key; empty when absent.
    const Value::Array& Array(std::string_view key) const;

private:
    const Value& v_;
    std::string place_;
};

// "place: message", or the message alone at the top of a file.
std::string At(std::string_view place, std::string_view message);
// The text of a file parsed as a JSON object; throws on malformed JSON.
Value ParseObject(std::string_view text);

} // namespace engine::anim_detail
