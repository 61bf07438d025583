#pragma once
#include <cstdint>
#include <string>

/// A coin amount in decimal digits with "," before each group of three from the right
/// (1234567 reads "1,234,567"); a negative amount gets no separator.
std::string formatThousands(int64_t n);
