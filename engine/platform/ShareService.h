#pragma once
// Sharing a link to a social network, as the game needs it of a network's kit: whether it is
// initialised, initialising it (with a notice when its own screens cover or uncover the game),
// marking the app as activated, and sharing a link with a result. The game talks to the current
// instance: the desktop one (DesktopShareService) unless a run sets another, such as the scripted
// one of tests and headless runs (ScriptedShareService).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ShareRequest {
    std::string_view link; // the page shared
    std::string_view title;
    std::string_view description;
    std::string_view picture; // the picture's address
};

struct ShareResult {
    bool cancelled = false;
    std::string error;  // empty when none
    std::string postId; // may be empty on success
    bool succeeded() const { return !cancelled && error.empty(); }
};

class ShareService {
public:
    using InitDone = std::function<void()>;
    using GameShown = std::function<void(bool shown)>; // false while the service covers the game
    using ResultDone = std::function<void(const ShareResult&)>;
    virtual ~ShareService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitDone done, GameShown gameShown) = 0;
    virtual void ActivateApp() = 0;
    // done may run before ShareLink returns, later, or never (a share nobody answers).
    virtual void ShareLink(const ShareRequest& request, ResultDone done) = 0;
    // Called once a frame with the frame's unscaled seconds, for services that answer later.
    virtual void Poll(float /*unscaledSeconds*/) {}

    // The desktop service unless another was set. SetCurrent does not take ownership: the
    // instance must outlive its use; null goes back to the desktop service.
    static ShareService& Current();
    static void SetCurrent(ShareService* service);
};

} // namespace engine
