/*
 * Supplies the current instant, or a held one while an override is set, and breaks instants into
 * calendar fields. Both conversions reduce the time point to whole seconds, let the C library fill
 * a tm for UTC or local time, and finish in FromTm. The unixSeconds field is the same whichever
 * zone is chosen.
 */
#include "engine/platform/WallClock.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng {

namespace {
std::mutex gMutex;
std::optional<WallClock::TimePoint> gOverride;

DateTime FromTm(const std::tm& tm, int64_t unix) {
    DateTime d;
    // A tm counts years from 1900 and months from 0, so 124 and 4 become 2024 and 5.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.unixSeconds = unix;
    return d;
}

int64_t UnixSeconds(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
} // namespace

std::string DateTime::ToIso() const {
    char buffer[32];
    // The text carries no zone, so UTC and local values look alike.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

WallClock::TimePoint WallClock::Now() {
    std::lock_guard lock(gMutex);
    return gOverride ? *gOverride : std::chrono::system_clock::now();
}

DateTime WallClock::ToUtc(TimePoint t) {
    std::time_t unix = std::time_t(UnixSeconds(t));
    std::tm tm{};
    // The _r form fills the caller's tm instead of a shared static one that another thread could
    // overwrite.
    gmtime_r(&unix, &tm);
    return FromTm(tm, unix);
}

DateTime WallClock::ToLocal(TimePoint t) {
    std::time_t unix = std::time_t(UnixSeconds(t));
    std::tm tm{};
    localtime_r(&unix, &tm);
    return FromTm(tm, unix);
}

void WallClock::SetOverride(std::optional<TimePoint> now) {
    std::lock_guard lock(gMutex);
    gOverride = now;
}

} // namespace eng
