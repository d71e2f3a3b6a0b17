#pragma once
// Data: the one facade over everything the game saves. Every other part of the game reads and
// writes saved state through these operations and never builds a key itself (docs/save.md lists
// every key, its store, type, default and encoding).
//
// Two stores side by side, both in <data dir>/prefs.sqlite, opened on first use: the encrypted
// store (levels, carrots, item counts, skins, first-run flags) and the plain store (music and
// sound options, cut-scene and feedback flags, the gold balance sealed by the value cipher).
// Writes go through at once: a setter stores its value and, where its comment says so, saves.
//
// Level status is answered from the level cache, which reads each level's 10-character record
// from the store once per run (or once after FlushCache). A stored record that is not exact
// (wrong length, a letter outside its position's pair) is read position by position with a log
// line, keeping every readable position; one altered in the file reads as "L000000NCN". A number
// with no record (outside 0 to MaxLevels) reads as that default too, and its setters store
// nothing.
// Not thread-safe: the game runs on one thread.
#include "game/save/InventoryType.h"
#include "game/save/SaveStore.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace game {

class Data {
public:
    Data() = delete;

    static constexpr std::string_view feedbackDefaultString = "00000000000000";
    static constexpr std::string_view feedbackKey = "FeedbackSent";
    static constexpr std::string_view animationDefaultString = "00000000000000";
    static constexpr std::string_view animationKey = "AnimationPlayed";
    static constexpr std::string_view skinKey = "CurrentSkin";
    static constexpr std::string_view skinKeyPrefix = "Skin.";
    static constexpr std::string_view skinSelected = "Selected";
    static constexpr int maxSkins = 3;
    static constexpr std::string_view levelPrefix = "Level.";
    static constexpr std::string_view leveldefaultString = "L000000NCN";
    static constexpr int LEVEL_STATUS_LOCKED = 0;
    static constexpr int LEVEL_FIRST_STAR = 4;
    static constexpr int LEVEL_SECOND_STAR = 5;
    static constexpr int LEVEL_THIRD_STAR = 6;
    static constexpr int LEVEL_STATUS_FINISHED = 7;
    static constexpr int LEVEL_STATUS_CHEST = 8;
    static constexpr int LEVEL_STATUS_FACEBOOK = 9;
    static constexpr char LEVEL_LOCKED_LOCKED = 'L';
    static constexpr char LEVEL_LOCKED_UNLOCKED = 'U';
    static constexpr char LEVEL_FINISHED_NOT = 'N';
    static constexpr char LEVEL_FINISHED_FINISHED = 'F';
    static constexpr char LEVEL_CHEST_OPENED = 'O';
    static constexpr char LEVEL_CHEST_CLOSED = 'C';
    static constexpr char LEVEL_FACEBOOK_SHARED = 'S';
    static constexpr char LEVEL_FACEBOOK_NOT_SHARED = 'N';
    static constexpr std::string_view textDBFilename = "TextDB";
    static constexpr std::string_view carrotStatePrefix = "Carrots_";
    static constexpr std::string_view maxCarrotsPrefix = "Carrots.Level.Max.";
    static constexpr std::string_view MUSIC_FLAG = "Music";
    static constexpr std::string_view SOUNDS_FLAG = "Sounds";
    static constexpr std::string_view once = "once";
    static constexpr std::string_view onceMenu = "onceMenu";
    // The gold balance's key in the plain store and its cipher's key: "save.coinKey" of
    // assets/settings.json (44 Base64 characters), empty when the settings cannot be read.
    static std::string COIN_KEY();

    // The store, opened on first use: for the headless runner's --set-pref and --dump-prefs and
    // for tests. A caller that deletes keys behind Data's back calls FlushCache afterwards.
    static SaveStore& Store();
    static SaveEntries StoredEntries() { return Store().Entries(); }
    // Ends this run's save state: saves pending writes, closes the store, drops the level cache
    // and the text database and clears the memory-only flags. The next use opens it again.
    static void Close();
    // Close, then open the store at <DataDirectory::Path()>/prefs.sqlite (after a switch of the
    // data directory).
    static void Reopen();
    // Why nothing the player does is saved in this run (the store file can't be used and is kept
    // untouched, or can't be made); empty while the store is on disk. Opens the store.
    static const std::string& StoreProblem() { return Store().prefs.MemoryOnlyReason(); }
    // Saves the writes that the setters keep pending (cut-scene and feedback flags, first starts,
    // the selected skin), so that a killed game loses at most those of the current scene.
    static void CommitPending();
    // Calls CommitPending at every scene load of world, from an object kept across loads.
    static void CommitAtSceneLoads(engine::World& world);

    // Writes that belong together (a purchase: the gold taken and the goods given). While one is
    // alive, the item, gold and skin setters keep their writes pending instead of saving each; the
    // last one to go saves them all in one commit, so a game killed in between loses all of them
    // or none. Nested ones join the outermost.
    class WritesTogether {
    public:
        WritesTogether();
        ~WritesTogether();
        WritesTogether(const WritesTogether&) = delete;
        WritesTogether& operator=(const WritesTogether&) = delete;
    };

    // Number of levels in the build: scenes 1 to MaxLevels() are the levels.
    static int MaxLevels();

