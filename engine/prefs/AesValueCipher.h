#pragma once
// Seals one integer into Base64 text and back with AES-256-GCM under a caller's key (44 Base64
// characters, 32 bytes; the game keeps it in assets/settings.json). Each Encrypt uses a fresh
// nonce, so the same number gives a different text every time. Decrypt gives nullopt for any
// damaged, foreign or malformed text; nothing throws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AesValueCipher {
public:
    // A key that is not 32 bytes of Base64 is logged and leaves the cipher invalid: Encrypt then
    // gives an empty text and Decrypt nullopt.
    explicit AesValueCipher(std::string_view base64Key);
    ~AesValueCipher();
    AesValueCipher(AesValueCipher&&) noexcept;
    AesValueCipher& operator=(AesValueCipher&&) noexcept;

    bool IsValid() const { return key_ != nullptr; }
    std::string Encrypt(int value) const;
    std::optional<int> Decrypt(std::string_view text) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

} // namespace engine
