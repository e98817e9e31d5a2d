#pragma once
// The first member of every table case: gtest prints a case through its operator<<, so ctest lists
// "BottomUp" instead of the raw bytes of the struct. Derived case structs still brace-initialise flat:
// SliderCase{"Whole", true, ...}.
#include <ostream>

namespace testsupport {

struct NamedCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& out, const NamedCase& c) { return out << c.name; }
};

} // namespace testsupport
