/*
 * Answers from a forced value if one is set, and otherwise from Linux kernel files: the route
 * table supplies candidate interfaces, and the operstate of each tells whether it is up. The
 * override is guarded by a mutex that is released before the files are read.
 */
#include "engine/platform/Connectivity.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace eng {

namespace {
std::mutex gMutex;
std::optional<bool> gOverride;

constexpr unsigned long kRouteUp = 0x1;   // RTF_UP

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    // A file that cannot be opened gives empty text, which later counts as no route or as an
    // interface that is not up.
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool InterfaceUp(std::string_view name) {
    std::string state = ReadSmallFile("/sys/class/net/" + std::string(name) + "/operstate");
    while (!state.empty() && (state.back() == '\n' || state.back() == ' ')) state.pop_back();
    // Tunnels and some virtual links report "unknown" while they carry traffic.
    return state == "up" || state == "unknown";
}
} // namespace

bool Connectivity::HasDefaultRoute(std::string_view routeTable, const std::function<bool(std::string_view)>& isUp) {
    std::istringstream in{std::string(routeTable)};
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) {   // "Iface Destination Gateway Flags ..."
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        if (iface == "lo" || destination != "00000000") continue;
        char* end = nullptr;
        unsigned long bits = std::strtoul(flags.c_str(), &end, 16);
        // Flags are hexadecimal: 0003 parses to 3, whose lowest bit is set, so the route is up. An
        // end still at the start means no digits were read.
        if (end == flags.c_str() || !(bits & kRouteUp)) continue;
        // One usable default route is enough; if this interface is down, the search goes on to the
        // next line.
        if (isUp(iface)) return true;
    }
    return false;
}

bool Connectivity::IsReachable() {
    {
        std::lock_guard lock(gMutex);
        if (gOverride) return *gOverride;
    }
    return HasDefaultRoute(ReadSmallFile("/proc/net/route"), InterfaceUp);
}

void Connectivity::SetOverride(std::optional<bool> reachable) {
    std::lock_guard lock(gMutex);
    gOverride = reachable;
}

std::optional<bool> Connectivity::Override() {
    std::lock_guard lock(gMutex);
    return gOverride;
}

} // namespace eng
