/*
 * Checks the key-value store against a real file in a temporary folder. Writes collect in memory,
 * where reads see them at once, and Save carries them to the file; most tests therefore close one
 * Prefs and open another to see what was really stored. The later tests spoil the file, block it
 * or create it from several processes. They pin down when a store is moved aside, when it is left
 * alone and values stay in memory, and that racing creators share one file.
 */
#include "PrefsFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using prefs_test::PrefsFixture;

namespace {
using PrefsTest = PrefsFixture;
} // namespace

TEST_F(PrefsTest, EachTypeRoundTripsThroughTheFile) {
    {
        // The inner scope closes this store, so the reads below can come from nothing but the
        // file.
        Prefs prefs(path);
        prefs.SetInt("lives", -7);
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("volume", 0.1f);
        // The smallest positive float: any rounding on the way to the file and back would turn it
        // into zero.
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetString("name", "Brimble \"the\" \xc3\xa9 hero");
        // The length is given because a plain C string would end at the nul and store just "a".
        prefs.SetString("with nul", std::string_view("a\0b", 3));
        prefs.SetString("", "empty key");
        ASSERT_TRUE(prefs.Save());
    }
    Prefs prefs(path);
    EXPECT_EQ(prefs.GetInt("lives"), -7);
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs.GetString("name"), "Brimble \"the\" \xc3\xa9 hero");
    EXPECT_EQ(prefs.GetString("with nul"), std::string("a\0b", 3));
    EXPECT_EQ(prefs.GetString(""), "empty key");
    // Seven, as the empty key counts as an entry like the others.
    EXPECT_EQ(prefs.Entries().size(), 7u);
}

TEST_F(PrefsTest, ReadsSeePendingWritesButOnlySaveReachesTheFile) {
    {
        Prefs prefs(path);
        prefs.SetInt("saved", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("saved", 2);
        prefs.SetString("unsaved", "x");
        // Write, delete and write again on one key: the last pending change wins, so the read
        // gives 3.
        prefs.DeleteKey("saved");
        prefs.SetInt("saved", 3);
        EXPECT_EQ(prefs.GetInt("saved"), 3);
        EXPECT_EQ(prefs.GetString("unsaved"), "x");
        EXPECT_TRUE(prefs.HasPendingChanges());
    }
    Prefs prefs(path);
    // Closing a store doesn't save it: the pending 3 is gone and the saved 1 is back.
    EXPECT_EQ(prefs.GetInt("saved"), 1);
    EXPECT_FALSE(prefs.HasKey("unsaved"));

    prefs.DeleteKey("saved");
    // A pending delete hides the stored row at once, before Save removes it.
    EXPECT_FALSE(prefs.HasKey("saved"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Prefs(path).HasKey("saved"));
}

TEST_F(PrefsTest, DeleteAllIsPendingUntilSaveAndKeepsLaterWrites) {
    {
        Prefs prefs(path);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(prefs.Entries().empty());
    }
    EXPECT_TRUE(Prefs(path).HasKey("a")) << "DeleteAll without Save must not reach the file";

    {
        Prefs prefs(path);
        prefs.DeleteAll();
        // Order counts: DeleteAll drops what came before it, while this later write is kept by the
        // same Save.
        prefs.SetInt("c", 3);
        // Deleting a key that doesn't exist must not make the Save fail.
        prefs.DeleteKey("never there");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasPendingChanges());
    }
    Prefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("c"), 3);
}

TEST_F(PrefsTest, AValueOfAnotherTypeReadsAsTheDefault) {
    Prefs prefs(path);
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "12");
    // Nothing is converted: the text "12" doesn't read as 12, and 2.5 isn't cut to 2.
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("i", "def"), "def");
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_TRUE(prefs.HasKey("s"));
    // A key holds one value of one type, so writing text replaces the int instead of standing
    // beside it.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST_F(PrefsTest, BadWritesAreRefusedWithALogLine) {
    LogCapture log;
    Prefs prefs(path);
    prefs.SetFloat("nan", std::nanf(""));
    // The value is ordinary text; it is the key's "~secure:" start that gets the write refused.
    prefs.SetString("~secure:abc", "forged");
    prefs.DeleteKey("~secure:abc");
    EXPECT_FALSE(prefs.HasKey("nan"));
    EXPECT_FALSE(prefs.HasKey("~secure:abc"));
    EXPECT_TRUE(log.Contains("SetFloat \"nan\" refused"));
    EXPECT_TRUE(log.Contains("SetString \"~secure:abc\" refused"));
}

