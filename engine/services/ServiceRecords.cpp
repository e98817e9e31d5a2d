/*
 * Turns enums and error records into text, and reads remote values, which are held as text, as
 * numbers or booleans. The conversions report no error: text that does not fit gives 0 or false.
 * LongValue falls back on DoubleValue when the text is not a plain integer.
 */
#include "engine/services/ServiceRecords.h"

#include <charconv>
#include <cstdlib>

namespace eng {

const char* AdPrecisionName(AdPrecision p) {
    switch (p) {
        case AdPrecision::Unknown: return "Unknown";
        case AdPrecision::Estimated: return "Estimated";
        case AdPrecision::PublisherProvided: return "PublisherProvided";
        case AdPrecision::Precise: return "Precise";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Unknown";
}

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

std::string AdResponseInfo::ToString() const {
    return "{ResponseId: " + responseId + ", Adapter: " + adapterClassName + "}";
}

std::string MediationErrorInfo::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

int64_t RemoteValue::LongValue() const {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up. "12" is taken here, which keeps large integers exact, while
    // "12.7" stops at the point and goes on as a double, to be cut to 12.
    if (ec == std::errc() && end == text.data() + text.size()) return v;
    double d = DoubleValue();   // "12.0" reads as 12, as the service does
    return d == 0.0 ? 0 : int64_t(d);
}

double RemoteValue::DoubleValue() const {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // Trailing characters void the number, so "12px" gives 0 rather than 12.
    return end == text.c_str() + text.size() ? d : 0.0;
}

// The match is exact: "True" and "yes" are false.
bool RemoteValue::BooleanValue() const { return text == "true" || text == "1"; }

} // namespace eng
