/*
 * Turns an int into four bytes, seals them with the AES-GCM helpers and writes the result as
 * Base64; Decrypt runs the same steps backwards. The constructor decides once whether there is a
 * key, and both methods test key_ before anything else. Failures come back as an empty text or
 * nullopt.
 */
#include "engine/prefs/AesValueCipher.h"

#include "engine/core/Log.h"
#include "engine/prefs/Crypto.h"

#include <algorithm>
#include <cstdint>

namespace engine {

struct AesValueCipher::Key {
    crypto::Key key;
};

namespace {

constexpr size_t BASE64_KEY_SIZE = 44;
// Binds the sealed text to its purpose, so a sealed preference value can't pass for a number.
constexpr std::string_view AAD = "brimble sealed int v1";

} // namespace

AesValueCipher::AesValueCipher(std::string_view base64Key) {
    auto bytes = base64Key.size() == BASE64_KEY_SIZE ? crypto::Base64Decode(base64Key) : std::nullopt;
    // The text length alone doesn't prove the key size: 31, 32 and 33 bytes all encode to 44
    // characters, so the decoded size is checked too.
    if (!bytes || bytes->size() != crypto::KEY_SIZE) {
        Log::Error("prefs: AesValueCipher key is not 32 bytes of Base64 (44 characters, got " +
                   std::to_string(base64Key.size()) + "); the cipher is unusable");
        return;
    }
    key_ = std::make_unique<Key>();
    std::copy(bytes->begin(), bytes->end(), key_->key.bytes.begin());
    std::fill(bytes->begin(), bytes->end(), uint8_t(0));
}

AesValueCipher::~AesValueCipher() = default;
// A move leaves the source without a key, so it then behaves as an invalid cipher.
AesValueCipher::AesValueCipher(AesValueCipher&&) noexcept = default;
AesValueCipher& AesValueCipher::operator=(AesValueCipher&&) noexcept = default;

std::string AesValueCipher::Encrypt(int value) const {
    if (!key_) return {};
    auto v = uint32_t(value);
    // Low byte first, whatever the machine's byte order: -2 becomes FE FF FF FF. With nonce and
    // tag that makes 32 bytes, or 44 Base64 characters.
    uint8_t plain[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    auto sealed = crypto::SealAesGcm(key_->key, crypto::AsBytes(AAD), plain);
    return sealed ? crypto::Base64Encode(*sealed) : std::string();
}

std::optional<int> AesValueCipher::Decrypt(std::string_view text) const {
    if (!key_) return std::nullopt;
    auto bytes = crypto::Base64Decode(text);
    if (!bytes) return std::nullopt;
    auto plain = crypto::OpenAesGcm(key_->key, crypto::AsBytes(AAD), *bytes);
    if (!plain || plain->size() != 4) return std::nullopt;
    const auto& p = *plain;
    return int(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

} // namespace engine
