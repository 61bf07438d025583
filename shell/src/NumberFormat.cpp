/*
 * Groups the digits of a non-negative integer in threes with commas; negative values come back
 * ungrouped.
 */
#include "shell/NumberFormat.h"

std::string formatThousands(int64_t n) {
    std::string digits = std::to_string(n);
    if (n < 0) return digits;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234, three digits remain at i = 1, giving 1,234.
        if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}
