#pragma once
// The one copy of the saturating arithmetic of coins: amounts are 64-bit, the stored balance is
// signed 32-bit, and no sum may wrap.
#include <cstdint>
#include <limits>

/// Saturates a 64-bit amount into the signed 32-bit range the store keeps.
constexpr int32_t saturateToInt32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

/// base + delta, saturated into the signed 32-bit range; never overflows, whatever delta is.
constexpr int32_t addSaturating(int32_t base, int64_t delta) {
    // Beyond +-2^32 the sum is out of range whatever the base, so clamp delta first.
    constexpr int64_t kReach = int64_t{1} << 32;
    const int64_t d = delta > kReach ? kReach : delta < -kReach ? -kReach : delta;
    return saturateToInt32(static_cast<int64_t>(base) + d);
}

/// a + b for amounts of 0 or more, saturated at the largest 64-bit value.
constexpr int64_t addSaturating64(int64_t a, int64_t b) {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    return a + b;
}
