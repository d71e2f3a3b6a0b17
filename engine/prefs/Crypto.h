#pragma once
// Private to engine/prefs: the few OpenSSL primitives the secure layer and the value cipher need,
// behind plain types so that no OpenSSL header reaches the rest of the engine.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;
constexpr size_t KEY_SIZE = 32;   // AES-256 and HMAC-SHA256 keys
constexpr size_t NONCE_SIZE = 12; // AES-GCM nonce, fresh from the random source for every seal
constexpr size_t TAG_SIZE = 16;   // AES-GCM authentication tag

// 32 bytes of key material, wiped when it goes away.
struct Key {
    std::array<uint8_t, KEY_SIZE> bytes{};
    Key() = default;
    Key(const Key&) = default;
    Key& operator=(const Key&) = default;
    ~Key();
};

std::string Base64Encode(std::span<const uint8_t> data);
// Strict: only the standard alphabet with '=' padding at the end; anything else is nullopt.
std::optional<Bytes> Base64Decode(std::string_view text);
std::string HexEncode(std::span<const uint8_t> data);

std::optional<Key> DerivePbkdf2(std::string_view password, std::string_view salt, int iterations);
Key HmacSha256(const Key& key, std::string_view data);

// Sealed form: nonce | ciphertext | tag. Open returns nullopt for anything not sealed under this
// key and associated data, whatever its length or content.
std::optional<Bytes> SealAesGcm(const Key& key, std::span<const uint8_t> aad, std::span<const uint8_t> plain);
std::optional<Bytes> OpenAesGcm(const Key& key, std::span<const uint8_t> aad,
                                std::span<const uint8_t> sealed);

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace engine::crypto
