#pragma once
// What every fuzz target shares: quiet logs, and a finding reported as a crash the fuzzer keeps.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// Call once at start: the targets log a lot of refusals, which is their job.
inline void Quiet() {
    eng::Log::SetQuiet(true);
}

// A property that must hold for every input; a violation aborts so the input is saved as a crash.
inline void Require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %.*s\n", int(what.size()), what.data());
    std::abort();
}

inline std::string_view Text(const unsigned char* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
