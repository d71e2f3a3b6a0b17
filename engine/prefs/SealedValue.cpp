/*
 * Packs a preference's name and value into one encrypted Base64 text and unpacks it again. Seal
 * builds the plaintext with Plain, encrypts it and puts the version and type bytes in front; Open
 * checks those two bytes, decrypts and hands the plaintext to Parse. Both sides build the
 * associated data with Aad, so the two must agree on version, type and hashed key.
 */
#include "engine/prefs/SealedValue.h"

#include <bit>
#include <cstring>

namespace engine::sealed {

namespace {

constexpr uint8_t VERSION = 1;
constexpr size_t HEADER_SIZE = 2;
// The name's length is stored in two bytes, so a longer name can't be represented and Seal returns
// an empty text.
constexpr size_t MAX_NAME = 0xFFFF;

void PutU32(crypto::Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Ties the ciphertext to its header and hashed key: a text copied under another key, or one whose
// type byte was changed, fails to open.
crypto::Bytes Aad(uint8_t type, std::string_view hashedKey) {
    crypto::Bytes aad{VERSION, type};
    aad.insert(aad.end(), hashedKey.begin(), hashedKey.end());
    return aad;
}

crypto::Bytes Plain(std::string_view name, const PrefValue& value) {
    // Length of the name, low byte first, then the name, then the value. "hp" with the int 5 gives
    // 02 00 68 70 05 00 00 00.
    crypto::Bytes plain{uint8_t(name.size()), uint8_t(name.size() >> 8)};
    plain.insert(plain.end(), name.begin(), name.end());
    if (auto* i = std::get_if<int>(&value)) {
        PutU32(plain, uint32_t(*i));
    } else if (auto* f = std::get_if<float>(&value)) {
        PutU32(plain, std::bit_cast<uint32_t>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        plain.insert(plain.end(), s.begin(), s.end());
    }
    return plain;
}

std::optional<Opened> Parse(uint8_t type, const crypto::Bytes& plain) {
    if (plain.size() < 2) return std::nullopt;
    size_t nameSize = size_t(plain[0]) | size_t(plain[1]) << 8;
    if (plain.size() < 2 + nameSize) return std::nullopt;
    Opened out;
    out.name.assign(reinterpret_cast<const char*>(plain.data() + 2), nameSize);
    const uint8_t* rest = plain.data() + 2 + nameSize;
    size_t restSize = plain.size() - 2 - nameSize;
    // A string takes all the remaining bytes, so it needs no length of its own and may be empty.
    if (type == 2) {
        out.value = std::string(reinterpret_cast<const char*>(rest), restSize);
        return out;
    }
    if (restSize != 4) return std::nullopt;
    if (type == 0)
        out.value = int(GetU32(rest));
    else
        out.value = std::bit_cast<float>(GetU32(rest));
    return out;
}

} // namespace

std::string Seal(const crypto::Key& key, std::string_view hashedKey, std::string_view name,
                 const PrefValue& value) {
    if (name.size() > MAX_NAME) return {};
    // The type byte is the variant's index: 0 int, 1 float, 2 string. Reordering PrefValue's
    // alternatives would change the meaning of texts already stored.
    auto type = uint8_t(value.index());
    crypto::Bytes plain = Plain(name, value);
    auto body = crypto::SealAesGcm(key, Aad(type, hashedKey), plain);
    std::fill(plain.begin(), plain.end(), uint8_t(0));
    if (!body) return {};
    crypto::Bytes out{VERSION, type};
    out.insert(out.end(), body->begin(), body->end());
    return crypto::Base64Encode(out);
}

std::optional<Opened> Open(const crypto::Key& key, std::string_view hashedKey, std::string_view text) {
    auto bytes = crypto::Base64Decode(text);
    if (!bytes || bytes->size() < HEADER_SIZE || (*bytes)[0] != VERSION || (*bytes)[1] > 2)
        return std::nullopt;
    uint8_t type = (*bytes)[1];
    std::span<const uint8_t> body(bytes->data() + HEADER_SIZE, bytes->size() - HEADER_SIZE);
    auto plain = crypto::OpenAesGcm(key, Aad(type, hashedKey), body);
    if (!plain) return std::nullopt;
    return Parse(type, *plain);
}

} // namespace engine::sealed
