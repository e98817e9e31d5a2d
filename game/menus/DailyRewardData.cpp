/*
 * Answers whether a daily reward is due, how long is left and which day it belongs to, from two
 * preferences and the local clock. SecondsSinceClaim is the common root: it parses the stored text
 * and subtracts it from now, and the other answers follow from its result. They are worked out
 * afresh on each call, so a SaveClaim shows at once.
 */
#include "game/menus/DailyRewardData.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/io/Preferences.h"
#include "engine/platform/WallClock.h"

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is taken to start in March, which puts the leap day at its end. 2024-02-29 becomes
    // day 365 of year 2023, counted from 0.
    y -= m <= 2;
    // Integer division rounds toward zero, so negative years are shifted by 399 first to land in
    // the era below.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t CivilSeconds(const eng::DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
} // namespace

int DailyRewardData::CurrentDay() {
    const int day = eng::Preferences::Shared().GetInt(CURRENT_DAY, 0);
    if (day >= 0) return day;
    // A count of claims is never negative; as a slot index it would lock the reward for good.
    static int warned = 0;   // the panel asks every frame; say it once per value
    if (warned != day) eng::Log::Warning("Daily reward: stored day ", day, " is below 0; it reads as 0");
    warned = day;
    return 0;
}
void DailyRewardData::SetCurrentDay(int day) { eng::Preferences::Shared().SetInt(CURRENT_DAY, day); }
std::string DailyRewardData::LastClaimTime() { return eng::Preferences::Shared().GetString(LAST_CLAIM_TIME, ""); }
void DailyRewardData::SetLastClaimTime(const std::string& text) { eng::Preferences::Shared().SetString(LAST_CLAIM_TIME, text); }

std::optional<int64_t> DailyRewardData::ParseLocalTime(std::string_view text) {
    // The fixed length turns away texts with fractions of a second or a zone suffix before any
    // parsing.
    if (text.size() != 19) return std::nullopt;
    const std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    char tail = 0;
    // The final %c must find nothing: a result of 7 means a character was left over after the
    // seconds.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6) return std::nullopt;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return std::nullopt;
    // The month was checked one line earlier, which keeps this index inside the table. February
    // allows 29 only in a leap year.
    if (d > kDays[mo - 1] + (mo == 2 && LeapYear(y) ? 1 : 0)) return std::nullopt;
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se;
}

std::optional<double> DailyRewardData::SecondsSinceClaim() {
    const std::string stored = LastClaimTime();
    if (stored.empty()) return std::nullopt;
    const std::optional<int64_t> claimed = ParseLocalTime(stored);
    if (!claimed) {
        // A time we cannot read must not lock the reward for ever: it counts as long past.
        static std::string warned;   // the panel asks every frame; say it once
        if (warned != stored) eng::Log::Warning("Daily reward: unreadable claim time \"", stored, "\"; the reward is due");
        warned = stored;
        return std::nullopt;
    }
    // Both times are local and converted alike, so no zone is needed. A clock set back gives a
    // negative age: at -3600 the remaining time is 90000 seconds.
    return double(CivilSeconds(eng::WallClock::LocalNow()) - *claimed);
}

bool DailyRewardData::CanClaim() {
    const std::optional<double> since = SecondsSinceClaim();
    // The limit is inclusive, so the claim opens at exactly 86400 seconds, when GetRemainingTime
    // reaches 0.
    return !since || *since >= kCooldownSeconds;
}

double DailyRewardData::GetRemainingTime() {
    const std::optional<double> since = SecondsSinceClaim();
    if (!since) return 0.0;
    return std::max(0.0, kCooldownSeconds - *since);
}

int DailyRewardData::GetEffectiveDay() {
    const int day = CurrentDay();
    // During the cooldown the count already includes the latest claim, so one is taken off to stay
    // on that day: a count of 3 gives 2 while waiting and 3 once the next claim is due.
    return std::max(0, !CanClaim() && day > 0 ? day - 1 : day);
}

void DailyRewardData::SaveClaim() {
    SetLastClaimTime(eng::WallClock::LocalNow().ToIso());
    SetCurrentDay(eng::safe::Add(CurrentDay(), 1));
}
