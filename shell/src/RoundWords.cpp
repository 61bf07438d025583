#include "shell/RoundWords.h"

#include <algorithm>
#include <limits>

#include "shell/CardText.h"

namespace shell {

int32_t cardWord(const PlayingCard& card) { return card.suit == 0 ? 0 : card.suit * 16 + card.faceValue; }

std::optional<PlayingCard> cardFromWord(int32_t word) {
    if (word == 0) return PlayingCard{};
    const int suit = word / 16, value = word % 16;
    if (suit < 1 || suit > 4 || value < 1 || value > 13) return std::nullopt;
    return makeCard(suit, value);
}

int32_t stakeWord(int64_t stake) {
    return static_cast<int32_t>(std::clamp<int64_t>(stake, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace shell