TEST_F(PrefsTest, StoredRowsThatAreNotOurValuesAreSkippedWithALogLine) {
    {
        Prefs prefs(path);
        prefs.SetInt("good", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // Written past Prefs and its checks: a blob is none of the three types, 9999999999 is above
    // the int limit of 2147483647, and 1e300 is far above the float limit of about 3.4e38.
    RawSql("INSERT INTO prefs (key, value) VALUES ('blob', x'00ff'), ('big', 9999999999), ('huge', 1e300)");
    LogCapture log;
    Prefs prefs(path);
    EXPECT_EQ(prefs.GetInt("good"), 1);
    for (const char* key : {"blob", "big", "huge"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(prefs.HasKey(key));
        EXPECT_TRUE(log.Contains("key \"" + std::string(key) + "\""));
    }
    EXPECT_TRUE(log.Contains(path));
    // Odd rows don't count as damage: the good key stays readable and the file stays in place.
    EXPECT_TRUE(BrokenFiles().empty());
}

// A file that is not a usable store is renamed aside, never deleted, and a fresh store replaces it.
TEST_F(PrefsTest, ADamagedStoreIsMovedAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        // Puts the bad file at the fixture's path, in a folder that is still empty.
        std::function<void(PrefsFixture&)> damage;
    };
    const Case cases[] = {
        {"garbage", [](PrefsFixture& f) { WriteBytes(f.path, std::string(5000, 'G') + "not a database"); }},
        {"zero length", [](PrefsFixture& f) { WriteBytes(f.path, ""); }},
        {"another program's database",
         [](PrefsFixture& f) { f.RawSql("CREATE TABLE scores (player TEXT, points INTEGER)"); }},
        {"wrong columns",
         [](PrefsFixture& f) {
             // The table has the expected name but other columns, so finding a table called prefs
             // is not enough.
             f.RawSql("CREATE TABLE prefs (name TEXT, data BLOB)");
             f.RawSql("PRAGMA user_version=1");
         }},
        {"damaged pages",
         [](PrefsFixture& f) {
             {
                 Prefs prefs(f.path);
                 // 400 values of 40 characters make 16000 bytes, enough to pass the size check of
                 // 3 * 4096 = 12288 below.
                 for (int i = 0; i < 400; ++i)
                     prefs.SetString("key" + std::to_string(i), std::string(40, 'v'));
                 ASSERT_TRUE(prefs.Save());
             }
             std::string bytes = ReadBytes(f.path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4196 to 8191. The first 4096 bytes, with the SQLite header, stay
             // whole, so the file still looks like a database and the damage lies deeper.
             std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 2 * 4096, '\x5a');
             WriteBytes(f.path, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new folder; a file moved aside in the case before would upset the
        // count of exactly one.
        TearDown();
        SetUp();
        c.damage(*this);
        // Taken before Prefs opens the file, to prove that it is moved aside byte for byte.
        std::string damaged = ReadBytes(path);
        {
            LogCapture log;
            Prefs prefs(path);
            EXPECT_TRUE(prefs.Entries().empty());
            auto broken = BrokenFiles();
            ASSERT_EQ(broken.size(), 1u);
            EXPECT_EQ(ReadBytes(broken[0]), damaged);
            EXPECT_TRUE(log.Contains("\"" + path + "\"") && log.Contains("\"" + broken[0] + "\""));
            prefs.SetInt("after", 1);
            ASSERT_TRUE(prefs.Save());
        }
        LogCapture log;
        // A second opening must find a normal store: the value is there and nothing more is moved
        // aside.
        EXPECT_EQ(Prefs(path).GetInt("after"), 1);
        EXPECT_EQ(BrokenFiles().size(), 1u);
        EXPECT_FALSE(log.Contains("damaged"));
    }
}

TEST_F(PrefsTest, EachDamagedFileGetsItsOwnAsideName) {
    for (int i = 0; i < 3; ++i) {
        WriteBytes(path, "junk " + std::to_string(i));
        // Each store closes before the next junk is written. The rounds follow within moments, so
        // an aside name taken from a coarse clock alone would repeat and overwrite an earlier
        // file.
        Prefs prefs(path);
    }
    EXPECT_EQ(BrokenFiles().size(), 3u);
}

TEST_F(PrefsTest, AStoreThatCanNotBeCreatedLivesInMemory) {
    LogCapture log;
    Prefs prefs(dir + "/no/such/folder/prefs.sqlite");
    prefs.SetInt("a", 1);
    // Save succeeds although nothing reaches the disk, so its result doesn't tell a memory-only
    // store from a stored one.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("kept in memory"));
}

// Only proven damage moves a store aside: a file that can't be used for another reason stays as
// it is, and the run keeps its values in memory and says why.
TEST_F(PrefsTest, AStoreUnusableForAnotherReasonThanDamageIsKeptUntouched) {
    sqlite3* holder = nullptr; // another program's connection, holding the file locked
    struct Case {
        const char* name;
        std::function<void(PrefsFixture&)> spoil; // of a store holding "kept" = 7
        const char* reason;
        std::function<void(PrefsFixture&)> checkKept; // once the cause is gone
    };
    const Case cases[] = {
        {"locked by another program",
         [&holder](PrefsFixture& f) {
             ASSERT_EQ(sqlite3_open(f.path.c_str(), &holder), SQLITE_OK);
             // The transaction is left open on purpose: the lock lasts until checkKept closes the
             // connection.
             ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         "in use by another program",
         [&holder](PrefsFixture& f) {
             // Closing rolls the transaction back and frees the file, so the store can be opened
             // from disk again.
             sqlite3_close(holder);
             Prefs after(f.path);
             EXPECT_FALSE(after.IsMemoryOnly());
             EXPECT_EQ(after.GetInt("kept"), 7);
             // A value written during the memory-only run is not carried into the file later.
             EXPECT_EQ(after.GetInt("lost", -1), -1);
         }},
        {"a folder in its place",
         [](PrefsFixture& f) {
             prefs_test::fs::remove(f.path);
             prefs_test::fs::create_directory(f.path);
             // A file inside makes the folder worth checking: it must still be there, with the
             // same content, afterwards.
             WriteBytes(f.path + "/inside", "the player's own file");
         },
         "not a regular file",
         [](PrefsFixture& f) { EXPECT_EQ(ReadBytes(f.path + "/inside"), "the player's own file"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        {
            Prefs prefs(path);
            prefs.SetInt("kept", 7);
            ASSERT_TRUE(prefs.Save());
        }
        c.spoil(*this);
        {
            LogCapture log;
            Prefs prefs(path);
            EXPECT_NE(prefs.MemoryOnlyReason().find(c.reason), std::string::npos) << prefs.MemoryOnlyReason();
            EXPECT_TRUE(log.Contains("kept untouched"));
            prefs.SetInt("lost", 1);
            EXPECT_TRUE(prefs.Save());
            EXPECT_EQ(prefs.GetInt("lost"), 1);
        }
        EXPECT_TRUE(BrokenFiles().empty());
        c.checkKept(*this);
    }
}

// Processes that find no store and create it at the same moment end up sharing one on disk:
// none removes another's half-made copy or falls back to memory.
TEST_F(PrefsTest, ProcessesCreatingTheStoreTogetherShareOneOnDisk) {
    constexpr int ROUNDS = 10, WRITERS = 4;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(round);
        prefs_test::fs::remove(path);
        // A pipe serves as the starting gate. Nothing is written to it; the children wait for its
        // end of file.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int w = 0; w < WRITERS; ++w) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child must close its own copy of the write end, or its read would never
                // reach the end of file.
                close(start[1]);
                char go;
                (void)!read(start[0], &go, 1); // returns when the parent closes its end
                Prefs prefs(path);
                prefs.SetInt("writer" + std::to_string(w), 1);
                // IsMemoryOnly is asked as well, because Save also returns true for a store in
                // memory.
                bool kept = !prefs.IsMemoryOnly() && prefs.Save();
                // Leaves at once; a child that returned from the test would run TearDown and
                // delete the folder the others are using.
                _exit(kept ? 0 : 1);
            }
            children.push_back(child);
        }
        close(start[0]);
        // Closes the last write end, which wakes the waiting children together.
        close(start[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's store was memory-only";
        }
        Prefs after(path);
        // Each writer has its own key, so a missing one means that its store was replaced by
        // another's.
        for (int w = 0; w < WRITERS; ++w) EXPECT_EQ(after.GetInt("writer" + std::to_string(w)), 1) << w;
        EXPECT_TRUE(BrokenFiles().empty());
    }
}
