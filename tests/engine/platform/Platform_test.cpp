/*
 * Checks the small platform services: route table parsing, reachability, GUID text, the wall
 * clock, links, quitting and the frame rate setting. These are static calls whose state outlasts a
 * single test, so the tests that set a connectivity or clock override clear it again, and the
 * application test begins with a reset. Route tables and the clock time are supplied by the tests,
 * which keeps those results independent of the machine.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Connectivity.h"
#include "engine/platform/Guid.h"
#include "engine/platform/WallClock.h"
#include "support/NamedCase.h"

namespace {

// Column titles in the layout of Linux's /proc/net/route, with tabs between the fields; a case
// appends its route lines to this.
constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct RouteCase : testsupport::NamedCase {
    std::string table;
    std::set<std::string> upInterfaces;
    bool reachable;
};

class RouteTable : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteTable, NeedsAnUpInterfaceWithTheDefaultRoute) {
    const auto& c = GetParam();
    // The interface state comes in through a callback, so the set in the case stands in for the
    // machine's real interfaces.
    bool reachable = eng::Connectivity::HasDefaultRoute(
        c.table, [&](std::string_view iface) { return c.upInterfaces.count(std::string(iface)) > 0; });
    EXPECT_EQ(reachable, c.reachable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteTable,
    testing::Values(
        RouteCase{"DefaultRouteOnUpInterface", std::string(kHeader) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", {"eth0"}, true},
        RouteCase{"InterfaceDown", std::string(kHeader) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", {}, false},
        RouteCase{"OnlyLocalSubnet", std::string(kHeader) + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", {"eth0"}, false},
        RouteCase{"RouteNotUp", std::string(kHeader) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", {"eth0"}, false},
        RouteCase{"LoopbackIgnored", std::string(kHeader) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", {"lo"}, false},
        RouteCase{"SecondLineCounts", std::string(kHeader) + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n" +
                                          "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n", {"wlan0"}, true},
        RouteCase{"EmptyOrGarbage", "not a route table\n\n", {"eth0"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Connectivity, OverrideWinsUntilCleared) {
    eng::Connectivity::SetOverride(false);
    EXPECT_FALSE(eng::Connectivity::IsReachable());
    eng::Connectivity::SetOverride(true);
    EXPECT_TRUE(eng::Connectivity::IsReachable());
    eng::Connectivity::SetOverride(std::nullopt);
    // IsReachable would now depend on the machine's own network, so only the absence of the
    // override is checked.
    EXPECT_FALSE(eng::Connectivity::Override().has_value());
}

TEST(Guid, TextFormUniqueAndRepeatableWithASeed) {
    eng::Random::Seed(11);
    std::set<std::string> seen;
    std::vector<std::string> first;
    for (int i = 0; i < 200; ++i) {
        std::string g = eng::Guid::NewGuid();
        ASSERT_TRUE(eng::Guid::IsGuidText(g)) << g;
        // Index 14 follows the groups of eight and four digits and their hyphens; it holds the
        // version digit, 4 for random GUIDs.
        EXPECT_EQ(g[14], '4');
        first.push_back(g);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
    eng::Random::Seed(11);
    // The same seed must give the same 200 values in the same order, so NewGuid may draw on
    // nothing but this generator.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(eng::Guid::NewGuid(), first[size_t(i)]);
    EXPECT_FALSE(eng::Guid::IsGuidText("1234"));
    // This text has the 36 characters of a GUID but no hyphens, so a check of the length alone
    // would accept it.
    EXPECT_FALSE(eng::Guid::IsGuidText("0123456789abcdef0123456789abcdef0123"));
}

TEST(WallClock, OverrideGivesThatUtcDate) {
    using namespace std::chrono;
    // 2024-02-29 23:59:30 UTC, a Thursday
    eng::WallClock::SetOverride(system_clock::time_point(seconds(1709251170)));
    eng::DateTime d = eng::WallClock::UtcNow();
    EXPECT_EQ(d.ToIso(), "2024-02-29T23:59:30");
    // Thursday as 4 means that the count starts with Sunday as 0.
    EXPECT_EQ(d.dayOfWeek, 4);
    eng::WallClock::SetOverride(std::nullopt);
    EXPECT_GT(eng::WallClock::UtcNow().year, 2023);
}

TEST(Application, LinksAreRecordedNeverEmptyAndQuitStopsTheWorld) {
    eng::Application::Reset();
    eng::LogCapture log;
    eng::Application::OpenURL("market://details?id=x");
    eng::Application::OpenURL("");
    ASSERT_EQ(eng::Application::OpenedUrls().size(), 1u);
    EXPECT_TRUE(log.Contains("open link market://details?id=x"));

    // The world has to exist before Quit is called, since the request is read back from it.
    eng::World world;
    EXPECT_TRUE(eng::Application::IsPlaying());
    eng::Application::Quit();
    EXPECT_TRUE(world.QuitRequested());

    eng::Application::SetTargetFrameRate(0);
    // Zero is not kept as a rate; it reads back as -1.
    EXPECT_EQ(eng::Application::TargetFrameRate(), -1);
    eng::Application::SetTargetFrameRate(60);
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
}

} // namespace
