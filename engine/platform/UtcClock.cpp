/*
 * Converts between seconds since 1970 and a UTC text, and supplies the current moment. Both
 * directions go through a day count: FormatUtc splits off the whole days and turns them into a
 * date, while ParseUtc validates the fields and then counts the days. The clock's state is two
 * file-level variables: Now reads g_time once Set has run, and the system clock otherwise.
 */
#include "engine/platform/UtcClock.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace engine {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back (the usual
// era-based conversion: 400-year eras of 146097 days).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Rounds down where plain division truncates towards zero. Second -1 thus falls on day -1 with
// 86399 seconds left in the day, which FormatUtc prints as 1969-12-31T23:59:59Z.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// A fixed-width decimal field of text at [at, at + width).
bool Digits(std::string_view text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) return false;
    // from_chars would accept a leading minus, so the digits are checked first.
    for (size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + width, out);
    return true;
}

bool g_set = false;
UtcTime g_time;

UtcTime SystemNow() {
    using namespace std::chrono;
    return {duration_cast<seconds>(system_clock::now().time_since_epoch()).count()};
}

} // namespace

std::string FormatUtc(UtcTime t) {
    const int64_t days = FloorDiv(t.seconds, 86400);
    const int64_t inDay = t.seconds - days * 86400;
    const Civil c = CivilFromDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", (long long)c.year, c.month, c.day,
                  int(inDay / 3600), int(inDay / 60 % 60), int(inDay % 60));
    return text;
}

std::optional<UtcTime> ParseUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // The month must be checked before DaysInMonth uses it as an index. A second of 60 is refused,
    // so leap seconds don't parse.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    return UtcTime{DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second};
}

UtcTime UtcClock::Now() {
    return g_set ? g_time : SystemNow();
}

void UtcClock::Set(UtcTime t) {
    g_set = true;
    g_time = t;
}

// Goes through Set, so advancing a clock that follows the system also stops it from following.
void UtcClock::Advance(int64_t seconds) {
    Set({Now().seconds + seconds});
}

void UtcClock::UseSystem() {
    g_set = false;
}

} // namespace engine
