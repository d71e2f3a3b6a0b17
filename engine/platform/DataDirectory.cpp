#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::string overridden;
    std::string path;
    bool made = false;
    int lockFd = -1; // the open lock file while this process holds the folder
};

constexpr const char* LOCK_FILE = "brimble.lock";

void Unlock(State& s) {
    if (s.lockFd >= 0) ::close(s.lockFd); // closing the file releases the lock
    s.lockFd = -1;
}

// The process id the holder wrote into the lock file, for the message.
std::string Holder(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = n > 0 ? std::string(text, size_t(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "another process" : "process " + pid;
}

State& state() {
    static State s;
    return s;
}

} // namespace

std::string DataDirectory::Resolve(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/brimble";
    if (home && home[0]) return std::string(home) + "/.local/share/brimble";
    return "brimble-data";
}

void DataDirectory::SetOverride(std::string dir) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overridden = std::move(dir);
    s.made = false;
    Unlock(s);
}

const std::string& DataDirectory::Path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.made) return s.path;
    s.path = s.overridden.empty() ? Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : s.overridden;
    s.made = true;
    std::error_code ec;
    std::filesystem::create_directories(s.path, ec);
    if (ec) Log::Error("data directory \"" + s.path + "\": cannot create it: " + ec.message());
    return s.path;
}

bool DataDirectory::Lock(double waitSeconds, std::string& error) {
    const std::string dir = Path();
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.lockFd >= 0) return true;
    std::string file = dir + "/" + LOCK_FILE;
    // A folder that can't be locked at all (it can't be made or written, the file system has no
    // locks) is no reason to stop the game: what can't be written there can't collide, and the
    // store says for itself when it can't be used.
    auto unlockable = [&](int err) {
        Log::Error("data directory \"" + dir + "\": cannot be locked (" + std::strerror(err) +
                   "); going on without the lock");
        return true;
    };
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return unlockable(errno);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    bool told = false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err != EWOULDBLOCK) {
            ::close(fd);
            return unlockable(err);
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            error = "the data directory \"" + dir + "\" is in use by another Brimble (" + Holder(fd) +
                    "); leaving so as not to write beside it";
            ::close(fd);
            return false;
        }
        if (!told) Log::Info("data directory \"" + dir + "\": in use by " + Holder(fd) + "; waiting for it");
        told = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // the lock holds all the same; only the name in another game's message is missing
    }
    s.lockFd = fd;
    return true;
}

} // namespace engine
