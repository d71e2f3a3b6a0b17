// The level status record, the unlock rules over it, and what happens to bad level numbers and
// damaged records.
#include "SaveFixture.h"

#include "game/core/BrimbleSceneManager.h"

#include <climits>
#include <functional>
#include <vector>

using game::Data;
using LevelStatusTest = save_test::SaveFixture;

namespace {

// Returns the stored text, not what the getters make of it. Position 0 is the lock (U or L), 1 to
// 3 the ingredients, 4 to 6 the stars, 7 finished (F or N), 8 the chest (O or C) and 9 the share
// (S or N). "U000010FON" is thus unlocked, with the second star, finished, chest open and not
// shared.
std::string Record(int n) {
    return LevelStatusTest::Secure("Level." + std::to_string(n));
}

// Starts at 1, so an unlocked record 0 does not show up here.
std::vector<int> UnlockedLevels() {
    std::vector<int> out;
    for (int n = 1; n <= Data::MaxLevels(); ++n) {
        if (Data::GetLevelUnlocked(n)) out.push_back(n);
    }
    return out;
}

// The fields of the end-of-level result that the store reads.
struct LevelResult {
    // SetLevelStarBatch reads these members by name from a type it cannot know beforehand, so the
    // names have to match what it expects.
    bool firstStar, secondStar, thirdStar;
};

// Stars fill up from the first: 2 gives true, true, false. Passing 0 clears nothing, because a
// batch only adds stars.
void EarnStars(int level, int stars) {
    Data::SetLevelStarBatch(level, stars > 0, stars > 1, stars > 2);
}

} // namespace

TEST_F(LevelStatusTest, ANewPlayerReadsAsDefaultsAndReadingStoresNothing) {
    EXPECT_EQ(Data::MaxLevels(), LEVELS);
    for (int n = 1; n <= LEVELS; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Data::GetLevelUnlocked(n));
        EXPECT_FALSE(Data::GetLevelFinished(n));
        EXPECT_FALSE(Data::GetChestStatus(n));
        EXPECT_FALSE(Data::GetLevelStar(n, Data::LEVEL_FIRST_STAR));
        EXPECT_FALSE(Data::GetSecretIngredientStatus(n, 1));
        EXPECT_EQ(Data::RecipeStarsCollected(n), 0);
    }
    EXPECT_FALSE(Data::GetShareStatus(0));
    EXPECT_TRUE(NothingStored());
    // A record that was never written is the normal state of a new player, so reading it must not
    // be logged as damage.
    EXPECT_TRUE(log.lines().empty());
}

