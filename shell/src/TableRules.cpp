#include "shell/TableRules.h"

#include <algorithm>
#include <limits>

#include "shell/CardText.h"

namespace shell {

std::string signedDollars(int64_t n) {
    if (n >= 0) return "$" + std::to_string(n);
    // Written from the unsigned magnitude so the lowest value does not overflow.
    return "-$" + std::to_string(static_cast<uint64_t>(-(n + 1)) + 1);
}

std::string sideBetRow(int64_t stake, bool paid, int64_t win) {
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
            return "$0 (No Qualify)";
        case PlayOutcome::lostWithPlay:
            return "-$" + std::to_string(play);
        case PlayOutcome::lostWithoutPlay:
            return "";
    }
    return "";
}

int32_t cardWord(const PlayingCard& c) { return c.suit == 0 ? 0 : c.suit * 16 + c.faceValue; }

std::optional<PlayingCard> cardFromWord(int32_t w) {
    if (w == 0) return PlayingCard{};
    const int suit = w / 16, value = w % 16;
    if (suit < 1 || suit > 4 || value < 1 || value > 13) return std::nullopt;
    return makeCard(suit, value);
}

int32_t stakeWord(int64_t stake) {
    return static_cast<int32_t>(std::clamp<int64_t>(stake, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace shell
