// Carrots, item counts, gold, skins, options, the first-run, cut-scene and feedback flags and the
// memory-only hand-overs.
#include "SaveFixture.h"

#include <algorithm>
#include <climits>
#include <vector>

using game::Data;
using game::InventoryType;
using SavedValuesTest = save_test::SaveFixture;

namespace {

// Sets values through Data and checks them through its getters and as the text or number held in
// the plain or encrypted store, often after NextRun so that the file has to answer. Numbers out of
// range must leave the stores as they were and read as a default, and values that are only handed
// over in memory must vanish with the run. The lookup here gives a pointer into the caller's list,
// or null for a key that isn't listed, so the list has to outlive it.
const engine::PrefValue* Listed(const std::vector<engine::PrefEntry>& entries, const std::string& key) {
    for (const engine::PrefEntry& e : entries) {
        if (e.key == key) return &e.value;
    }
    return nullptr;
}

} // namespace

TEST_F(SavedValuesTest, CarrotStringsGrowWithZerosAndKeepTheirPositions) {
    struct Step {
        std::vector<int> ids; // one id: SetCarrotStatus; more: one batch
        bool val;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* stored;
    };
    // Traced for the clearing batch: carrots 0, 1 and 2 give 111; clearing 1 and 7 then lengthens
    // the string to eight characters, as a cleared carrot needs its position too, and leaves
    // 10100000. In the list 3, 0, 3 the repeat changes nothing: 0001, then 1001.
    const Case cases[] = {
        {"one carrot with nothing stored", {{{5}, true}}, "000001"},
        {"carrots 1 and 3 in that order", {{{1}, true}, {{3}, true}}, "0101"},
        {"01 extended by carrot 4", {{{1}, true}, {{4}, true}}, "01001"},
        {"a carrot cleared again", {{{2}, true}, {{2}, false}}, "000"},
        {"a batch in list order", {{{3, 0, 3}, true}}, "1001"},
        {"a batch clearing", {{{0, 1, 2}, true}, {{1, 7}, false}}, "10100000"},
        {"carrot 0", {{{0}, true}}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sealed entries live in the same prefs table under hashed names, so this empties the
        // encrypted store as well.
        Data::Store().prefs.DeleteAll();
        for (const Step& s : c.steps) {
            if (s.ids.size() == 1)
                Data::SetCarrotStatus(7, s.ids[0], s.val);
            else
                Data::SetCarrotStatusBatch(7, s.ids, s.val);
            EXPECT_FALSE(Data::Store().prefs.HasPendingChanges());
        }
        std::string stored = c.stored;
        EXPECT_EQ(Secure("Carrots_7"), stored);
        // Reads from -1 to a few places past the end of the string; a number without a character
        // counts as not collected. The range tests come first so that stored isn't indexed out of
        // bounds.
        for (int id = -1; id <= int(stored.size()) + 2; ++id)
            EXPECT_EQ(Data::GetCarrotStatus(7, id), id >= 0 && id < int(stored.size()) && stored[id] == '1')
                << id;
        EXPECT_EQ(Data::GetNumberOfCarrotsCollected(7), int(std::count(stored.begin(), stored.end(), '1')));
    }
    EXPECT_EQ(Data::GetCarrotKey(12), "Carrots_12");
}

TEST_F(SavedValuesTest, CarrotCountsAndBadCarrotNumbers) {
    EXPECT_EQ(Data::GetNumberOfCarrotsCollected(3), 0);
    EXPECT_EQ(Data::GetMaxCarrotsOnLevel(3), -1);
    Data::SetMaxCarots(3, 17);
    NextRun();
    EXPECT_EQ(Data::GetMaxCarrotsOnLevel(3), 17);
    EXPECT_EQ(Secure("Carrots_3"), "");

    Data::SetCarrotStatus(3, -1, true);
    // A string long enough for this position would need over two thousand million characters, so
    // the number must be refused before any growing.
    Data::SetCarrotStatus(3, INT_MAX, true);
    Data::SetCarrotStatus(0, 1, true);
    Data::SetCarrotStatus(LEVELS + 1, 1, true);
    Data::SetMaxCarots(-4, 3);
    EXPECT_EQ(Data::GetMaxCarrotsOnLevel(-4), -1);
    EXPECT_EQ(Secure("Carrots_3"), "") << "nothing is written for a bad carrot";
    EXPECT_FALSE(Data::Store().secure.HasKey("Carrots_0"));
    EXPECT_FALSE(Data::Store().secure.HasKey("Carrots_13"));
    // One line for each of the five refused setters: carrots -1 and INT_MAX, levels 0, 13 and -4.
    EXPECT_EQ(log.Count("Data.Set"), 5);
}

TEST_F(SavedValuesTest, ItemCountsByEnumeratorName) {
    const char* names[] = {"Beans", "Spinach", "Coffee", "Matches", "Strawberry", "Fish", "Cake", "Antidote"};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(Data::GetItemCount(InventoryType(i)), 0);
        Data::SetItemCount(InventoryType(i), 10 + i);
    }
    Data::SetItemCount(InventoryType::Beans, -666); // unlimited beans
    NextRun();
    EXPECT_EQ(Data::GetItemCount(InventoryType::Beans), -666);
    for (int i = 2; i <= 8; ++i) {
        SCOPED_TRACE(names[i - 1]);
        EXPECT_EQ(Data::GetItemCount(InventoryType(i)), 10 + i);
        EXPECT_EQ(Data::Store().secure.GetInt(names[i - 1], 0), 10 + i);
    }

    Data::Store().prefs.DeleteAll();
    // A known item with no entry reads 0; a value that is no item reads -1 and its setter writes
    // nothing.
    EXPECT_EQ(Data::GetItemCount(InventoryType::None), -1);
    Data::SetItemCount(InventoryType::None, 5);
    Data::SetItemCount(InventoryType(9), 5);
    Data::SetItemCount(InventoryType(-1), 5);
    EXPECT_EQ(Data::GetItemCount(InventoryType(9)), -1);
    EXPECT_TRUE(NothingStored());
}

