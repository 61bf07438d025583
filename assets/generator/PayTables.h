#pragma once
// The pay lines a pay-table picture shows, read from the rules libraries' own pay tables, so the
// placeholder art and the settlement cannot disagree.
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct PayRow {
    std::string hand;
    std::string pays;
    int64_t value = 0;  ///< what the line pays, for ordering
};

struct PayColumn {
    std::string title;
    std::vector<PayRow> rows;
};

/// The columns of the pay-table picture with this file name ("lir-payout.png"); empty when the name
/// is not a pay-table picture the generator knows.
std::vector<PayColumn> payTableFor(const std::string& fileName);

}  // namespace gen
