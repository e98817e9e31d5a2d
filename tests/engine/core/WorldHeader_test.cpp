// World.h is included by nearly every file of the game: it names the JSON library's types but never
// parses the library itself. This file includes it first, so nothing else can have brought it in.
#include "engine/core/World.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
constexpr bool kWorldHeaderParsesJson = true;
#else
constexpr bool kWorldHeaderParsesJson = false;
#endif

#include <gtest/gtest.h>

namespace {

TEST(WorldHeader, LeavesTheJsonLibraryOut) {
    EXPECT_FALSE(kWorldHeaderParsesJson) << "a header under World.h includes <nlohmann/json.hpp>";
}

} // namespace
