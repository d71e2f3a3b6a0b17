/*
 * Checks the share services: the desktop one builds a web address and hands it to an opener, the
 * scripted one gives a preset answer once enough time has been polled. Both report through a
 * callback, which the tests collect in a list, so a missing or repeated answer shows up as a wrong
 * count. The last test swaps the process-wide current service and puts the default back.
 */
#include "engine/platform/ShareService.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopShareService.h"
#include "engine/platform/ScriptedShareService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// The link has its own ?, = and & so that missing escaping would show in the opened address.
const ShareRequest kRequest{"https://example.org/brimble?a=1&b=2", "Good badge", "Good badge", "pic.png"};

// Collects answers in order of arrival. The callback keeps a pointer to this object, so it must
// outlive any share still waiting.
struct Answers {
    std::vector<ShareResult> results;
    ShareService::ResultDone done() {
        return [this](const ShareResult& r) { results.push_back(r); };
    }
};
} // namespace

TEST(DesktopShareService, OpensTheSharePageAndReportsWhatTheOpenerSays) {
    DesktopShareService desktop;
    std::string opened;
    // The opener's return value is an error text, and empty means the page was opened.
    desktop.SetOpener([&](const std::string& url) {
        opened = url;
        return std::string(url.find("fail") != std::string::npos ? "no browser" : "");
    });
    Answers answers;
    desktop.ShareLink(kRequest, answers.done());
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0].error, "no share address is set")
        << "never a success for a share not started";
    EXPECT_TRUE(opened.empty());

    desktop.SetShareAddress("https://share.example/?u=");
    desktop.ShareLink(kRequest, answers.done());
    // The link is percent-encoded before it is appended; a bare & would end the u parameter early
    // and lose b=2.
    EXPECT_EQ(opened, "https://share.example/?u=https%3A%2F%2Fexample.org%2Fbrimble%3Fa%3D1%26b%3D2");
    EXPECT_TRUE(answers.results[1].succeeded());

    desktop.ShareLink({"fail", "t", "d", "p"}, answers.done());
    EXPECT_FALSE(answers.results[2].succeeded());
    EXPECT_EQ(answers.results[2].error, "no browser");
}

TEST(ScriptedShareService, AnswersAsToldAfterItsDelayAndCoversTheGameMeanwhile) {
    struct Case {
        ScriptedShareService::Outcome outcome;
        float delay;
        bool answered, succeeded, cancelled;
    };
    using O = ScriptedShareService::Outcome;
    const Case cases[] = {
        {O::Success, 0, true, true, false}, {O::Cancel, 0, true, false, true},
        {O::Error, 0, true, false, false},  {O::Success, 2, true, true, false},
        {O::None, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome) * 10 + int(c.delay));
        ScriptedShareService service(c.outcome, c.delay);
        std::vector<bool> shown;
        service.Init(nullptr, [&](bool s) { shown.push_back(s); });
        Answers answers;
        service.ShareLink(kRequest, answers.done());
        // With no delay the answer arrives inside ShareLink, before any Poll.
        EXPECT_EQ(answers.results.empty(), c.delay > 0 || !c.answered) << "an answer waits for its delay";
        service.Poll(1.5f);
        EXPECT_EQ(answers.results.empty(), c.delay > 1.5f || !c.answered);
        // 1.5 + 0.5 reaches the delay of 2 exactly; the further Poll(5) would bring out a second
        // answer.
        service.Poll(0.5f);
        service.Poll(5);
        ASSERT_EQ(answers.results.size(), c.answered ? 1u : 0u) << "answered once at most";
        if (c.answered) {
            EXPECT_EQ(answers.results[0].succeeded(), c.succeeded);
            EXPECT_EQ(answers.results[0].cancelled, c.cancelled);
        }
        // The callback gets false when a delayed share starts and true when it ends. An immediate
        // answer, or an outcome of None, doesn't call it.
        const std::vector<bool> covered =
            c.delay > 0 && c.answered ? std::vector<bool>{false, true} : std::vector<bool>{};
        EXPECT_EQ(shown, covered);
    }
}

TEST(ShareService, AnotherServiceCanTakeOverAndGiveBack) {
    ScriptedShareService scripted(ScriptedShareService::Outcome::Cancel, 0);
    ShareService::SetCurrent(&scripted);
    EXPECT_EQ(&ShareService::Current(), &scripted);
    // Null selects the desktop default. It is also needed because scripted is a local, and the
    // current service would otherwise point at a dead object.
    ShareService::SetCurrent(nullptr);
    EXPECT_EQ(&ShareService::Current(), &DesktopShareService::Default());
    EXPECT_EQ(ScriptedShareService::ParseOutcome("success"), ScriptedShareService::Outcome::Success);
    EXPECT_FALSE(ScriptedShareService::ParseOutcome("yes"));
}