    // Level status. Level numbers are build indices, 1 to MaxLevels(); record 0, which belongs to
    // no level (its position 9 holds the first recipe's share), is taken as well.
    static void SetupCache();
    static void CacheLevelStatus();
    static void FlushCache(); // the next access reloads every record from the store
    static bool GetLevelUnlocked(int levelNum);
    static void SetLevelUnlocked(int levelNum); // saves when it changes the record
    static bool GetLevelFinished(int levelNum);
    // Marks the level finished (saved), opens the next level of its recipe and applies the
    // recipe rule; true when the next level is in the build and open.
    static bool SetLevelFinished(int levelNum);
    static bool GetLevelStar(int levelNum, int whichStar);              // whichStar: 4, 5 or 6
    static void SetLevelStar(int levelNum, int whichStar, bool status); // saves when it changes
    // Sets each earned star, never clears one, then always writes the record and saves.
    static void SetLevelStarBatch(int levelNum, bool firstStar, bool secondStar, bool thirdStar);
    // The same from the end-of-level result (its firstStar, secondStar and thirdStar).
    template <class CoinsAndStars> static void SetLevelStarBatch(int levelNum, const CoinsAndStars& stars) {
        SetLevelStarBatch(levelNum, bool(stars.firstStar), bool(stars.secondStar), bool(stars.thirdStar));
    }
    static bool GetSecretIngredientStatus(int levelNum, int ingredientID); // ingredientID 1 to 3
    static void SetSecretIngredientStatus(int levelNum, int ingredientID); // saves
    static bool GetChestStatus(int levelNum);
    static void SetChestOpened(int levelNum); // saves
    // A recipe's shared status lives at position 9 of the record numbered as the recipe index.
    static bool GetShareStatus(int recipeNum);
    static void SetSharedStatus(int recipeNum, bool status); // saves
    static bool IsRecipeUnlocked(int recipeNum);             // true when the recipe has no level in the build
    static void CheckUnlockNextRecipe(int levelNum);
    static int RecipeStarsCollected(int levelNumber); // 0 to 15

    static bool IsLevelInBuild(int levelNum);
    static int RecipeIndexFromLevel(int levelIndex) { return (levelIndex - 1) / 5; }
    static int FistLevelInRecipe(int recipeIndex) { return 5 * recipeIndex + 1; }

    // Carrots: one '0'/'1' per carrot ID, in the encrypted store.
    static std::string GetCarrotKey(int levelNum);
    static bool GetCarrotStatus(int levelNum, int carrotID);
    static void SetCarrotStatus(int levelNum, int carrotID, bool val);                      // saves
    static void SetCarrotStatusBatch(int levelNum, std::span<const int> carrots, bool val); // one save
    static int GetNumberOfCarrotsCollected(int levelNum);
    static int GetMaxCarrotsOnLevel(int levelNum);     // -1 until counted
    static void SetMaxCarots(int levelNum, int count); // saves
    static char ChFromBool(bool val) { return val ? '1' : '0'; }
    static std::string StFromBool(bool val) { return val ? "1" : "0"; }

    // Items, gold and skins.
    static int GetItemCount(InventoryType type);             // -1 for None
    static void SetItemCount(InventoryType type, int count); // saves; None is ignored
    static int GetCoinCount();
    static void SetCoinCount(int count); // saves
    static bool GetSkinUnlocked(int index);
    static void SetSkinUnlocked(int index); // saves (a bought skin must survive a crash)
    static int GetSelectedSkin();
    static void SetSelectedSkin(int index); // no save of its own
    static int GetCurrentSkin();

    // Options and flags.
    static bool GetMusicOnOff();
    static void SetMusicOnOff(bool value); // saves
    static bool GetSoundsOnOff();
    static void SetSoundsOnOff(bool value); // saves
    static bool IsFirstTimeStart();         // true once per installation (no save of its own)
    static bool IsFirstTimeMenuStart();     // the same for the first opening of the map
    static bool HasAnimationPlayed(int cutsceneNum);
    static void SetAnimationPlayed(int cutsceneNum); // no save of its own
    static bool HasFeedbackBeenSent(int levelNum);
    static void SetFeedbackSent(int levelNum); // no save of its own

    // Memory-only hand-overs to the main menu.
    static bool GetAndClearMapFlag();
    static void SetMapFlag(bool value) { mapFlag = value; }
    static int GetAndClearRecipeFlag();
    static void SetRecipeFlag(int levelNum) { lvlIndexForRecipeFlag = levelNum; }

    // The text of key in the text database "TextDB", loaded on first use. A key not found
    // before the table's first empty line is an error naming context, with a debugging pause,
    // and yields none; a table that runs out of lines first yields the empty string.
    static std::optional<std::string> GetTextFromDB(std::string_view key, const engine::Object* context);
    // The text of key for a label, or the key itself when the database has none (or an empty
    // line), so a gap is plain to see on screen and a label is never empty; "" stays "".
    static std::string TextOrKey(std::string_view key, const engine::Object* context);

    static void CheckEncryptedStore();

private:
    using Record = std::string;

    static Record* CachedRecord(int recordNum, const char* operation, bool isLevel);
    static void WriteRecord(int recordNum);
    static void LoadTextDB();
    static bool HasFlag(std::string_view key, std::string_view defaultFlags, int position, int last,
                        const char* operation);
    static void SetFlag(std::string_view key, std::string_view defaultFlags, int position, int last,
                        const char* operation);

    static inline std::optional<std::vector<Record>> levelStatus;
    static inline std::optional<std::string> textFileDB;
    static inline std::vector<std::string> textFileLines;
    static inline bool mapFlag = false;
    static inline int lvlIndexForRecipeFlag = -1;
    static inline int writesTogether_ = 0; // live WritesTogether
    // The setters' save: now, or when the last WritesTogether goes.
    static void SaveWrites();
};

} // namespace game