TEST_F(SavedValuesTest, GoldIsSealedInThePlainStoreAndListedAsItsNumber) {
    EXPECT_EQ(Data::GetCoinCount(), 0);
    Data::SetCoinCount(1234);
    EXPECT_EQ(Data::GetCoinCount(), 1234);
    NextRun();
    EXPECT_EQ(Data::GetCoinCount(), 1234);

    const std::string coinKey = Data::COIN_KEY();
    EXPECT_EQ(coinKey.size(), 44u);
    std::string sealed = Data::Store().prefs.GetString(coinKey, "");
    EXPECT_EQ(sealed.find("1234"), std::string::npos);
    game::SaveEntries entries = Data::StoredEntries();
    const engine::PrefValue* listed = Listed(entries.plain, coinKey);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(*listed, engine::PrefValue(1234));

    // A cut text, a bare number and a text with one character too many all fail to open and read
    // as 0. The bare number shows that a balance typed into the file unsealed isn't accepted.
    for (std::string damaged : {sealed.substr(0, 10), std::string("1234"), sealed + "A"}) {
        SCOPED_TRACE(damaged);
        log.Clear();
        RawWrite(coinKey, damaged);
        EXPECT_EQ(Data::GetCoinCount(), 0);
        EXPECT_TRUE(log.Contains("gold balance is damaged"));
    }
    // Written over the damaged entry; a balance below zero is kept as it is.
    Data::SetCoinCount(-5);
    EXPECT_EQ(Data::GetCoinCount(), -5);
}

TEST_F(SavedValuesTest, Skins) {
    EXPECT_TRUE(Data::GetSkinUnlocked(0));
    EXPECT_FALSE(Data::GetSkinUnlocked(1));
    EXPECT_FALSE(Data::GetSkinUnlocked(3));
    EXPECT_FALSE(Data::GetSkinUnlocked(-1));
    // Skin 0 is open without an entry and the other numbers are outside 1 to 2, so none may be
    // written.
    for (int bad : {0, 3, -1, INT_MIN}) Data::SetSkinUnlocked(bad);
    EXPECT_TRUE(NothingStored());

    Data::SetSkinUnlocked(2);
    EXPECT_FALSE(Data::Store().prefs.HasPendingChanges()) << "a bought skin is saved at once";
    EXPECT_TRUE(Data::GetSkinUnlocked(2));
    EXPECT_FALSE(Data::GetSkinUnlocked(1));
    EXPECT_EQ(Data::Store().secure.GetInt("Skin.2", 0), 1);

    EXPECT_EQ(Data::GetSelectedSkin(), 0);
    Data::SetSelectedSkin(2);
    Data::SetSelectedSkin(3); // refused
    NextRun();
    EXPECT_EQ(Data::GetSelectedSkin(), 2);
    EXPECT_EQ(Data::Store().secure.GetInt("Skin.Selected", 0), 2);
    // Written past the setter's check, to show that the getter checks the range too and falls back
    // to skin 0.
    Data::Store().secure.SetInt("Skin.Selected", 7);
    EXPECT_EQ(Data::GetSelectedSkin(), 0);

    struct Case {
        int stored, read;
    };
    for (Case c : {Case{2, 2}, Case{1, 1}, Case{3, 0}, Case{-1, 0}}) {
        Data::Store().secure.SetInt("CurrentSkin", c.stored);
        EXPECT_EQ(Data::GetCurrentSkin(), c.read) << c.stored;
    }
}

