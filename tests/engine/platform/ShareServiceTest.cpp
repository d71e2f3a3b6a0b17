#include "engine/platform/ShareService.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
struct CancellingShare : ShareService {
    std::string lastUrl;
    void ShareLink(std::string_view url, std::string_view, std::string_view, std::string_view,
                   Callback done) override {
        lastUrl = url;
        done(false, true);
    }
};
} // namespace

TEST(ShareService, DesktopLogsAndSucceedsAndAnotherCanTakeOver) {
    LogCapture log;
    int calls = 0;
    bool success = false, cancelled = true;
    auto done = [&](bool s, bool c) { ++calls, success = s, cancelled = c; };
    ShareService::Current().ShareLink("https://example.org/l/3", "Level 3", "three stars", "pic.png", done);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(log.Contains("share: \"Level 3\" https://example.org/l/3"));

    CancellingShare other;
    ShareService::SetCurrent(&other);
    ShareService::Current().ShareLink("u", "t", "d", "p", done);
    EXPECT_EQ(other.lastUrl, "u");
    EXPECT_TRUE(cancelled);
    ShareService::SetCurrent(nullptr);
}
