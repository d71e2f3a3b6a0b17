/*
 * Picks the share service in use and implements the desktop and scripted ones. The desktop service
 * answers before ShareLink returns; the scripted one may keep the callback in pending_ until
 * enough time has been passed to Poll.
 */
#include "engine/platform/ShareService.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopShareService.h"
#include "engine/platform/ScriptedShareService.h"

#include <SDL.h>

#include <string>

namespace engine {

namespace {
// Not owned: a service set here must outlive its use, and null goes back to the desktop one.
ShareService* g_current = nullptr;

std::string OpenWithDesktop(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return "";
    std::string error = SDL_GetError();
    // An empty string means success to the caller, so a failure without SDL error text needs words
    // of its own.
    return error.empty() ? "the desktop could not open the share page" : error;
}
} // namespace

ShareService& ShareService::Current() {
    return g_current ? *g_current : DesktopShareService::Default();
}

void ShareService::SetCurrent(ShareService* service) {
    g_current = service;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps bytes from 0x80 up positive, so both halves are valid indexes into hex:
    // ':' is 0x3A and becomes "%3A".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

DesktopShareService& DesktopShareService::Default() {
    static DesktopShareService desktop;
    return desktop;
}

void DesktopShareService::ShareLink(const ShareRequest& request, ResultDone done) {
    ShareResult result;
    if (address_.empty()) {
        result.error = "no share address is set";
    } else {
        const std::string url = address_ + UrlEncode(request.link);
        Log::Info("share: opening " + url);
        result.error = opener_ ? opener_(url) : OpenWithDesktop(url);
    }
    if (done) done(result);
}

std::optional<ScriptedShareService::Outcome> ScriptedShareService::ParseOutcome(std::string_view name) {
    if (name == "success") return Outcome::Success;
    if (name == "cancel") return Outcome::Cancel;
    if (name == "error") return Outcome::Error;
    if (name == "none") return Outcome::None;
    return std::nullopt;
}

void ScriptedShareService::Init(InitDone done, GameShown gameShown) {
    initialized_ = true;
    gameShown_ = std::move(gameShown);
    if (done) done();
}

void ScriptedShareService::ShareLink(const ShareRequest& request, ResultDone done) {
    ++shares_;
    lastTitle_ = request.title;
    Log::Info("share: \"" + std::string(request.title) + "\" " + std::string(request.link));
    // The callback is let go unanswered, but the share has already been counted and logged.
    if (outcome_ == Outcome::None) return;
    pending_ = std::move(done);
    waited_ = 0;
    if (delay_ <= 0) {
        Answer();
        return;
    }
    // Reached only with a delay; an immediate answer never covers the game.
    if (gameShown_) gameShown_(false);
}

void ScriptedShareService::Poll(float unscaledSeconds) {
    if (!pending_) return;
    waited_ += unscaledSeconds;
    // With a delay of 2 and polls of 0.5, the fourth poll answers.
    if (waited_ < delay_) return;
    // The game is reported visible first, so the result callback doesn't run while it still counts
    // as covered.
    if (gameShown_) gameShown_(true);
    Answer();
}

void ScriptedShareService::Answer() {
    // Moved out and cleared before the call, because the callback may start another share, whose
    // own pending callback would otherwise be wiped.
    ResultDone done = std::move(pending_);
    pending_ = nullptr;
    ShareResult result;
    if (outcome_ == Outcome::Cancel) result.cancelled = true;
    if (outcome_ == Outcome::Error) result.error = error_;
    if (outcome_ == Outcome::Success) result.postId = "post-" + std::to_string(shares_);
    if (done) done(result);
}

} // namespace engine