TEST_F(SavedValuesTest, MusicAndSoundOptionsInThePlainStore) {
    EXPECT_TRUE(Data::GetMusicOnOff());
    EXPECT_TRUE(Data::GetSoundsOnOff());
    Data::SetMusicOnOff(false);
    NextRun();
    EXPECT_FALSE(Data::GetMusicOnOff());
    EXPECT_TRUE(Data::GetSoundsOnOff());
    // The default of -1 tells a stored 0 from a missing entry, which the getter would read as on.
    EXPECT_EQ(Data::Store().prefs.GetInt("Music", -1), 0);
    Data::SetSoundsOnOff(false);
    Data::SetMusicOnOff(true);
    NextRun();
    EXPECT_TRUE(Data::GetMusicOnOff());
    EXPECT_FALSE(Data::GetSoundsOnOff());
    EXPECT_EQ(Data::Store().prefs.GetInt("Sounds", -1), 0);
    Data::Store().prefs.SetInt("Music", 5);
    EXPECT_TRUE(Data::GetMusicOnOff()) << "any non-zero value is on";
}

TEST_F(SavedValuesTest, FirstRunFlagsAreTrueOncePerInstallation) {
    EXPECT_TRUE(Data::IsFirstTimeStart());
    EXPECT_FALSE(Data::IsFirstTimeStart());
    // The menu has its own mark, so using up the first start leaves this one true.
    EXPECT_TRUE(Data::IsFirstTimeMenuStart());
    NextRun();
    EXPECT_FALSE(Data::IsFirstTimeStart());
    EXPECT_FALSE(Data::IsFirstTimeMenuStart());
    EXPECT_EQ(Data::Store().secure.GetInt("once", 0), 1);
    EXPECT_EQ(Data::Store().secure.GetInt("onceMenu", 0), 1);
}

TEST_F(SavedValuesTest, CutSceneAndFeedbackFlagStrings) {
    WriteBuildList(20); // feedback for levels past the 14th character
    EXPECT_FALSE(Data::HasAnimationPlayed(1));
    EXPECT_EQ(Data::Store().prefs.GetString("AnimationPlayed", ""), "00000000000000") << "stored by a read";
    Data::SetAnimationPlayed(2);
    Data::SetFeedbackSent(3);
    // Position 17 needs a string of 18 characters, so it grows with zeros in between.
    Data::SetFeedbackSent(17);
    NextRun();
    EXPECT_EQ(Data::Store().prefs.GetString("AnimationPlayed", ""), "00100000000000");
    EXPECT_EQ(Data::Store().prefs.GetString("FeedbackSent", ""), "000100000000000001");
    EXPECT_TRUE(Data::HasAnimationPlayed(2));
    EXPECT_FALSE(Data::HasAnimationPlayed(3));
    EXPECT_TRUE(Data::HasFeedbackBeenSent(3));
    EXPECT_TRUE(Data::HasFeedbackBeenSent(17));
    EXPECT_FALSE(Data::HasFeedbackBeenSent(16));
    EXPECT_FALSE(Data::HasFeedbackBeenSent(20)) << "beyond the stored string";

    // 14 is the first number past the 14-character string, which doesn't grow as the feedback
    // string does.
    for (int bad : {-1, 14, INT_MAX}) {
        Data::SetAnimationPlayed(bad);
        EXPECT_FALSE(Data::HasAnimationPlayed(bad));
    }
    // 20 was still a valid level without a character; 21 is past the build list of 20.
    for (int bad : {-1, 21, INT_MAX}) {
        Data::SetFeedbackSent(bad);
        EXPECT_FALSE(Data::HasFeedbackBeenSent(bad));
    }
    EXPECT_EQ(Data::Store().prefs.GetString("AnimationPlayed", ""), "00100000000000");
    EXPECT_EQ(Data::Store().prefs.GetString("FeedbackSent", ""), "000100000000000001");
}

TEST_F(SavedValuesTest, MemoryOnlyFlagsAreReadOnceAndNeverStored) {
    EXPECT_FALSE(Data::GetAndClearMapFlag());
    EXPECT_EQ(Data::GetAndClearRecipeFlag(), -1);
    Data::SetMapFlag(true);
    Data::SetRecipeFlag(10);
    EXPECT_TRUE(Data::GetAndClearMapFlag());
    EXPECT_FALSE(Data::GetAndClearMapFlag());
    EXPECT_EQ(Data::GetAndClearRecipeFlag(), 10);
    EXPECT_EQ(Data::GetAndClearRecipeFlag(), -1);
    Data::SetMapFlag(true);
    Data::SetRecipeFlag(5);
    // Both are set but not read, so it is the reopen that has to drop them.
    NextRun();
    EXPECT_FALSE(Data::GetAndClearMapFlag());
    EXPECT_EQ(Data::GetAndClearRecipeFlag(), -1);
    EXPECT_TRUE(NothingStored());
}
