/*
 * Checks the conversion between UTC text and seconds since 1970 in both directions, and a
 * process-wide clock that follows the system or stands at a set time. The clock test builds on the
 * parser and ends by returning to system time.
 */
#include "engine/platform/UtcClock.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UtcTime, FormatsAndParsesBackToTheSecond) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    // The edges matter here: a leap day, the second before 1970 as -1, and the first and last
    // years that are accepted.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2027-01-01T00:00:00Z", 1798761600},
        {"2024-02-29T23:59:59Z", 1709251199},
        {"1969-12-31T23:59:59Z", -1},
        {"0001-01-01T00:00:00Z", UtcTime::Earliest().seconds},
        {"9999-12-31T23:59:59Z", 253402300799},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatUtc({c.seconds}), c.text);
        auto parsed = ParseUtc(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->seconds, c.seconds);
    }
}

TEST(UtcTime, RefusesAnythingButTheStoredForm) {
    // Near misses: 2027 has no 29 February, and hour 24, second 60, year 0, a sign or a trailing
    // space are refused too.
    for (const char* text :
         {"", "2027-01-01", "2027-01-01T00:00:00", "2027-01-01 00:00:00Z", "2027-13-01T00:00:00Z",
          "2027-02-29T00:00:00Z", "2027-01-01T24:00:00Z", "0000-01-01T00:00:00Z", "2027-01-01T00:00:60Z",
          "2027-0a-01T00:00:00Z", "+027-01-01T00:00:00Z", "2027-01-01T00:00:00Z "}) {
        EXPECT_FALSE(ParseUtc(text)) << text;
    }
}

TEST(UtcClock, FollowsTheSystemUntilSetThenMovesOnlyWhenAdvanced) {
    UtcClock::UseSystem();
    EXPECT_GT(UtcClock::Now().seconds, ParseUtc("2020-01-01T00:00:00Z")->seconds);
    UtcClock::Set(*ParseUtc("2027-01-01T00:00:00Z"));
    UtcClock::Advance(86400 + 1);
    EXPECT_EQ(FormatUtc(UtcClock::Now()), "2027-01-02T00:00:01Z");
    // Advance also goes backwards, here across midnight.
    UtcClock::Advance(-2);
    EXPECT_EQ(FormatUtc(UtcClock::Now()), "2027-01-01T23:59:59Z");
    UtcClock::UseSystem();
}
