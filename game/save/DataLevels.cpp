// The level cache and the level, star, ingredient, chest, share and unlock rules over it.
#include "game/save/Data.h"

#include "engine/core/Log.h"
#include "game/save/LevelRecord.h"

#include <cstdint>

namespace game {

namespace {

std::string RecordKey(int recordNum) {
    return std::string(Data::levelPrefix) + std::to_string(recordNum);
}

// A stored record as the cache holds it: the default when absent or altered in the file, else
// read position by position, so that one unreadable character never costs the rest of the
// record. Nothing is written back here: the record is stored again only when a setter changes it.
std::string ReadRecord(int recordNum) {
    SaveStore& store = Data::Store();
    std::string key = RecordKey(recordNum);
    std::string fallback(Data::leveldefaultString);
    if (!store.secure.HasKey(key)) {
        // present in the file but unreadable: altered, or sealed under another key
        if (store.prefs.HasKey(store.secure.HashedKey(key)))
            engine::Log::Info("Data: the stored record \"" + key +
                              "\" is damaged or was altered; reading it as \"" + fallback + "\"");
        return fallback;
    }
    std::string text = store.secure.GetString(key, "");
    if (IsLevelRecord(text)) return text;
    std::vector<std::string> problems;
    std::string record = ReadLevelRecord(text, problems);
    for (int star = Data::LEVEL_FIRST_STAR; star <= Data::LEVEL_THIRD_STAR; ++star) {
        if (size_t(star) < text.size() && text[size_t(star)] != '0' && text[size_t(star)] != '1')
            engine::Log::Info("ERROR in value:" + QuoteStoredText(text.substr(size_t(star), 1)) +
                              "   in level:" + std::to_string(recordNum) +
                              " levelstring:" + QuoteStoredText(text));
    }
    std::string lines;
    for (const std::string& p : problems) lines += "; " + p;
    engine::Log::Info("Data: the stored record \"" + key + "\" (" + QuoteStoredText(text) + ") is not exact" +
                      lines + "; reading it as \"" + record + "\"");
    return record;
}

bool IsStarPosition(int whichStar) {
    return whichStar >= Data::LEVEL_FIRST_STAR && whichStar <= Data::LEVEL_THIRD_STAR;
}

bool IsIngredient(int ingredientID) {
    return ingredientID >= 1 && ingredientID <= 3;
}

void Save() {
    Data::Store().prefs.Save();
}

} // namespace

void Data::SetupCache() {
    CacheLevelStatus();
}

void Data::CacheLevelStatus() {
    if (levelStatus) return;
    CheckEncryptedStore();
    int last = MaxLevels();
    std::vector<Record> records;
    records.reserve(size_t(last) + 1);
    for (int n = 0; n <= last; ++n) records.push_back(ReadRecord(n));
    levelStatus = std::move(records);
}

void Data::FlushCache() {
    levelStatus.reset();
}

// The cached record numbered recordNum, 0 to MaxLevels: the level operations take record 0 too,
// the one that belongs to no level, like every other record. Null, logged, for any other number.
Data::Record* Data::CachedRecord(int recordNum, const char* operation, bool isLevel) {
    CacheLevelStatus();
    int last = int(levelStatus->size()) - 1;
    if (recordNum >= 0 && recordNum <= last) return &(*levelStatus)[size_t(recordNum)];
    engine::Log::Info(std::string("Data.") + operation + ": " + (isLevel ? "level " : "record ") +
                      std::to_string(recordNum) + " is not in the build (0 to " + std::to_string(last) +
                      "); its record reads as \"" + std::string(leveldefaultString) +
                      "\" and nothing is stored");
    return nullptr;
}

void Data::WriteRecord(int recordNum) {
    Store().secure.SetString(RecordKey(recordNum), (*levelStatus)[size_t(recordNum)]);
}

bool Data::GetLevelUnlocked(int levelNum) {
    const Record* r = CachedRecord(levelNum, "GetLevelUnlocked", true);
    return r && (*r)[LEVEL_STATUS_LOCKED] != LEVEL_LOCKED_LOCKED;
}

void Data::SetLevelUnlocked(int levelNum) {
    Record* r = CachedRecord(levelNum, "SetLevelUnlocked", true);
    if (!r || (*r)[LEVEL_STATUS_LOCKED] == LEVEL_LOCKED_UNLOCKED) return;
    (*r)[LEVEL_STATUS_LOCKED] = LEVEL_LOCKED_UNLOCKED;
    WriteRecord(levelNum);
    Save();
}

bool Data::GetLevelFinished(int levelNum) {
    const Record* r = CachedRecord(levelNum, "GetLevelFinished", true);
    return r && (*r)[LEVEL_STATUS_FINISHED] != LEVEL_FINISHED_NOT;
}

bool Data::SetLevelFinished(int levelNum) {
    Record* r = CachedRecord(levelNum, "SetLevelFinished", true);
    if (!r) return false;
    if ((*r)[LEVEL_STATUS_FINISHED] != LEVEL_FINISHED_FINISHED) {
        (*r)[LEVEL_STATUS_FINISHED] = LEVEL_FINISHED_FINISHED;
        WriteRecord(levelNum);
        Save();
    }
    // the first level of the next recipe opens only by the recipe rule
    if (levelNum % 5 != 0 && IsLevelInBuild(levelNum + 1)) SetLevelUnlocked(levelNum + 1);
    CheckUnlockNextRecipe(levelNum);
    return IsLevelInBuild(levelNum + 1) && GetLevelUnlocked(levelNum + 1);
}

bool Data::GetLevelStar(int levelNum, int whichStar) {
    const Record* r = CachedRecord(levelNum, "GetLevelStar", true);
    if (!IsStarPosition(whichStar)) {
        engine::Log::Info("ERROR in whichStar:" + std::to_string(whichStar));
        return false;
    }
    if (!r) return false;
    char c = (*r)[size_t(whichStar)];
    if (c == '1' || c == '0') return c == '1';
    engine::Log::Info(std::string("ERROR in value:") + c + "   in level:" + std::to_string(levelNum) +
                      " levelstring:" + *r);
    return false;
}

void Data::SetLevelStar(int levelNum, int whichStar, bool status) {
    Record* r = CachedRecord(levelNum, "SetLevelStar", true);
    if (!IsStarPosition(whichStar)) {
        engine::Log::Info("ERROR in whichStar:" + std::to_string(whichStar));
        return;
    }
    if (!r || (*r)[size_t(whichStar)] == ChFromBool(status)) return;
    (*r)[size_t(whichStar)] = ChFromBool(status);
    WriteRecord(levelNum);
    Save();
}

void Data::SetLevelStarBatch(int levelNum, bool firstStar, bool secondStar, bool thirdStar) {
    Record* r = CachedRecord(levelNum, "SetLevelStarBatch", true);
    if (!r) return;
    // a replay can only add stars
    if (firstStar) (*r)[LEVEL_FIRST_STAR] = '1';
    if (secondStar) (*r)[LEVEL_SECOND_STAR] = '1';
    if (thirdStar) (*r)[LEVEL_THIRD_STAR] = '1';
    WriteRecord(levelNum);
    Save();
}

bool Data::GetSecretIngredientStatus(int levelNum, int ingredientID) {
    const Record* r = CachedRecord(levelNum, "GetSecretIngredientStatus", true);
    return r && IsIngredient(ingredientID) && (*r)[size_t(ingredientID)] == '1';
}

void Data::SetSecretIngredientStatus(int levelNum, int ingredientID) {
    Record* r = CachedRecord(levelNum, "SetSecretIngredientStatus", true);
    if (!r) return;
    if (!IsIngredient(ingredientID)) {
        // any other position is another field of the record
        engine::Log::Info("Data.SetSecretIngredientStatus: ingredient " + std::to_string(ingredientID) +
                          " is not 1, 2 or 3; nothing stored");
        return;
    }
    (*r)[size_t(ingredientID)] = '1';
    WriteRecord(levelNum);
    Save();
}

bool Data::GetChestStatus(int levelNum) {
    const Record* r = CachedRecord(levelNum, "GetChestStatus", true);
    return r && (*r)[LEVEL_STATUS_CHEST] == LEVEL_CHEST_OPENED;
}

void Data::SetChestOpened(int levelNum) {
    Record* r = CachedRecord(levelNum, "SetChestOpened", true);
    if (!r) return;
    (*r)[LEVEL_STATUS_CHEST] = LEVEL_CHEST_OPENED;
    WriteRecord(levelNum);
    Save();
}

bool Data::GetShareStatus(int recipeNum) {
    const Record* r = CachedRecord(recipeNum, "GetShareStatus", false);
    return r && (*r)[LEVEL_STATUS_FACEBOOK] == LEVEL_FACEBOOK_SHARED;
}

void Data::SetSharedStatus(int recipeNum, bool status) {
    Record* r = CachedRecord(recipeNum, "SetSharedStatus", false);
    if (!r) return;
    (*r)[LEVEL_STATUS_FACEBOOK] = status ? LEVEL_FACEBOOK_SHARED : LEVEL_FACEBOOK_NOT_SHARED;
    WriteRecord(recipeNum);
    Save();
}

bool Data::IsLevelInBuild(int levelNum) {
    return levelNum > 0 && levelNum <= MaxLevels();
}

bool Data::IsRecipeUnlocked(int recipeNum) {
    int64_t first = 5 * int64_t(recipeNum) + 1; // no overflow for any recipe number
    if (first <= 0 || first > MaxLevels()) return true;
    return GetLevelUnlocked(int(first));
}

void Data::CheckUnlockNextRecipe(int levelNum) {
    if (!CachedRecord(levelNum, "CheckUnlockNextRecipe", true)) return;
    int recipe = RecipeIndexFromLevel(levelNum);
    if (IsRecipeUnlocked(recipe + 1)) return;
    if (RecipeStarsCollected(levelNum) <= 10) return; // the next recipe needs at least 11 of the 15 stars
    int fifth = FistLevelInRecipe(recipe) + 4;
    if (GetLevelFinished(fifth) && IsLevelInBuild(fifth + 1)) SetLevelUnlocked(fifth + 1);
}

int Data::RecipeStarsCollected(int levelNumber) {
    if (!CachedRecord(levelNumber, "RecipeStarsCollected", true)) return 0;
    int first = levelNumber - ((levelNumber - 1) % 5);
    int stars = 0;
    // the last recipe of the build may have fewer than five levels
    int last = int(levelStatus->size()) - 1;
    for (int level = first; level < first + 5 && level <= last; ++level) {
        const Record& r = (*levelStatus)[size_t(level)];
        for (int star = LEVEL_FIRST_STAR; star <= LEVEL_THIRD_STAR; ++star) stars += r[size_t(star)] == '1';
    }
    return stars;
}

} // namespace game
