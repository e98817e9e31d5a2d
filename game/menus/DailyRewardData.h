#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The daily reward's two stored values. The claim time is local wall-clock time as text, so the
// 24 hours are measured on the wall clock the player sees, not on any game clock.
class DailyRewardData {
public:
    static constexpr const char* LAST_CLAIM_TIME = "LAST_CLAIM_TIME";
    static constexpr const char* CURRENT_DAY = "CURRENT_DAY";
    static constexpr double kCooldownSeconds = 86400.0;

    // the two keys (memory only: they reach storage with the next flush)
    [[nodiscard]] static int CurrentDay();
    static void SetCurrentDay(int day);
    [[nodiscard]] static std::string LastClaimTime();
    static void SetLastClaimTime(const std::string& text);

    [[nodiscard]] static bool CanClaim();
    [[nodiscard]] static double GetRemainingTime();   // s
    [[nodiscard]] static int GetEffectiveDay();
    static void SaveClaim();

    // "2024-05-01T13:07:00" as local civil seconds; nullopt for anything else.
    [[nodiscard]] static std::optional<int64_t> ParseLocalTime(std::string_view text);

private:
    // Seconds since the stored claim; nullopt when never claimed or unreadable.
    [[nodiscard]] static std::optional<double> SecondsSinceClaim();
};
