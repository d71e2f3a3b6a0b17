#pragma once
// Universal time to the second, and the one clock the game reads it from. Runs and tests set the
// clock (--utc-now, the input script's "clock +SECONDS") so that time-dependent behaviour, such as
// the rest time of the daily offers, can be played without waiting; until set it follows the
// system clock, moved on by every Advance.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Seconds since 1970-01-01T00:00:00Z; negative before it, down to the earliest date a stored
// moment can hold, 0001-01-01T00:00:00Z.
struct UtcTime {
    int64_t seconds = 0;

    static constexpr UtcTime Earliest() { return {-62135596800}; }
    friend constexpr auto operator<=>(UtcTime, UtcTime) = default;
};

// "2027-01-01T00:00:00Z": four-digit year, the form stored moments and --utc-now use.
std::string FormatUtc(UtcTime t);
// The form FormatUtc writes, years 0001 to 9999; nothing for any other text or an impossible date.
std::optional<UtcTime> ParseUtc(std::string_view text);

class UtcClock {
public:
    static UtcTime Now();
    // From now on the clock reads t, moved on by Advance only (it no longer follows the system).
    static void Set(UtcTime t);
    static void Advance(int64_t seconds);
    // Back to the system clock (tests).
    static void UseSystem();
};

} // namespace engine
