/*
 * Checks how the --screen and --dpi texts become a width, a height and a density, and how the
 * shared Screen derives inches from them. Parsing fills a caller's size or an error text and
 * doesn't need Screen::Set, which is a separate step.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Screen, ProfilesAndExplicitValues) {
    struct Case {
        const char* screen;
        const char* dpi;
        ScreenSize expected;
    };
    // A named profile brings its own density and a plain WxH takes 96, but an explicit dpi beats
    // both: "phone" with "160" keeps 1280x720 and drops 326.
    const Case cases[] = {
        {"", "", {1280, 720, 96}},          {"phone", "", {1280, 720, 326}},
        {"tablet", "", {2048, 1536, 264}},  {"hires-tablet", "", {2732, 2048, 264}},
        {"800x600", "", {800, 600, 96}},    {"1920X1080", "401.5", {1920, 1080, 401.5f}},
        {"phone", "160", {1280, 720, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " / " + c.dpi);
        ScreenSize size{1, 1, 1};
        std::string error;
        ASSERT_TRUE(ParseScreenOptions(c.screen, c.dpi, size, error)) << error;
        EXPECT_EQ(size, c.expected);
    }
}

TEST(Screen, PhoneIsAboutTwoInchesTall) {
    ScreenSize phone;
    ASSERT_TRUE(ScreenProfile("phone", phone));
    Screen::Set(phone);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // 720 pixels / 326 per inch = 2.209 inches.
    EXPECT_NEAR(Screen::heightInches(), 2.2f, 0.01f);
    // Screen is shared by the whole process, so the phone must not stay set for later tests.
    Screen::Set({});
}

TEST(Screen, BadOptionsAreNamedAndLeaveTheScreenAlone) {
    struct Case {
        const char* screen;
        const char* dpi;
        const char* message;
    };
    const Case cases[] = {
        {"12x", "", "--screen: expected WxH such as 1280x720, got \"12x\""},
        {"x720", "", "got \"x720\""},
        {"1280x720x3", "", "got \"1280x720x3\""},
        {"-5x10", "", "got \"-5x10\""},
        {"0x10", "", "got \"0x10\""},
        {"phablet", "", "got \"phablet\""},
        {"1280x720", "abc", "--dpi: expected a positive number such as 326, got \"abc\""},
        {"", "0", "--dpi:"},
        {"", "96dpi", "got \"96dpi\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " / " + c.dpi);
        // A marker size: it must survive even when the screen text is good and just the dpi is
        // bad, as with "1280x720" and "abc".
        ScreenSize size{7, 7, 7};
        std::string error;
        EXPECT_FALSE(ParseScreenOptions(c.screen, c.dpi, size, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(size, (ScreenSize{7, 7, 7}));
    }
}
