/*
 * Checks the layer that keeps values encrypted inside an ordinary Prefs store, under hashed key
 * names. Values pass through the secure layer into the shared store, and either layer's Save
 * brings them to the file. Tests then reopen the file with the same password, or alter its rows
 * with raw SQL first. A row that fails authentication must read as absent and be logged once,
 * however often it is looked up.
 */
#include "PrefsFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SecurePrefs.h"

using namespace engine;
using prefs_test::PrefsFixture;

namespace {

constexpr const char* PASSWORD = "test password, not the game's";
constexpr const char* SALT = "test salt";

class SecurePrefsTest : public PrefsFixture {
protected:
    // A store and its secure layer over the test file, opened afresh.
    struct Open {
        explicit Open(const std::string& path) : prefs(path), secure(prefs) { secure.Init(PASSWORD, SALT); }
        // Must stay declared before secure: members are built in this order, and secure is
        // constructed from prefs.
        Prefs prefs;
        SecurePrefs secure;
    };

    // Leaves one saved secret in a closed store and remembers its row name, so a test can then
    // alter that row with raw SQL.
    void SaveSecret(const std::string& key, int value) {
        Open s(path);
        s.secure.SetInt(key, value);
        ASSERT_TRUE(s.secure.Save());
        hashed = s.secure.HashedKey(key);
    }

    // The name under which the file holds the key last given to SaveSecret.
    std::string hashed;
};

} // namespace

TEST_F(SecurePrefsTest, EachTypeRoundTripsAndListsUnderItsOwnName) {
    {
        Open s(path);
        s.secure.SetInt("coins", 1234);
        s.secure.SetFloat("best time", 61.25f);
        s.secure.SetString("unlocked", "world-3");
        s.prefs.SetInt("plain", 1);
        EXPECT_EQ(s.secure.GetInt("coins"), 1234) << "pending secure writes are read back";
        ASSERT_TRUE(s.secure.Save());
    }
    Open s(path);
    EXPECT_EQ(s.secure.GetInt("coins"), 1234);
    EXPECT_EQ(s.secure.GetFloat("best time"), 61.25f);
    EXPECT_EQ(s.secure.GetString("unlocked"), "world-3");
    EXPECT_EQ(s.secure.GetString("coins", "def"), "def") << "type mismatch reads as the default";
    EXPECT_FALSE(s.secure.HasKey("plain"));
    EXPECT_FALSE(s.prefs.HasKey("coins"));

    // Entries come sorted by their own names, which the indexes below rely on. The names are
    // recovered from the file, though its rows are listed under hashes.
    auto entries = s.secure.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "best time");
    EXPECT_EQ(entries[1].key, "coins");
    EXPECT_EQ(std::get<int>(entries[1].value), 1234);
    EXPECT_EQ(std::get<std::string>(entries[2].value), "world-3");
    ASSERT_EQ(s.prefs.Entries().size(), 1u) << "plain listing leaves the sealed keys out";
    EXPECT_EQ(s.prefs.Entries()[0].key, "plain");
}

TEST_F(SecurePrefsTest, NeitherKeyNamesNorValuesAppearInTheFile) {
    {
        Open s(path);
        s.secure.SetString("SecretKeyNameForScan", "SecretValueForScan");
        s.secure.SetInt("SecretCounterForScan", 987654321);
        ASSERT_TRUE(s.secure.Save());
        // Overwrite once, so an earlier version could linger in a free page.
        s.secure.SetInt("SecretCounterForScan", 987654322);
        ASSERT_TRUE(s.secure.Save());
    }
    // Reads the raw bytes instead of querying, so pages that SQLite no longer uses are searched
    // too.
    std::string bytes = ReadBytes(path);
    for (const char* needle :
         {"SecretKeyNameForScan", "SecretValueForScan", "SecretCounterForScan", "987654321", "987654322"}) {
        EXPECT_EQ(bytes.find(needle), std::string::npos) << needle;
    }
    Open s(path);
    // Shows that the values really were stored, since an empty file would pass the search as well.
    EXPECT_EQ(s.secure.GetInt("SecretCounterForScan"), 987654322);
}

