/*
 * Checks a cipher that turns an int into Base64 text and back under a fixed key. Damaged text,
 * text from another key and a malformed key must give an empty result instead of a wrong number.
 */
#include "engine/prefs/AesValueCipher.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

namespace {
// 32 bytes of Base64 made up for the tests.
constexpr const char* KEY = "dGVzdCBrZXkgZm9yIGJyaW1ibGUgY2lwaGVyIHRlc3Q=";
constexpr const char* OTHER_KEY = "b3RoZXIga2V5IGZvciBicmltYmxlIGNpcGhlciB0ZXM=";
} // namespace

TEST(AesValueCipher, IntegersRoundTripWithAFreshTextEachTime) {
    AesValueCipher cipher(KEY);
    ASSERT_TRUE(cipher.IsValid());
    for (int v : {0, 1, -1, 42, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(v);
        std::string text = cipher.Encrypt(v);
        EXPECT_EQ(cipher.Decrypt(text), v);
        // The same number encrypted twice must differ, so equal values can't be recognised by
        // their text.
        EXPECT_NE(cipher.Encrypt(v), text);
    }
}

TEST(AesValueCipher, DamagedOrForeignTextDecryptsToNothing) {
    AesValueCipher cipher(KEY);
    std::string good = cipher.Encrypt(1000);
    std::string flipped = good;
    // Picks a letter that differs from the present one, so the text surely changes yet stays
    // within the Base64 alphabet.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    // Cutting four characters removes one whole Base64 group, so the length still looks right and
    // the content has to give the damage away.
    const std::string cases[] = {
        flipped,    good.substr(0, good.size() - 4),         good + "AAAA",         "", "not base64 at all!",
        " " + good, AesValueCipher(OTHER_KEY).Encrypt(1000), std::string(200, 'A'),
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(cipher.Decrypt(text), std::nullopt);
    }
}

TEST(AesValueCipher, AKeyThatIsNot32BytesOfBase64LeavesItUnusable) {
    // The longer ones are KEY without its padding, with a character outside the alphabet, and with
    // text after the padding.
    for (const char* key : {"", "short", "dGVzdCBrZXkgZm9yIGJyaW1ibGUgY2lwaGVyIHRlc3Q",
                            "#GVzdCBrZXkgZm9yIGJyaW1ibGUgY2lwaGVyIHRlc3Q=",
                            "dGVzdCBrZXkgZm9yIGJyaW1ibGUgY2lwaGVyIHRlc3Q=AAAA"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        AesValueCipher cipher(key);
        EXPECT_FALSE(cipher.IsValid());
        EXPECT_EQ(cipher.Encrypt(1), "");
        EXPECT_EQ(cipher.Decrypt(AesValueCipher(KEY).Encrypt(1)), std::nullopt);
        EXPECT_TRUE(log.Contains("AesValueCipher key"));
    }
}
