// What is saved survives the end of a run, a reopen and a killed process; the settings that key
// the store are checked when they are read.
#include "SaveFixture.h"

#include "engine/core/SceneManager.h"
#include "game/save/SaveSettings.h"

#include <algorithm>
#include <chrono>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using game::Data;
using game::InventoryType;
using PersistenceTest = save_test::SaveFixture;

// Writes values through Data, throws the running state away and checks what the store file gives
// back. NextRun stands for an orderly restart and a forked child that kills itself for a crash;
// there the parent closes its store first and opens it again with its first read, once the child
// is gone. The other cases time a cold open and check the settings that key the store, down to a
// broken file that leaves Data callable but storing nothing.
TEST_F(PersistenceTest, EveryKindOfValueComesBackInTheNextRun) {
    Data::SetLevelUnlocked(1);
    Data::SetLevelStarBatch(1, true, false, true);
    Data::SetLevelFinished(1);
    Data::SetSecretIngredientStatus(1, 2);
    Data::SetSharedStatus(0, true);
    Data::SetCarrotStatusBatch(1, std::vector<int>{0, 2}, true);
    Data::SetMaxCarots(1, 3);
    Data::SetItemCount(InventoryType::Matches, 2);
    Data::SetCoinCount(750);
    Data::SetSkinUnlocked(1);
    Data::SetSelectedSkin(1);
    Data::SetSoundsOnOff(false);
    Data::SetAnimationPlayed(1);
    // The read itself marks the first start as used, which is why the same call gives false after
    // the reopen.
    EXPECT_TRUE(Data::IsFirstTimeStart());

    NextRun();
    // Level 1 carries F for finished where the others have N, finishing it also turned Level.2 to
    // U, and Level.0 ends in S from the shared status although it is still locked.
    EXPECT_EQ(Secure("Level.1"), "U010101FCN");
    EXPECT_EQ(Secure("Level.2"), "U000000NCN");
    EXPECT_EQ(Secure("Level.0"), "L000000NCS");
    EXPECT_TRUE(Data::GetLevelFinished(1));
    EXPECT_TRUE(Data::GetLevelUnlocked(2));
    EXPECT_EQ(Data::RecipeStarsCollected(1), 2);
    EXPECT_TRUE(Data::GetSecretIngredientStatus(1, 2));
    EXPECT_TRUE(Data::GetShareStatus(0));
    // A carrot's number is its position in the string, so the batch 0 and 2 gives 1, 0, 1.
    EXPECT_EQ(Secure("Carrots_1"), "101");
    EXPECT_EQ(Data::GetMaxCarrotsOnLevel(1), 3);
    EXPECT_EQ(Data::GetItemCount(InventoryType::Matches), 2);
    EXPECT_EQ(Data::GetCoinCount(), 750);
    EXPECT_TRUE(Data::GetSkinUnlocked(1));
    EXPECT_EQ(Data::GetSelectedSkin(), 1);
    EXPECT_FALSE(Data::GetSoundsOnOff());
    EXPECT_TRUE(Data::HasAnimationPlayed(1));
    EXPECT_FALSE(Data::IsFirstTimeStart());
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(PersistenceTest, AFinishedLevelSurvivesAKillRightAfterIt) {
    Data::SetLevelUnlocked(4);
    Data::Close(); // the child opens the store itself
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Data::SetLevelFinished(4);
        // SIGKILL can't be caught, so no destructor or late commit runs in the child; what the
        // parent finds was written before SetLevelFinished returned.
        raise(SIGKILL);
    }
    int status = 0;
    // Waiting first means the child no longer holds the file when the parent opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_TRUE(Data::GetLevelFinished(4));
    EXPECT_TRUE(Data::GetLevelUnlocked(5));
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST_F(PersistenceTest, AKillLosesOnlyTheCurrentScenesUnsavedFlags) {
    save_test::WriteFile(Assets() / "scenes" / "Next.json", R"({"objects": []})");
    Data::Close(); // the child opens the store itself
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Data::CommitAtSceneLoads(*world);
        Data::CommitAtSceneLoads(*world); // one commit object however often it is asked for
        Data::SetAnimationPlayed(2);      // none of these saves on its own
        Data::IsFirstTimeStart();
        Data::SetSelectedSkin(2);
        world->GetService<engine::SceneManager>().Load("Next");
        // The commit hangs on the scene load, so the three values set above reach the file here
        // and the one set next is still pending at the kill.
        world->SwitchScenesNow();
        Data::SetAnimationPlayed(3); // the current scene's
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_TRUE(Data::HasAnimationPlayed(2));
    EXPECT_FALSE(Data::IsFirstTimeStart());
    EXPECT_EQ(Data::GetSelectedSkin(), 2);
    EXPECT_FALSE(Data::HasAnimationPlayed(3));
}

TEST_F(PersistenceTest, OpeningTheStoreAndTheCacheFitsInAFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "timing means nothing under the address sanitizer";
#endif
    double best = 1e9;
    for (int round = 0; round < 3; ++round) { // the best of three, so a busy machine doesn't decide
        // Closing in each round makes SetupCache open the store from the file again rather than
        // find it ready.
        Data::Close();
        auto start = std::chrono::steady_clock::now();
        Data::SetupCache();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // generous for debug builds; bench_save measures it properly
    EXPECT_LT(best, 16.0) << "the main menu opens the store on its first frame";
}

TEST_F(PersistenceTest, TheShippedSettingsHaveTheDesignedShape) {
    game::SaveSettings s = game::SaveSettings::Load();
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.password.size(), 4u);
    EXPECT_EQ(s.salt.size(), 16u);
    EXPECT_EQ(s.coinKey.size(), 44u);
    // The right length alone would not show that the cipher takes the key.
    EXPECT_TRUE(engine::AesValueCipher(s.coinKey).IsValid());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PersistenceTest, BrokenSettingsNameTheFieldAndLeaveAStoreThatStoresNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"no save block", "{}", "field \"save\""},
        {"no password", R"({"save": {"salt": "s", "coinKey": "k"}})", "\"save.password\""},
        {"an empty salt", R"({"save": {"password": "p", "salt": "", "coinKey": "k"}})", "\"save.salt\""},
        {"a numeric coin key", R"({"save": {"password": "p", "salt": "s", "coinKey": 5}})",
         "\"save.coinKey\""},
        {"no iterations",
         R"({"save": {"password": "p", "salt": "s", "coinKey": "k", "pbkdf2Iterations": 0}})",
         "\"save.pbkdf2Iterations\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case's message must not satisfy this one's checks.
        log.Clear();
        EXPECT_FALSE(game::SaveSettings::Parse(c.text, "assets/settings.json").valid);
        EXPECT_TRUE(log.Contains(std::string("save settings \"assets/settings.json\": ")));
        EXPECT_TRUE(log.Contains(c.message));
    }

    // Replaces the test's own copy of the settings, so the reopened store has no valid settings to
    // work from.
    save_test::WriteFile(Assets() / "settings.json", "{}");
    NextRun();
    Data::SetLevelUnlocked(1);
    Data::SetCoinCount(100);
    // Zero rather than 100: the refused balance isn't kept in memory either.
    EXPECT_EQ(Data::GetCoinCount(), 0);
    EXPECT_TRUE(NothingStored());
    EXPECT_TRUE(log.Contains("is not stored"));
}
