#pragma once
// Time helpers shared by actions, schedules and the director.
#include <charconv>

namespace engine::detail {

/// Comparisons of accumulated time allow this much rounding, so 30 steps of 1/60 s reach 0.5 s.
inline constexpr double kTimeEpsilon = 1e-9;

/// The decimal a float was written as (0.1f -> 0.1), so float intervals meet double frame sums.
inline double exactSeconds(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

}  // namespace engine::detail
