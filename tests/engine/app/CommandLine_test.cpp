/*
 * Hands argument lists straight to the parser, without starting the game, and checks what it
 * refuses and how it explains that. A table of refused cases pairs each list with a fragment of
 * the expected error. A plain test then covers values on the permitted limits and how a scene
 * argument is told to be an index or a name.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace eng {
namespace {

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* reason;   // a fragment of the error
    // GoogleTest prints a parameter through this operator, so a failure shows the case name.
    friend std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }
};

class CommandLineRefuses : public testing::TestWithParam<RefusedCase> {};

// Values that used to pass and then ran for ever, never advanced or loaded another scene.
TEST_P(CommandLineRefuses, ValuesThatWouldMisleadTheRun) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The numbers sit at different edges: 1e999 is too large for a double, 1e300 fits a double but not
// a float, and 0.00009 lies just under the smallest permitted step.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRefuses, testing::Values(
    RefusedCase{"SecondsNaN", {"--seconds", "nan"}, "--seconds needs a finite number"},
    RefusedCase{"SecondsInfinite", {"--seconds=inf"}, "--seconds"},
    RefusedCase{"SecondsOverflow", {"--seconds", "1e999"}, "--seconds"},
    RefusedCase{"StepTooSmall", {"--fixed-dt", "1e-45"}, "0.0001 and 1"},
    RefusedCase{"StepJustBelowMinimum", {"--fixed-dt", "0.00009"}, "0.0001 and 1"},
    RefusedCase{"StepNaN", {"--fixed-dt", "nan"}, "0.0001 and 1"},
    RefusedCase{"StepBeyondFloat", {"--fixed-dt", "1e300"}, "0.0001 and 1"},
    RefusedCase{"EmptyInlineScene", {"--scene="}, "--scene needs a value, not an empty one"},
    RefusedCase{"EmptyScene", {"--scene", ""}, "--scene needs a value"},
    RefusedCase{"EmptyDataDir", {"--data-dir="}, "--data-dir needs a value"},
    RefusedCase{"FramesOverflow", {"--frames", "99999999999999999999"}, "--frames"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, AcceptsTheLimitsAndTellsIndicesFromNames) {
    std::string error;
    // Both limits are inclusive: a step of 0.0001 and a run of 0 seconds are accepted.
    auto parsed = CommandLine::Parse({"--fixed-dt", "0.0001", "--seconds", "0", "--scene=Menu"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_FLOAT_EQ(parsed->fixedDt, 1e-4f);
    EXPECT_EQ(parsed->seconds, 0.0);

    struct SceneCase { const char* text; bool isNumber; std::optional<int> index; };
    // 4294967296 is all digits but does not fit an int, so it counts as a number without an index
    // and is not taken for a name. A sign or a letter makes the text a name.
    const SceneCase scenes[] = {
        {"3", true, 3}, {"0", true, 0}, {"4294967296", true, std::nullopt}, {"Menu", false, std::nullopt},
        {"-1", false, std::nullopt}, {"3a", false, std::nullopt},
    };
    for (const auto& c : scenes) {
        // Starts as the opposite of the expected value, so the check fails if SceneIndex leaves it
        // unset.
        bool isNumber = !c.isNumber;
        EXPECT_EQ(CommandLine::SceneIndex(c.text, isNumber), c.index) << c.text;
        EXPECT_EQ(isNumber, c.isNumber) << c.text;
    }
}

} // namespace
} // namespace eng
