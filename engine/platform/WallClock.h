#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// A calendar date and time of day, as a clock on the wall shows it.
struct DateTime {
    int year = 1970, month = 1, day = 1;      // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;                        // 0 Sunday .. 6 Saturday
    int64_t unixSeconds = 0;                  // s since 1970-01-01 UTC
    [[nodiscard]] std::string ToIso() const;  // "2024-05-01T13:07:00"
};

// The real date and time (unlike the world's clocks). Tests can hold it at a chosen instant.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    [[nodiscard]] static TimePoint Now();
    [[nodiscard]] static DateTime UtcNow() { return ToUtc(Now()); }
    [[nodiscard]] static DateTime LocalNow() { return ToLocal(Now()); }
    [[nodiscard]] static DateTime ToUtc(TimePoint t);
    [[nodiscard]] static DateTime ToLocal(TimePoint t);
    static void SetOverride(std::optional<TimePoint> now);
};

} // namespace eng
