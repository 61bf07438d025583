/*
 * Converts between cards and text through two fixed strings in which a character's position is its
 * face value or suit less one, so parsing is a find and printing is an index. Since both
 * directions share the strings, the text of a valid card parses back to the same suit and face.
 */
#include "three_card_poker/CardText.h"

#include <algorithm>
#include <array>

namespace tcp {

std::string cardImageName(int suit, int faceValue) {
    static constexpr std::array<const char*, 4> kSuits{"hearts", "spades", "diamonds", "clubs"};
    static constexpr std::array<const char*, 13> kRanks{"ace", "2", "3",  "4",    "5",     "6",   "7",
                                                        "8",   "9", "10", "jack", "queen", "king"};
    if (suit < 1 || suit > 4 || faceValue < 1 || faceValue > 13) return "";
    return std::string(kSuits[suit - 1]) + "_" + kRanks[faceValue - 1] + ".png";
}

namespace {
constexpr std::string_view kRankChars = "A23456789TJQK";
// Must keep the suit order of kSuits in cardImageName, or a card would show another suit's face.
constexpr std::string_view kSuitChars = "hsdc";
}  // namespace

std::optional<PlayingCard> cardFromText(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const auto rank = kRankChars.find(text[0]);
    const auto suit = kSuitChars.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    // "Td" is found at rank index 9 and suit index 2, giving face 10 and suit 3. The third
    // argument is capped at 10, so J, Q and K all pass 10 there.
    const int face = static_cast<int>(rank) + 1, s = static_cast<int>(suit) + 1;
    return PlayingCard(s, face, std::min(face, 10), cardImageName(s, face));
}

std::string cardText(int suit, int faceValue) {
    if (suit < 1 || suit > 4 || faceValue < 1 || faceValue > 13) return "??";
    return {kRankChars[static_cast<std::size_t>(faceValue - 1)],
            kSuitChars[static_cast<std::size_t>(suit - 1)]};
}

std::string cardText(const PlayingCard& card) { return cardText(card.suit, card.faceValue); }

}  // namespace tcp
