/*
 * Wraps OpenSSL for text encoding, key derivation, HMAC and authenticated encryption. SealAesGcm
 * and OpenAesGcm share StartGcm, which prepares a context up to the point where the data goes in,
 * and both work on one buffer laid out as nonce, ciphertext and tag. OpenSSL contexts are owned by
 * a smart pointer, so early returns release them.
 */
#include "engine/prefs/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace engine::crypto {

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Counts the '=' padding, or -1 when the text is not canonical Base64 (EVP_DecodeBlock alone
// would accept surrounding whitespace and hides the padding in its length).
int Base64Padding(std::string_view text) {
    if (text.size() % 4 != 0) return -1;
    size_t end = text.size();
    int padding = 0;
    // Stops at two, so in "Q===" the third '=' is left for the alphabet check below, which refuses
    // it.
    while (padding < 2 && end > 0 && text[end - 1] == '=') {
        --end;
        ++padding;
    }
    for (size_t i = 0; i < end; ++i) {
        if (!IsBase64Char(text[i])) return -1;
    }
    return padding;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Starts an AES-256-GCM context with the key, nonce and associated data.
CipherCtx StartGcm(const Key& key, const uint8_t* nonce, std::span<const uint8_t> aad, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return nullptr;
    int enc = encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) != 1) return nullptr;
    // The order of these calls matters: the cipher is chosen first, then the nonce length, and
    // then the key and nonce are loaded, because the nonce is read using the length already set.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE_SIZE, nullptr) != 1) return nullptr;
    if (EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), nonce, enc) != 1) return nullptr;
    int len = 0;
    // A null output buffer tells OpenSSL that this is associated data: authenticated but not
    // encrypted. It has to go in before any of the message.
    if (!aad.empty() && EVP_CipherUpdate(ctx.get(), nullptr, &len, aad.data(), int(aad.size())) != 1) {
        return nullptr;
    }
    return ctx;
}

} // namespace

Key::~Key() {
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory about to go
    // away.
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::string Base64Encode(std::span<const uint8_t> data) {
    // Four characters for every started group of three bytes, so 32 bytes give 44. EVP_EncodeBlock
    // also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), int(data.size()));
    out.resize(size_t(len));
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    int padding = Base64Padding(text);
    if (padding < 0) return std::nullopt;
    Bytes out(text.size() / 4 * 3);
    if (text.empty()) return out;
    int len =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields 3, and taking off the padding of
    // 2 leaves the single byte 'A'. Its error value of -1 is below any padding, so this test
    // catches it as well.
    if (len < padding) return std::nullopt;
    out.resize(size_t(len - padding));
    return out;
}

std::string HexEncode(std::span<const uint8_t> data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::optional<Key> DerivePbkdf2(std::string_view password, std::string_view salt, int iterations) {
    Key key;
    auto saltBytes = AsBytes(salt);
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), saltBytes.data(), int(saltBytes.size()),
                          iterations, EVP_sha256(), int(key.bytes.size()), key.bytes.data()) != 1) {
        return std::nullopt;
    }
    return key;
}

// The digest is 32 bytes, the same as KEY_SIZE, so it fits a Key and is wiped like one.
Key HmacSha256(const Key& key, std::string_view data) {
    Key out;
    unsigned int len = 0;
    auto bytes = AsBytes(data);
    HMAC(EVP_sha256(), key.bytes.data(), int(key.bytes.size()), bytes.data(), bytes.size(), out.bytes.data(),
         &len);
    return out;
}

std::optional<Bytes> SealAesGcm(const Key& key, std::span<const uint8_t> aad,
                                std::span<const uint8_t> plain) {
    Bytes out(NONCE_SIZE + plain.size() + TAG_SIZE);
    // The nonce is written straight into the output, where StartGcm then reads it. It must be
    // fresh for each seal: repeating one under the same key breaks GCM's secrecy and
    // authentication.
    if (RAND_bytes(out.data(), int(NONCE_SIZE)) != 1) return std::nullopt;
    CipherCtx ctx = StartGcm(key, out.data(), aad, true);
    if (!ctx) return std::nullopt;
    int len = 0;
    uint8_t* body = out.data() + NONCE_SIZE;
    if (!plain.empty() && EVP_CipherUpdate(ctx.get(), body, &len, plain.data(), int(plain.size())) != 1) {
        return std::nullopt;
    }
    // GCM adds no bytes here, but the tag can be fetched only after this call has finished it.
    if (EVP_CipherFinal_ex(ctx.get(), body + plain.size(), &len) != 1) return std::nullopt;
    uint8_t* tag = body + plain.size();
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE, tag) != 1) return std::nullopt;
    return out;
}

std::optional<Bytes> OpenAesGcm(const Key& key, std::span<const uint8_t> aad,
                                std::span<const uint8_t> sealed) {
    // Without this check the unsigned subtraction below would wrap round for short input. Exactly
    // 28 bytes is allowed and means an empty message.
    if (sealed.size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;
    size_t bodySize = sealed.size() - NONCE_SIZE - TAG_SIZE;
    CipherCtx ctx = StartGcm(key, sealed.data(), aad, false);
    if (!ctx) return std::nullopt;
    Bytes plain(bodySize);
    int len = 0;
    const uint8_t* body = sealed.data() + NONCE_SIZE;
    if (bodySize > 0 && EVP_CipherUpdate(ctx.get(), plain.data(), &len, body, int(bodySize)) != 1) {
        return std::nullopt;
    }
    // OpenSSL takes the expected tag through a non-const pointer but only reads it.
    auto* tag = const_cast<uint8_t*>(body + bodySize);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag) != 1) return std::nullopt;
    uint8_t scratch[16];
    // This is where the tag is compared. Until it succeeds, plain holds unverified bytes, so on a
    // mismatch they are wiped and not returned.
    if (EVP_CipherFinal_ex(ctx.get(), scratch, &len) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

} // namespace engine::crypto
