#pragma once
// Sharing a link to a social network. The game talks to the current instance; each platform
// provides its own (the desktop one only logs). The callback may run before ShareLink returns.
#include <functional>
#include <string_view>

namespace engine {

class ShareService {
public:
    using Callback = std::function<void(bool success, bool cancelled)>;
    virtual ~ShareService() = default;

    virtual void ShareLink(std::string_view url, std::string_view title, std::string_view description,
                           std::string_view pictureUrl, Callback done) = 0;

    // The desktop service unless another was set. SetCurrent does not take ownership: the
    // instance must outlive its use; null goes back to the desktop service.
    static ShareService& Current();
    static void SetCurrent(ShareService* service);
};

} // namespace engine
