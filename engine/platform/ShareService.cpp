#include "engine/platform/ShareService.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopShareService.h"

#include <string>

namespace engine {

namespace {
ShareService* g_current = nullptr;
} // namespace

ShareService& ShareService::Current() {
    static DesktopShareService desktop;
    return g_current ? *g_current : desktop;
}

void ShareService::SetCurrent(ShareService* service) {
    g_current = service;
}

void DesktopShareService::ShareLink(std::string_view url, std::string_view title,
                                    std::string_view description, std::string_view pictureUrl,
                                    Callback done) {
    std::string line = "share: \"";
    line.append(title).append("\" ").append(url);
    line.append(" (").append(description).append("; picture ").append(pictureUrl).append(")");
    Log::Info(line);
    if (done) done(true, false);
}

} // namespace engine
