// A writer process is killed with SIGKILL at random moments while it saves batches; after every
// kill the store must open cleanly and hold exactly one completed batch, never a mix, and never an
// older batch than the one seen after the previous kill.
#include "PrefsFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SecurePrefs.h"

#include <chrono>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using CrashTest = prefs_test::PrefsFixture;

namespace {

constexpr int KILLS = 120;
constexpr int PLAIN_KEYS = 20;
constexpr int SECURE_KEYS = 5;
// The store's atomicity is under test, not key derivation: a light count keeps each round short.
constexpr int ITERATIONS = 1000;
constexpr const char* PASSWORD = "crash test password";
constexpr const char* SALT = "crash test salt";

std::string Key(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// The child's whole life: save batch after batch, each batch one counter value, until killed.
[[noreturn]] void WriteBatchesForever(const std::string& path) {
    Log::SetEcho(false);
    Prefs prefs(path);
    SecurePrefs secure(prefs);
    secure.Init(PASSWORD, SALT, ITERATIONS);
    for (int n = prefs.GetInt("k0") + 1;; ++n) {
        for (int i = 0; i < PLAIN_KEYS; ++i) prefs.SetInt(Key("k", i), n);
        for (int i = 0; i < SECURE_KEYS; ++i) secure.SetInt(Key("s", i), n);
        prefs.SetString("text", std::to_string(n));
        if (n % 7 == 0) prefs.DeleteKey("text"); // deletions are part of the batch too
        prefs.Save();
    }
}

// The batch the store holds, or -1 (with a failure) when its keys disagree.
int CheckOneBatch(const std::string& path) {
    Prefs prefs(path);
    SecurePrefs secure(prefs);
    secure.Init(PASSWORD, SALT, ITERATIONS);
    int n = prefs.GetInt("k0", 0);
    bool consistent = true;
    for (int i = 0; i < PLAIN_KEYS; ++i) consistent &= prefs.GetInt(Key("k", i), 0) == n;
    for (int i = 0; i < SECURE_KEYS; ++i) consistent &= secure.GetInt(Key("s", i), 0) == n;
    if (n > 0 && n % 7 == 0)
        consistent &= !prefs.HasKey("text");
    else if (n > 0)
        consistent &= prefs.GetString("text") == std::to_string(n);
    EXPECT_TRUE(consistent) << "batch " << n << " is mixed with another";
    return consistent ? n : -1;
}

} // namespace

TEST_F(CrashTest, AKilledWriterLeavesExactlyOneCompletedSave) {
    std::mt19937 random(std::random_device{}());
    // Kills land anywhere: while opening, while deriving keys, between saves and inside them.
    std::uniform_int_distribution<int> delayUs(0, 30000);
    auto start = std::chrono::steady_clock::now();
    int last = 0, advanced = 0;
    for (int round = 0; round < KILLS; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteBatchesForever(path);
        usleep(useconds_t(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        int n = CheckOneBatch(path);
        ASSERT_GE(n, last) << "round " << round << ": the store went back to an older save";
        EXPECT_FALSE(log.Contains("damaged")) << "round " << round;
        advanced += n > last;
        last = n;
    }
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_GT(advanced, KILLS / 10) << "many kills should come after some saves";
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d kills, %d batches saved, %.1f s\n", KILLS, last, seconds);
}