// Every case starts from an empty store, whose default record is "L000000NCN", so the expected
// text shows exactly which position the setter touched. Ingredient IDs 1 to 3 and star numbers 4
// to 6 are themselves positions in that text.
TEST_F(LevelStatusTest, EachSetterChangesItsOwnPositionOfTheStoredRecord) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> get;
        const char* record; // record 3 afterwards, as stored and after the next run
    };
    const Case cases[] = {
        {"unlocked", [] { Data::SetLevelUnlocked(3); }, [] { return Data::GetLevelUnlocked(3); },
         "U000000NCN"},
        {"ingredient 1", [] { Data::SetSecretIngredientStatus(3, 1); },
         [] { return Data::GetSecretIngredientStatus(3, 1); }, "L100000NCN"},
        {"ingredient 2", [] { Data::SetSecretIngredientStatus(3, 2); },
         [] { return Data::GetSecretIngredientStatus(3, 2); }, "L010000NCN"},
        {"ingredient 3", [] { Data::SetSecretIngredientStatus(3, 3); },
         [] { return Data::GetSecretIngredientStatus(3, 3); }, "L001000NCN"},
        {"first star", [] { Data::SetLevelStar(3, 4, true); }, [] { return Data::GetLevelStar(3, 4); },
         "L000100NCN"},
        {"second star", [] { Data::SetLevelStar(3, 5, true); }, [] { return Data::GetLevelStar(3, 5); },
         "L000010NCN"},
        {"third star", [] { Data::SetLevelStar(3, 6, true); }, [] { return Data::GetLevelStar(3, 6); },
         "L000001NCN"},
        {"finished", [] { Data::SetLevelFinished(3); }, [] { return Data::GetLevelFinished(3); },
         "L000000FCN"},
        {"chest", [] { Data::SetChestOpened(3); }, [] { return Data::GetChestStatus(3); }, "L000000NON"},
        {"the end-of-level result",
         [] {
             // The first and third stars are false here, so the getter can tell a correct batch
             // from one that sets its neighbours.
             Data::SetLevelStarBatch(3, LevelResult{false, true, false});
         },
         [] { return Data::GetLevelStar(3, 5) && !Data::GetLevelStar(3, 4); }, "L000010NCN"},
        {"shared (recipe 3)", [] { Data::SetSharedStatus(3, true); }, [] { return Data::GetShareStatus(3); },
         "L000000NCS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Store().prefs.DeleteAll();
        // Data keeps records in memory, so emptying the store is not enough: without this the next
        // getter could still answer from the previous case.
        Data::FlushCache();
        EXPECT_FALSE(c.get());
        c.set();
        EXPECT_TRUE(c.get());
        EXPECT_EQ(Record(3), c.record);
        EXPECT_FALSE(Data::Store().prefs.HasPendingChanges()) << "saved at once";
        // Before this the getter may answer from memory; afterwards it depends on what was stored.
        NextRun();
        EXPECT_TRUE(c.get());
        EXPECT_EQ(Record(3), c.record);
    }
    EXPECT_EQ(log.Count("Data"), 0);
}

// Recipes are counted from 0, so the first recipe's share sits in record 0, which belongs to no
// level. Taking a share back restores the letter N and leaves the record in place.
TEST_F(LevelStatusTest, SharesLiveInTheRecordNumberedAsTheRecipe) {
    Data::SetSharedStatus(0, true);
    EXPECT_EQ(Record(0), "L000000NCS");
    EXPECT_TRUE(Data::GetShareStatus(0));
    EXPECT_FALSE(Data::GetShareStatus(1));
    Data::SetSharedStatus(0, false);
    EXPECT_EQ(Record(0), "L000000NCN");
}

TEST_F(LevelStatusTest, RecordZeroAnswersTheLevelOperationsAndKeepsItsShare) {
    // the record of no level is still a record: the level operations read and write it
    Data::SetSharedStatus(0, true);
    Data::SetLevelUnlocked(0);
    Data::SetLevelStar(0, Data::LEVEL_SECOND_STAR, true);
    Data::SetSecretIngredientStatus(0, 3);
    Data::SetChestOpened(0);
    // Ingredient 3 is the 1 at position 3 and the second star the 1 at position 5. The share set
    // first must survive the four writes after it.
    EXPECT_EQ(Record(0), "U001010NOS");
    EXPECT_TRUE(Data::GetLevelUnlocked(0));
    EXPECT_TRUE(Data::GetLevelStar(0, Data::LEVEL_SECOND_STAR));
    EXPECT_TRUE(Data::GetSecretIngredientStatus(0, 3));
    EXPECT_TRUE(Data::GetChestStatus(0));
    EXPECT_TRUE(Data::GetShareStatus(0));
    EXPECT_EQ(Data::RecipeStarsCollected(0), 0) << "record 0 counts with levels 1 to 5, which hold none";
    // The result tells whether the next level is open, not whether the write worked: record 0
    // still receives its F, as the next check shows.
    EXPECT_FALSE(Data::SetLevelFinished(0)) << "level 1 is still locked";
    EXPECT_EQ(Record(0), "U001010FOS");
    EXPECT_EQ(UnlockedLevels(), std::vector<int>{}) << "finishing record 0 opens no level";
    EXPECT_EQ(log.Count("Data"), 0);
}

