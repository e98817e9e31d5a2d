#pragma once
// Counts heap allocations made through operator new while counting is on (this test binary replaces the
// global operator new; malloc from C libraries is not seen).
#include <cstddef>

namespace perftest {

class CountingAllocator {
public:
    static void Start();          // resets the count and starts counting
    static long Stop();           // stops counting; the allocations since Start
    [[nodiscard]] static long Count();
};

} // namespace perftest
