// Feeds bytes to the preference readers: the first byte picks one, the rest is its input.
//   0: text for AesValueCipher::Decrypt
//   1: text as a sealed secure value, opened under a fixed key
//   2: a whole store file, opened, listed, read through the secure layer, written and saved
// Each must refuse or accept, never crash.
#include "engine/core/Log.h"
#include "engine/prefs/AesValueCipher.h"
#include "engine/prefs/Crypto.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SealedValue.h"
#include "engine/prefs/SecurePrefs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Made-up fuzzing secrets; the seed files in fuzz/corpus/prefs_fuzz are sealed with them.
constexpr const char* CIPHER_KEY = "ZnV6eiBrZXkgZm9yIGJyaW1ibGUgcHJlZnMgcmVhZGU=";
constexpr const char* PASSWORD = "fuzz password";
constexpr const char* SALT = "fuzz salt";
constexpr const char* HASHED_KEY = "~secure:fuzz";

// One scratch folder per fuzzing process, removed when it exits.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() : path(fs::temp_directory_path() / ("brimble-prefs-fuzz-" + std::to_string(getpid()))) {
        engine::Log::SetEcho(false);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void OpenStoreFile(std::string_view bytes) {
    fs::path path = Folder() / "prefs.sqlite";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    {
        engine::Prefs prefs(path.string());
        engine::SecurePrefs secure(prefs);
        secure.Init(PASSWORD, SALT, 1); // one iteration: the readers are under test, not the KDF
        for (const auto& e : prefs.Entries()) (void)prefs.GetInt(e.key);
        for (const auto& e : secure.Entries()) (void)secure.GetString(e.key);
        (void)secure.GetInt("coins");
        prefs.SetInt("fuzzed", 1);
        secure.SetInt("coins", 2);
        prefs.Save();
    }
    std::error_code ec;
    for (auto& e : fs::directory_iterator(Folder(), ec)) fs::remove(e.path(), ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: {
        static const engine::AesValueCipher cipher(CIPHER_KEY);
        (void)cipher.Decrypt(rest);
        break;
    }
    case 1: {
        static const engine::crypto::Key key = *engine::crypto::DerivePbkdf2(PASSWORD, SALT, 1);
        (void)engine::sealed::Open(key, HASHED_KEY, rest);
        break;
    }
    default:
        OpenStoreFile(rest);
        break;
    }
    return 0;
}