TEST_F(SecurePrefsTest, AValueAlteredInTheFileReadsAsAbsentWithOneLogLine) {
    struct Case {
        const char* name;
        // Takes the stored text of the row and returns what to put in its place.
        std::function<std::string(std::string)> alter;
    };
    const Case cases[] = {
        {"one character flipped",
         [](std::string v) {
             v[v.size() / 2] = v[v.size() / 2] == 'A' ? 'B' : 'A';
             return v;
         }},
        {"truncated", [](std::string v) { return v.substr(0, v.size() - 4); }},
        {"not base64", [](std::string) { return std::string("#### plain text ####"); }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the cases, so this writes a good value over the one altered in
        // the case before.
        SaveSecret("coins", 500);
        RawSql("UPDATE prefs SET value = ?1 WHERE key = ?2", {c.alter(RawValue(hashed)), hashed});
        LogCapture log;
        Open s(path);
        EXPECT_EQ(s.secure.GetInt("coins", -1), -1);
        EXPECT_FALSE(s.secure.HasKey("coins"));
        EXPECT_TRUE(s.secure.Entries().empty());
        // Three lookups but one line: the failed row is remembered and not reported again.
        EXPECT_EQ(log.Count("failed authentication"), 1);
        EXPECT_TRUE(log.Contains(hashed));
    }
}

TEST_F(SecurePrefsTest, AValueCopiedToAnotherKeyReadsAsAbsent) {
    std::string from, to;
    {
        Open s(path);
        s.secure.SetInt("coins", 5);
        s.secure.SetInt("gems", 99999);
        ASSERT_TRUE(s.secure.Save());
        from = s.secure.HashedKey("gems");
        to = s.secure.HashedKey("coins");
    }
    // The copied text is genuine and made with the right password. It must fail under "coins"
    // because a value is tied to the key it was sealed for.
    RawSql("UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = ?1) WHERE key = ?2", {from, to});
    LogCapture log;
    Open s(path);
    EXPECT_EQ(s.secure.GetInt("coins", -1), -1);
    EXPECT_EQ(s.secure.GetInt("gems"), 99999);
    EXPECT_TRUE(log.Contains(to));
}

TEST_F(SecurePrefsTest, TheCacheFollowsWritesDeletesAndDeleteAll) {
    Open s(path);
    s.prefs.SetInt("plain", 1);
    s.secure.SetInt("a", 1);
    EXPECT_EQ(s.secure.GetInt("a"), 1);
    // The read above may have cached 1, so this write must replace the cached value too.
    s.secure.SetInt("a", 2);
    EXPECT_EQ(s.secure.GetInt("a"), 2);
    s.secure.DeleteKey("a");
    EXPECT_FALSE(s.secure.HasKey("a"));
    s.secure.SetString("b", "x");
    s.secure.SetInt("c", 3);
    ASSERT_TRUE(s.secure.Save());
    // Reading b here brings it into the cache before DeleteAll has to drop it.
    EXPECT_EQ(s.secure.GetString("b"), "x");

    s.secure.DeleteAll();
    EXPECT_FALSE(s.secure.HasKey("b"));
    EXPECT_TRUE(s.prefs.HasKey("plain")) << "the secure DeleteAll leaves plain keys";
    s.secure.SetInt("c", 4);
    ASSERT_TRUE(s.secure.Save());

    // Goes to the plain store directly, not through the secure layer. Unlike the secure DeleteAll,
    // it removes both kinds of keys.
    s.prefs.DeleteAll();
    EXPECT_FALSE(s.secure.HasKey("c")) << "a cached value must not outlive the store's DeleteAll";
    ASSERT_TRUE(s.prefs.Save());
    Open reopened(path);
    EXPECT_TRUE(reopened.prefs.Entries().empty());
    EXPECT_TRUE(reopened.secure.Entries().empty());
}

TEST_F(SecurePrefsTest, AWrongPasswordOrNoInitReadsNothing) {
    SaveSecret("coins", 7);
    Prefs prefs(path);
    SecurePrefs none(prefs);
    EXPECT_FALSE(none.IsInitialised());
    // Without Init the saved value can't be read, so the default comes back.
    EXPECT_EQ(none.GetInt("coins", -1), -1);
    {
        LogCapture log;
        // A write without Init is dropped with a log line.
        none.SetInt("coins", 1);
        EXPECT_TRUE(log.Contains("not initialised"));
        EXPECT_FALSE(none.Init("", SALT));
    }
    LogCapture log;
    SecurePrefs wrong(prefs);
    // Init accepts a wrong password, since it has nothing to compare it with; the mistake shows
    // later, when keys hash differently and values fail to open.
    ASSERT_TRUE(wrong.Init("another password", SALT));
    EXPECT_NE(wrong.HashedKey("coins"), hashed);
    EXPECT_FALSE(wrong.HasKey("coins"));
    EXPECT_TRUE(wrong.Entries().empty());
    // The lookup of "coins" searches under another hash, while the listing meets the foreign row
    // and rejects it.
    EXPECT_EQ(log.Count("failed authentication"), 1) << "a foreign value fails, once";
}
