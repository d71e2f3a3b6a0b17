// Data's store, its plain and encrypted single values, the flag strings and the text database.
// The level cache is in DataLevels.cpp, the carrots in DataCarrots.cpp.
#include "game/save/Data.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAssets.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "game/save/FlagString.h"
#include "game/save/LevelCount.h"
#include "game/save/SceneLoadCommit.h"
#include "game/save/TextDatabase.h"

#include <algorithm>
#include <array>
#include <memory>

namespace game {

namespace {

// The single slot for the open store; null means closed. Handing out the slot itself lets Close
// and CommitPending test it without opening a database, while Store fills it. Being a
// function-local static, it is constructed at the first call, so no other static can reach it too
// early.
std::unique_ptr<SaveStore>& OpenStore() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

// Item counts are keyed by the enumerator names, in value order.
constexpr std::array<std::string_view, 9> ITEM_KEYS = {
    "None", "Beans", "Spinach", "Coffee", "Matches", "Strawberry", "Fish", "Cake", "Antidote",
};

// Guards the use of the enum value as an index into ITEM_KEYS: with nine keys, 1 to 8 pass. An
// enumerator added without its key at the same position is rejected here instead of reading past
// the array.
bool IsItem(InventoryType type) {
    int i = int(type);
    return i > int(InventoryType::None) && i < int(ITEM_KEYS.size());
}

std::string Key(std::string_view a, std::string_view b) {
    return std::string(a) + std::string(b);
}

// Index 2 gives "Skin.2". The chosen skin shares the prefix as "Skin.Selected", which no number
// can collide with.
std::string SkinKey(int index) {
    return Key(Data::skinKeyPrefix, std::to_string(index));
}

bool IsSkin(int index) {
    return index >= 0 && index < Data::maxSkins;
}

} // namespace

// The path and the settings are read only when the slot is empty, so a changed data directory has
// no effect until Close has run. The returned reference dies with that Close; fetch it anew
// instead of keeping it.
SaveStore& Data::Store() {
    auto& store = OpenStore();
    if (!store)
        store = std::make_unique<SaveStore>(engine::DataDirectory::Path() + "/prefs.sqlite",
                                            SaveSettings::Load());
    return *store;
}

void Data::Close() {
    // Asks the slot, not Store(), so closing a store that was never opened does not create one.
    if (auto& store = OpenStore()) {
        store->prefs.Save(); // the setters that make no save of their own keep their writes
        store.reset();
    }
    // These values came from the store being closed; kept, they would answer for the old data
    // directory after Reopen. The text and its lines must go together, since LoadTextDB tests only
    // textFileDB. writesTogether_ is left alone because live WritesTogether objects still count it
    // down.
    levelStatus.reset();
    textFileDB.reset();
    textFileLines.clear();
    mapFlag = false;
    lvlIndexForRecipeFlag = -1;
}

void Data::CommitPending() {
    auto& store = OpenStore();
    if (store && store->prefs.HasPendingChanges()) store->prefs.Save();
}

void Data::CommitAtSceneLoads(engine::World& world) {
    // Makes repeated calls harmless: the component added by an earlier call is found and no second
    // holder is created.
    if (world.FindObjectOfType<SceneLoadCommit>(true)) return;
    engine::Object& holder = world.CreateObject("SaveStoreCommit");
    holder.KeepAcrossLoads();
    holder.AddComponent<SceneLoadCommit>();
}

Data::WritesTogether::WritesTogether() {
    ++writesTogether_;
}

Data::WritesTogether::~WritesTogether() {
    // A counter, not a flag, carries the nesting: the outer object makes it 1, an inner one 2, the
    // inner end brings it back to 1 without a save, and the outer end reaches 0 and commits. If
    // nothing was written meanwhile, CommitPending does nothing.
    if (--writesTogether_ == 0) CommitPending();
}

// Only setters that end here wait for a WritesTogether. The option, level and carrot setters call
// prefs.Save() directly and commit whatever the count is.
void Data::SaveWrites() {
    if (writesTogether_ == 0) Store().prefs.Save();
}

void Data::Reopen() {
    Close();
    Store();
}

std::string Data::COIN_KEY() {
    return Store().CoinKey();
}

// The scene flow answers once it runs. It is not made from here: before it exists (tests, tools)
// the build list is read the same way, as the main menu, the levels and one trailing scene that
// is not a level, as its template has it.
int Data::MaxLevels() {
    if (const LevelCount* count = LevelCount::Current()) return std::max(0, count->MaxLevels());
    // Seventeen scenes give 15 levels. An empty build list would give -2, so the result is held at
    // 0: the level cache sizes itself as this number plus one and needs room for record 0.
    return std::max(0, engine::SceneManager::sceneCountInBuildSettings() - 1 - 1);
}

void Data::CheckEncryptedStore() {
    Store().CheckEncrypted();
}

int Data::GetItemCount(InventoryType type) {
    // None is an ordinary question and gets its -1 silently, while an unknown value is logged. A
    // real item that was never stored reads 0, not -1.
    if (type == InventoryType::None) return -1;
    if (!IsItem(type)) {
        engine::Log::Info("Data.GetItemCount: no item type " + std::to_string(int(type)) + "; reading -1");
        return -1;
    }
    CheckEncryptedStore();
    return Store().secure.GetInt(ITEM_KEYS[size_t(type)], 0);
}

void Data::SetItemCount(InventoryType type, int count) {
    if (type == InventoryType::None) return;
    if (!IsItem(type)) {
        engine::Log::Info("Data.SetItemCount: no item type " + std::to_string(int(type)) +
                          "; nothing stored");
        return;
    }
    CheckEncryptedStore();
    Store().secure.SetInt(ITEM_KEYS[size_t(type)], count);
    SaveWrites();
}

int Data::GetCoinCount() {
    SaveStore& store = Store();
    std::string text = store.prefs.GetString(store.CoinKey(), "");
    // No text means no balance was ever stored, which is normal and not logged. Text that fails to
    // decrypt is logged and left in place; it stays until SetCoinCount replaces it.
    if (text.empty()) return 0;
    if (auto coins = store.cipher.Decrypt(text)) return *coins;
    engine::Log::Info(
        "Data.GetCoinCount: the stored gold balance is damaged or was altered; reading it as 0");
    return 0;
}

void Data::SetCoinCount(int count) {
    SaveStore& store = Store();
    if (!store.cipher.IsValid()) {
        // storing the empty text of an invalid cipher would wipe the balance
        engine::Log::Error("Data.SetCoinCount: no valid \"save.coinKey\" in settings.json; the balance " +
                           std::to_string(count) + " is not stored");
        return;
    }
    store.prefs.SetString(store.CoinKey(), store.cipher.Encrypt(count));
    SaveWrites();
}

bool Data::GetSkinUnlocked(int index) {
    // Skin 0 is available without any stored key, so this answer comes before the store is asked.
    if (index == 0) return true;
    if (!IsSkin(index)) return false;
    return Store().secure.GetInt(SkinKey(index), 0) != 0;
}

void Data::SetSkinUnlocked(int index) {
    // Only 1 and 2 are ever stored: skin 0 needs no key, as GetSkinUnlocked answers it without
    // reading one.
    if (index <= 0 || index >= maxSkins) return;
    Store().secure.SetInt(SkinKey(index), 1);
    SaveWrites(); // a bought skin must survive a crash
}

int Data::GetSelectedSkin() {
    int index = Store().secure.GetInt(Key(skinKeyPrefix, skinSelected), 0);
    // Checked on reading as well as in SetSelectedSkin, since the file may hold an index that this
    // build's maxSkins no longer covers. Callers can rely on 0 to 2, but not on the skin being
    // unlocked.
    if (IsSkin(index)) return index;
    engine::Log::Info("Data.GetSelectedSkin: the stored skin " + std::to_string(index) +
                      " is not a skin; reading 0");
    return 0;
}

void Data::SetSelectedSkin(int index) {
    if (!IsSkin(index)) {
        engine::Log::Info("Data.SetSelectedSkin: " + std::to_string(index) + " is not a skin (0 to " +
                          std::to_string(maxSkins - 1) + "); nothing stored");
        return;
    }
    Store().secure.SetInt(Key(skinKeyPrefix, skinSelected), index);
}

// Reads the separate key "CurrentSkin", which SetSelectedSkin does not touch. A value out of range
// becomes 0 without a log line.
int Data::GetCurrentSkin() {
    int index = Store().secure.GetInt(skinKey, 0);
    return IsSkin(index) ? index : 0;
}

bool Data::GetMusicOnOff() {
    // The default of 1 leaves music on until the player turns it off.
    return Store().prefs.GetInt(MUSIC_FLAG, 1) != 0;
}

void Data::SetMusicOnOff(bool value) {
    Store().prefs.SetInt(MUSIC_FLAG, value ? 1 : 0);
    Store().prefs.Save();
}

bool Data::GetSoundsOnOff() {
    return Store().prefs.GetInt(SOUNDS_FLAG, 1) != 0;
}

void Data::SetSoundsOnOff(bool value) {
    Store().prefs.SetInt(SOUNDS_FLAG, value ? 1 : 0);
    Store().prefs.Save();
}

namespace {

// Asking also marks: the first call returns true and the next one false, even within the same run,
// so a caller that needs the answer twice must keep it. If the game dies before the mark is saved,
// the next run counts as the first again.
bool FirstTime(std::string_view key) {
    engine::SecurePrefs& secure = Data::Store().secure;
    if (secure.GetInt(key, 0) != 0) return false;
    secure.SetInt(key, 1);
    return true;
}

} // namespace

bool Data::IsFirstTimeStart() {
    return FirstTime(once);
}

bool Data::IsFirstTimeMenuStart() {
    return FirstTime(onceMenu);
}

// The flag strings are stored with their default on first touch, by readers too. A position
// beyond the stored string reads as not set and a write extends it, so feedback for levels past
// the 14th is kept instead of failing.
bool Data::HasFlag(std::string_view key, std::string_view defaultFlags, int position, int last,
                   const char* operation) {
    // last is inclusive. The check comes before any store access, so a rejected position does not
    // create the key.
    if (position < 0 || position > last) {
        engine::Log::Info(std::string("Data.") + operation + ": " + std::to_string(position) +
                          " is outside 0 to " + std::to_string(last) + "; reading false");
        return false;
    }
    engine::Prefs& prefs = Store().prefs;
    // Writes the default only when the key is absent; otherwise each read would wipe the flags
    // already set.
    if (!prefs.HasKey(key)) prefs.SetString(key, defaultFlags);
    return FlagAt(prefs.GetString(key, defaultFlags), position);
}

void Data::SetFlag(std::string_view key, std::string_view defaultFlags, int position, int last,
                   const char* operation) {
    if (position < 0 || position > last) {
        engine::Log::Info(std::string("Data.") + operation + ": " + std::to_string(position) +
                          " is outside 0 to " + std::to_string(last) + "; nothing stored");
        return;
    }
    engine::Prefs& prefs = Store().prefs;
    // The whole string is read, changed at one position and stored back. The default stands in for
    // an absent key, so no earlier HasFlag call is needed.
    std::string flags = prefs.GetString(key, defaultFlags);
    SetFlagAt(flags, position, true);
    prefs.SetString(key, flags);
}

namespace {

int LastAnimationFlag() {
    // Fourteen default characters allow cut-scenes 0 to 13; lengthening the default string is what
    // admits more.
    return int(Data::animationDefaultString.size()) - 1;
}

int LastFeedbackFlag() {
    // Takes the larger limit: with 10 levels positions 0 to 13 are accepted, with 20 levels 0 to
    // 20.
    return std::max(int(Data::feedbackDefaultString.size()) - 1, Data::MaxLevels());
}

} // namespace

bool Data::HasAnimationPlayed(int cutsceneNum) {
    return HasFlag(animationKey, animationDefaultString, cutsceneNum, LastAnimationFlag(),
                   "HasAnimationPlayed");
}

void Data::SetAnimationPlayed(int cutsceneNum) {
    SetFlag(animationKey, animationDefaultString, cutsceneNum, LastAnimationFlag(), "SetAnimationPlayed");
}

bool Data::HasFeedbackBeenSent(int levelNum) {
    return HasFlag(feedbackKey, feedbackDefaultString, levelNum, LastFeedbackFlag(), "HasFeedbackBeenSent");
}

void Data::SetFeedbackSent(int levelNum) {
    SetFlag(feedbackKey, feedbackDefaultString, levelNum, LastFeedbackFlag(), "SetFeedbackSent");
}

// Reading consumes the flag, so a second call returns false until SetMapFlag sets it again.
bool Data::GetAndClearMapFlag() {
    bool value = mapFlag;
    mapFlag = false;
    return value;
}

int Data::GetAndClearRecipeFlag() {
    int value = lvlIndexForRecipeFlag;
    // -1 means that no recipe is waiting.
    lvlIndexForRecipeFlag = -1;
    return value;
}

void Data::LoadTextDB() {
    // textFileDB doubles as the "already loaded" mark. It is set even when the asset is missing,
    // so that error is logged once and not at every lookup.
    if (textFileDB) return;
    std::string text;
    if (!engine::TextAssets::Load(textDBFilename, text)) {
        engine::Log::Error(
            "Data.GetTextFromDB: the text asset \"TextDB\" (assets/text/TextDB.txt) is missing; "
            "every key reads as not found");
    }
    // Must come before the move below, which leaves text without its content.
    textFileLines = SplitTextLines(text);
    textFileDB = std::move(text);
}

std::string Data::TextOrKey(std::string_view key, const engine::Object* context) {
    // An empty key returns before the lookup, which could otherwise log an error and pause the
    // debugger for a label that is meant to be blank.
    if (key.empty()) return {};
    std::optional<std::string> found = GetTextFromDB(key, context);
    // Covers both kinds of miss: no value at all, and an empty text.
    return found && !found->empty() ? std::move(*found) : std::string(key);
}

std::optional<std::string> Data::GetTextFromDB(std::string_view key, const engine::Object* context) {
    LoadTextDB();
    TextLookup found = LookUpText(textFileLines, key);
    switch (found.outcome) {
    case TextLookup::Found:
        if (!found.hasSeparator)
            engine::Log::Info("Data.GetTextFromDB: the TextDB line of key \"" + std::string(key) +
                              "\" has no \"|\"; its text is empty");
        // Returned as a string of its own, so it outlives textFileLines, which Close clears.
        return std::string(found.text);
    case TextLookup::EndedByEmptyLine:
        engine::Log::Error("Text not found! Key:<" + std::string(key) + ">", context);
        engine::DebugBreak();
        return std::nullopt;
    case TextLookup::RanOut:
        break;
    }
    return std::string();
}

} // namespace game
