#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace eng {

// Whether this machine could reach a network: a non-loopback interface that is up and carries the
// default route. Never sends anything. The command line (--offline) and tests can force the answer.
class Connectivity {
public:
    [[nodiscard]] static bool IsReachable();
    static void SetOverride(std::optional<bool> reachable);
    [[nodiscard]] static std::optional<bool> Override();

    // The route-table rule on its own (the text of /proc/net/route; isUp answers for an interface name).
    [[nodiscard]] static bool HasDefaultRoute(std::string_view routeTable,
                                              const std::function<bool(std::string_view)>& isUp);
};

} // namespace eng