// Recipes are groups of five levels: 1 to 5, 6 to 10 and so on. Finishing any of the first four
// opens the next level. The step from a fifth level into the next recipe needs that fifth level
// finished and 11 stars within the group, in whichever order the two are reached.
TEST_F(LevelStatusTest, UnlockRules) {
    struct Case {
        const char* name;
        std::vector<int> stars;    // stars earned on levels 1, 2, … before
        std::vector<int> finished; // levels finished before, in order
        int level;                 // then: this level is played again or for the first time…
        int starsNow;              // …earning this many stars, and finished
        bool nextOpen;             // what SetLevelFinished returns
        std::vector<int> unlocked; // every unlocked level afterwards
    };
    // Level 1 is missing from the expected lists because nothing here unlocks it. In the second
    // case 3 + 3 + 3 + 2 makes 11 stars, so level 6 opens even though level 5 itself earns none.
    // In the first case of recipe 1 the 15 stars of levels 1 to 5 open level 6, but do not help
    // levels 6 to 10, which hold only 4 + 1 = 5.
    const Case cases[] = {
        {"level 4 opens level 5", {}, {}, 4, 0, true, {5}},
        {"the fifth level with 11 stars opens the next recipe",
         {3, 3, 3, 2},
         {1, 2, 3, 4},
         5,
         0,
         true,
         {2, 3, 4, 5, 6}},
        {"the fifth level with 10 stars opens nothing",
         {3, 3, 3, 1},
         {1, 2, 3, 4},
         5,
         0,
         false,
         {2, 3, 4, 5}},
        {"11 stars without the fifth level finished", {3, 3, 3, 2}, {1, 2}, 3, 0, true, {2, 3, 4}},
        {"a replay raising the recipe to 11 stars",
         {3, 2, 3, 2},
         {1, 2, 3, 4, 5},
         2,
         3,
         true,
         {2, 3, 4, 5, 6}},
        {"a replay earning fewer stars keeps them", {3, 3, 3, 2}, {1, 2, 3, 4}, 1, 0, true, {2, 3, 4, 5}},
        {"recipe 1 needs its own 11 stars",
         {3, 3, 3, 3, 3, 1, 1, 1, 1},
         {5, 6, 7, 8, 9},
         10,
         1,
         false,
         {6, 7, 8, 9, 10}},
        {"the fifth of recipe 1 with 11 stars opens level 11",
         {0, 0, 0, 0, 0, 3, 3, 3, 2},
         {6, 7, 8, 9},
         10,
         0,
         true,
         {7, 8, 9, 10, 11}},
        {"the last level of the build", {}, {}, LEVELS, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Store().prefs.DeleteAll();
        Data::FlushCache();
        // Stars go in before any level is finished, since finishing a fifth level checks the total
        // at that moment. Index 0 is level 1.
        for (size_t i = 0; i < c.stars.size(); ++i) EarnStars(int(i) + 1, c.stars[i]);
        for (int level : c.finished) Data::SetLevelFinished(level);
        int before = Data::RecipeStarsCollected(c.level);
        // Also has to come before SetLevelFinished. In the replay case the recipe holds 3 + 2 + 3
        // + 2 = 10 stars; raising level 2 from 2 to 3 makes 11, and finishing level 2 then opens
        // level 6, as level 5 was finished earlier.
        EarnStars(c.level, c.starsNow);
        // True means the next level is open, even if it was so before: replaying level 1 returns
        // true because level 2 was already unlocked.
        EXPECT_EQ(Data::SetLevelFinished(c.level), c.nextOpen);
        EXPECT_EQ(UnlockedLevels(), c.unlocked);
        EXPECT_GE(Data::RecipeStarsCollected(c.level), before) << "stars are never lowered";
    }
}

TEST_F(LevelStatusTest, RecipeStarsAndRecipeLocks) {
    for (int level = 1; level <= 5; ++level) EarnStars(level, 3);
    EarnStars(6, 2);
    EarnStars(12, 3);
    // The argument is a level, not a recipe: 1 and 5 lie in the same group and give the same sum,
    // 5 times 3.
    EXPECT_EQ(Data::RecipeStarsCollected(1), 15);
    EXPECT_EQ(Data::RecipeStarsCollected(5), 15);
    EXPECT_EQ(Data::RecipeStarsCollected(6), 2);
    EXPECT_EQ(Data::RecipeStarsCollected(11), 3) << "the last recipe has two levels in the build";

    // Here the argument is a recipe counted from 0, and the answer follows its first level: level
    // 1 for recipe 0, level 11 for recipe 2.
    EXPECT_FALSE(Data::IsRecipeUnlocked(0));
    Data::SetLevelUnlocked(1);
    EXPECT_TRUE(Data::IsRecipeUnlocked(0));
    EXPECT_FALSE(Data::IsRecipeUnlocked(2));
    EXPECT_TRUE(Data::IsRecipeUnlocked(3)) << "no level of recipe 3 is in the build";
    // The first level of this recipe would be INT_MAX * 5 + 1, which does not fit in an int, so
    // the range has to be settled without computing it. Recipes outside the build, negative ones
    // included, count as unlocked.
    EXPECT_TRUE(Data::IsRecipeUnlocked(INT_MAX));
    EXPECT_TRUE(Data::IsRecipeUnlocked(-1));
}

// Setting a lock, a single star or the finished mark that is already there is skipped, while a
// star batch and the chest write the record again even when its text stays the same. The batch of
// no stars leaves the second star standing; only SetLevelStar with false removes it.
TEST_F(LevelStatusTest, WhichSettersRewriteAndSaveTheRecord) {
    struct Case {
        const char* name;
        std::function<void()> again; // run on record "U000010FON"
        bool rewrites;
        const char* after;
    };
    const Case cases[] = {
        {"unlocking an open level", [] { Data::SetLevelUnlocked(3); }, false, "U000010FON"},
        {"a star that is already set", [] { Data::SetLevelStar(3, 5, true); }, false, "U000010FON"},
        {"finishing a finished level", [] { Data::SetLevelFinished(3); }, false, "U000010FON"},
        {"a star batch of no stars", [] { Data::SetLevelStarBatch(3, false, false, false); }, true,
         "U000010FON"},
        {"opening an open chest", [] { Data::SetChestOpened(3); }, true, "U000010FON"},
        {"clearing a star", [] { Data::SetLevelStar(3, 5, false); }, true, "U000000FON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Store().prefs.DeleteAll();
        Data::FlushCache();
        Data::SetLevelUnlocked(3);
        Data::SetLevelStar(3, 5, true);
        Data::SetLevelFinished(3);
        Data::SetChestOpened(3);
        ASSERT_EQ(Record(3), "U000010FON");
        // Kept as stored, still sealed. The readable text would not reveal a rewrite that changes
        // nothing.
        std::string sealed = RawSecure("Level.3");
        Data::SetSelectedSkin(1); // a write with no save of its own, so a save shows
        c.again();
        EXPECT_EQ(RawSecure("Level.3") != sealed, c.rewrites) << "every seal is fresh, so a rewrite shows";
        EXPECT_EQ(!Data::Store().prefs.HasPendingChanges(), c.rewrites) << "a rewrite is saved";
        EXPECT_EQ(Record(3), c.after);
    }
}

TEST_F(LevelStatusTest, BadNumbersReadAsDefaultsAndStoreNothing) {
    // The extreme values catch arithmetic such as n - 1 or n + 1 done before the range check. 0 is
    // left out because it names a real record.
    for (int n : {-1, LEVELS + 1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(n);
        // Cleared for each number, so the count at the end of the loop belongs to this one alone.
        log.Clear();
        Data::SetLevelUnlocked(n);
        Data::SetLevelStar(n, 4, true);
        Data::SetLevelStarBatch(n, true, true, true);
        Data::SetSecretIngredientStatus(n, 1);
        Data::SetChestOpened(n);
        EXPECT_FALSE(Data::SetLevelFinished(n));
        Data::CheckUnlockNextRecipe(n);
        EXPECT_FALSE(Data::GetLevelUnlocked(n));
        EXPECT_FALSE(Data::GetLevelFinished(n));
        EXPECT_FALSE(Data::GetLevelStar(n, 4));
        EXPECT_FALSE(Data::GetSecretIngredientStatus(n, 1));
        EXPECT_FALSE(Data::GetChestStatus(n));
        EXPECT_EQ(Data::RecipeStarsCollected(n), 0);
        EXPECT_TRUE(NothingStored());
        // Thirteen calls were made above, and at least 12 reports are required. It is a lower
        // bound, so a call may log more than once.
        EXPECT_GE(log.Count("is not in the build"), 12);
    }
    // a record number: 0 holds the first recipe's share, so only negatives and those beyond fail
    for (int recipe : {-1, LEVELS + 1}) {
        Data::SetSharedStatus(recipe, true);
        EXPECT_FALSE(Data::GetShareStatus(recipe));
    }
    EXPECT_TRUE(NothingStored());
}

TEST_F(LevelStatusTest, BadPositionsAreReportedAndChangeNothing) {
    Data::SetLevelUnlocked(2);
    // an ingredient ID that is a star's position, or a star that is an ingredient's, reads false
    Data::SetLevelStarBatch(2, true, true, true);
    Data::SetSecretIngredientStatus(2, 3);
    // Position 3 holds a 1 at this point, from ingredient 3, so a getter that merely looked at the
    // text would answer true. 7 is the finished letter, just past the last star.
    for (int star : {3, 7, -1}) {
        log.Clear();
        Data::SetLevelStar(2, star, true);
        EXPECT_FALSE(Data::GetLevelStar(2, star));
        // One report from the setter and one from the getter.
        EXPECT_EQ(log.Count("ERROR in whichStar:" + std::to_string(star)), 2);
    }
    // 4 is the first star, which is set, and would read true without a range check. 0, 7 and 9 are
    // the lock, finished and share letters, which a stray write would spoil.
    for (int ingredient : {0, 4, 7, 9, -1}) {
        Data::SetSecretIngredientStatus(2, ingredient);
        EXPECT_FALSE(Data::GetSecretIngredientStatus(2, ingredient));
    }
    EXPECT_EQ(Record(2), "U001111NCN");
}

// Record n as the getters answer it, in the record's own letters.
std::string ReadBack(int n) {
    // The letters must be added in the order of the stored positions, because the results are
    // compared with record texts and one position is replaced by its index.
    std::string r;
    r += Data::GetLevelUnlocked(n) ? 'U' : 'L';
    for (int i = 1; i <= 3; ++i) r += Data::GetSecretIngredientStatus(n, i) ? '1' : '0';
    for (int star = Data::LEVEL_FIRST_STAR; star <= Data::LEVEL_THIRD_STAR; ++star)
        r += Data::GetLevelStar(n, star) ? '1' : '0';
    r += Data::GetLevelFinished(n) ? 'F' : 'N';
    r += Data::GetChestStatus(n) ? 'O' : 'C';
    r += Data::GetShareStatus(n) ? 'S' : 'N';
    return r;
}

// A damaged position does not cost the others their values. An unknown lock letter reads as
// unlocked and an unknown finished letter as finished, while a star other than 1 reads as not
// earned. Missing positions take their defaults, and extra ones are ignored.
TEST_F(LevelStatusTest, ARecordThatIsNotExactKeepsEveryReadablePositionAndIsNotOverwritten) {
    struct Case {
        const char* name;
        std::string stored;
        const char* read; // as the getters answer
    };
    // The zero byte needs the explicit length of 10: without it the string would end after the F,
    // at 8 characters, and test a short record instead.
    const Case cases[] = {
        {"a star holding 2", "U100211FON", "U100011FON"},
        {"an unknown lock letter", "X000111FCN", "U000111FCN"},
        {"an unknown finished letter", "U000111XCS", "U000111FCS"},
        {"a zero byte", std::string("U010111F\0N", 10), "U010111FCN"},
        {"too short", "U000111FO", "U000111FON"},
        {"too long", "U000111FCNN", "U000111FCN"},
        {"empty", "", "L000000NCN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Store().prefs.DeleteAll();
        Data::FlushCache();
        // Written through the secure store, past Data's setters, so the seal is in order and only
        // the text inside is wrong.
        Data::Store().secure.SetString("Level.3", c.stored);
        Data::Store().prefs.Save();
        NextRun();
        log.Clear();
        EXPECT_EQ(ReadBack(3), c.read);
        EXPECT_TRUE(log.Contains("\"Level.3\"")) << "the record is reported";
        // reading, and writing another level, leave the stored record as it was
        Data::SetLevelUnlocked(5);
        Data::SetLevelStar(4, Data::LEVEL_FIRST_STAR, true);
        NextRun();
        EXPECT_EQ(Record(3), c.stored);
        EXPECT_EQ(ReadBack(3), c.read);
        // a change to the level itself stores what was read, with the change
        Data::SetChestOpened(3);
        std::string expected = c.read;
        // Only the chest changes. "X000111FCN" was read as "U000111FCN" and is now stored as
        // "U000111FON", so the first write to the level also replaces the unreadable letter.
        expected[Data::LEVEL_STATUS_CHEST] = 'O';
        EXPECT_EQ(Record(3), expected);
    }
}

// Here the seal itself fails, so no position can be kept and the whole record falls back to its
// default, unlike a well-sealed record with a bad letter in it.
TEST_F(LevelStatusTest, AnAlteredOrSwappedSealedRecordReadsAsTheDefault) {
    Data::SetLevelStarBatch(3, true, true, true);
    Data::SetLevelUnlocked(4);
    std::string sealed3 = RawSecure("Level.3"), sealed4 = RawSecure("Level.4");
    // The raw store files the record under a hashed name, which RawWrite needs in order to replace
    // it.
    std::string hashed3 = Data::Store().secure.HashedKey("Level.3");

    std::string altered = sealed3;
    // Flips one bit in the middle of the sealed text, leaving its length as it was.
    altered[altered.size() / 2] ^= 1;
    // The second text is an intact seal made for level 4. It must be refused under level 3's key,
    // so a record cannot be moved from one level to another.
    for (const std::string& text : {altered, sealed4}) {
        RawWrite(hashed3, text);
        log.Clear();
        // Level 3 had three stars, so 0 shows that neither the altered text nor level 4's record
        // was accepted. Level 4 itself must remain readable.
        EXPECT_EQ(Data::RecipeStarsCollected(3), 0);
        EXPECT_TRUE(Data::GetLevelUnlocked(4));
        EXPECT_TRUE(log.Contains("\"Level.3\" is damaged or was altered"));
    }
}

TEST_F(LevelStatusTest, TheLevelCountFollowsTheSceneFlowOnceItRuns) {
    EXPECT_EQ(Data::MaxLevels(), LEVELS) << "before it exists: one trailing scene is not a level";
    engine::Object& flow = world->CreateObject("BrimbleSceneManager");
    flow.AddComponent<game::BrimbleSceneManager>().numberCutscenes = 3;
    // Levels and trailing scenes together stay LEVELS + 1. With three trailing scenes instead of
    // one, LEVELS - 2 levels remain: 12 would become 10. The number LEVELS - 1 is then out of the
    // build.
    EXPECT_EQ(Data::MaxLevels(), LEVELS - 2);
    EXPECT_FALSE(Data::IsLevelInBuild(LEVELS - 1));
}
