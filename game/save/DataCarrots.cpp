// The carrot status strings and carrot counts of the levels, in the encrypted store.
#include "game/save/Data.h"

#include "engine/core/Log.h"
#include "game/save/FlagString.h"

namespace game {

namespace {

// Carrot IDs are small per-level numbers; a larger one is a fault, not a reason to store a
// string of that length.
constexpr int MAX_CARROT_ID = 4095;

// Level 0 fails here, although the level cache does hold a record 0. The operation name serves
// only the log line.
bool CheckLevel(int levelNum, const char* operation) {
    if (Data::IsLevelInBuild(levelNum)) return true;
    engine::Log::Info(std::string("Data.") + operation + ": level " + std::to_string(levelNum) +
                      " is not in the build (1 to " + std::to_string(Data::MaxLevels()) +
                      "); reading the default, storing nothing");
    return false;
}

bool CheckCarrot(int carrotID, int levelNum, const char* operation) {
    if (carrotID >= 0 && carrotID <= MAX_CARROT_ID) return true;
    engine::Log::Info(std::string("Data.") + operation + ": carrot " + std::to_string(carrotID) +
                      " of level " + std::to_string(levelNum) + " is outside 0 to " +
                      std::to_string(MAX_CARROT_ID) + "; nothing stored");
    return false;
}

// Level 7 has its total under "Carrots.Level.Max.7" and its collected flags under "Carrots_7".
std::string CarrotMaxKey(int levelNum) {
    return std::string(Data::maxCarrotsPrefix) + std::to_string(levelNum);
}

} // namespace

std::string Data::GetCarrotKey(int levelNum) {
    return std::string(carrotStatePrefix) + std::to_string(levelNum);
}

bool Data::GetCarrotStatus(int levelNum, int carrotID) {
    if (!CheckLevel(levelNum, "GetCarrotStatus")) return false;
    // A level without a stored string reads as empty text, in which no carrot is set.
    return FlagAt(Store().secure.GetString(GetCarrotKey(levelNum), ""), carrotID);
}

void Data::SetCarrotStatus(int levelNum, int carrotID, bool val) {
    // Checked before the batch call, because the batch only skips a bad ID and would still write
    // the string and save.
    if (!CheckCarrot(carrotID, levelNum, "SetCarrotStatus")) return;
    SetCarrotStatusBatch(levelNum, std::span<const int>(&carrotID, 1), val);
}

// One read, any number of edits, then one write and one save. A bad ID is logged and skipped while
// the others are still stored. The write happens even for an empty list, which gives a level with
// no string yet the starting "0".
void Data::SetCarrotStatusBatch(int levelNum, std::span<const int> carrots, bool val) {
    if (!CheckLevel(levelNum, "SetCarrotStatus")) return;
    std::string key = GetCarrotKey(levelNum);
    std::string flags = Store().secure.GetString(key, "0");
    for (int id : carrots) {
        if (CheckCarrot(id, levelNum, "SetCarrotStatus")) SetFlagAt(flags, id, val);
    }
    Store().secure.SetString(key, flags);
    Store().prefs.Save();
}

int Data::GetNumberOfCarrotsCollected(int levelNum) {
    if (!CheckLevel(levelNum, "GetNumberOfCarrotsCollected")) return 0;
    // Counted from the flags at each call, so there is no separate total to keep in step with
    // them.
    return CountFlags(Store().secure.GetString(GetCarrotKey(levelNum), ""));
}

int Data::GetMaxCarrotsOnLevel(int levelNum) {
    CheckEncryptedStore();
    // -1 answers both for a level outside the build and for one not yet counted; 0 is a real count
    // of no carrots.
    if (!CheckLevel(levelNum, "GetMaxCarrotsOnLevel")) return -1;
    return Store().secure.GetInt(CarrotMaxKey(levelNum), -1);
}

void Data::SetMaxCarots(int levelNum, int count) {
    CheckEncryptedStore();
    if (!CheckLevel(levelNum, "SetMaxCarots")) return;
    // Replaces the earlier total as given, without comparing it with the old one or with the
    // carrots already collected.
    Store().secure.SetInt(CarrotMaxKey(levelNum), count);
    Store().prefs.Save();
}

} // namespace game
