// Coordinate sums that hold for every int: a game may place things at any
// int position, and a sum that leaves the int range stops at its end instead
// of wrapping around to the other side of the screen.
#pragma once

#include <climits>
#include <cstdint>

namespace corvella {

inline int SaturatedInt(int64_t v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

inline int AddSaturated(int a, int64_t b) { return SaturatedInt(static_cast<int64_t>(a) + b); }

} // namespace corvella
