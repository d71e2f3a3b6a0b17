#pragma once
// The desktop share service: a desktop has no social network kit, so a share opens the network's
// share page for the link in the desktop's browser. It reports success when the browser was
// opened and the opener's error otherwise; it cannot see what the player does on the page.
#include "engine/platform/ShareService.h"

#include <string>

namespace engine {

class DesktopShareService : public ShareService {
public:
    // Opens url; returns the error text, empty when it was opened (SDL_OpenURL by default).
    using Opener = std::function<std::string(const std::string& url)>;

    // The one Current() falls back to; the game sets its share address at start-up.
    static DesktopShareService& Default();

    // The share page's address, to which the link is appended URL-encoded, e.g.
    // "https://www.facebook.com/sharer/sharer.php?u=". Empty: every share fails with a message.
    void SetShareAddress(std::string address) { address_ = std::move(address); }
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    bool IsInitialized() const override { return true; }
    void Init(InitDone done, GameShown) override {
        if (done) done();
    }
    void ActivateApp() override {}
    void ShareLink(const ShareRequest& request, ResultDone done) override;

private:
    std::string address_;
    Opener opener_;
};

// Percent-encoding of a URL's query value: letters, digits and "-._~" stay, every other byte
// becomes %XX.
std::string UrlEncode(std::string_view text);

} // namespace engine
