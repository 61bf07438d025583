/*
 * Turns settled amounts into the short dollar texts of a result, with losses written as "-$" and
 * the stake.
 */
#include "shell/TableRules.h"

namespace shell {

std::string signedDollars(int64_t n) {
    if (n >= 0) return "$" + std::to_string(n);
    // Written from the unsigned magnitude so the lowest value does not overflow.
    return "-$" + std::to_string(static_cast<uint64_t>(-(n + 1)) + 1);
}

std::string sideBetRow(int64_t stake, bool paid, int64_t win) {
    // No bet shows dashes, whatever paid and win say.
    if (stake <= 0) return "--";
    return paid ? "$" + std::to_string(win) : "-$" + std::to_string(stake);
}

std::string playRow(PlayOutcome outcome, int64_t play) {
    switch (outcome) {
        case PlayOutcome::folded:
            return "$0 (Fold)";
        case PlayOutcome::wonPaid:
            return "$" + std::to_string(play);
        case PlayOutcome::wonNoQualify:
            // The play amount is ignored here, as the win pays nothing on it.
            return "$0 (No Qualify)";
        case PlayOutcome::lostWithPlay:
            return "-$" + std::to_string(play);
        case PlayOutcome::lostWithoutPlay:
            return "";
    }
    // Reached only by a value outside the cases above.
    return "";
}

}  // namespace shell
