/*
 * Converts a card between its suit and face numbers and its other forms: an image name, a
 * two-character text and a single integer. Suits run 1 to 4 and faces 1 to 13, and the tables are
 * indexed by the number minus one. Both readers rebuild the card through makeCard, so it matches
 * the one standardDeck holds.
 */
#include "shell/CardText.h"

#include <algorithm>

namespace shell {

namespace {
// kSuitChars must list the suits in this same order, or a card's text and its image would show
// different suits.
constexpr std::array<const char*, 4> kSuitWords{"hearts", "spades", "diamonds", "clubs"};
constexpr std::array<const char*, 13> kRankWords{"ace", "2", "3",  "4",    "5",     "6",   "7",
                                                 "8",   "9", "10", "jack", "queen", "king"};
constexpr std::string_view kRankChars = "A23456789TJQK";
constexpr std::string_view kSuitChars = "hsdc";

constexpr bool isCard(int suit, int faceValue) {
    return suit >= 1 && suit <= 4 && faceValue >= 1 && faceValue <= 13;
}
}  // namespace

std::string cardImageName(int suit, int faceValue) {
    if (!isCard(suit, faceValue)) return {};
    return std::string(kSuitWords[static_cast<std::size_t>(suit - 1)]) + "_" +
           kRankWords[static_cast<std::size_t>(faceValue - 1)] + ".png";
}

PlayingCard makeCard(int suit, int faceValue) {
    return PlayingCard(suit, faceValue, std::min(faceValue, 10), cardImageName(suit, faceValue));
}

std::array<PlayingCard, 52> standardDeck() {
    std::array<PlayingCard, 52> deck;
    // Suit by suit, ace to king: the 2 of spades lands at (2 - 1) * 13 + 2 - 1 = 14.
    for (int suit = 1; suit <= 4; ++suit)
        for (int face = 1; face <= 13; ++face)
            deck[static_cast<std::size_t>((suit - 1) * 13 + face - 1)] = makeCard(suit, face);
    return deck;
}

std::optional<PlayingCard> cardFromText(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const auto rank = kRankChars.find(text[0]);
    const auto suit = kSuitChars.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    return makeCard(static_cast<int>(suit) + 1, static_cast<int>(rank) + 1);
}

std::optional<std::vector<PlayingCard>> cardsFromText(std::string_view text) {
    std::vector<PlayingCard> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const auto card = cardFromText(text.substr(pos, end - pos));
        // One bad token rejects the whole list, while an empty or blank text gives an empty list.
        if (!card) return std::nullopt;
        out.push_back(*card);
        pos = end;
    }
    return out;
}

std::string cardText(int suit, int faceValue) {
    if (!isCard(suit, faceValue)) return "??";
    return {kRankChars[static_cast<std::size_t>(faceValue - 1)],
            kSuitChars[static_cast<std::size_t>(suit - 1)]};
}

std::string cardText(const PlayingCard& card) { return cardText(card.suit, card.faceValue); }

// The queen of diamonds is 3 * 16 + 12 = 60, and cardFromWord gets 3 and 12 back by division and
// remainder.
int32_t cardWord(const PlayingCard& card) { return card.suit == 0 ? 0 : card.suit * 16 + card.faceValue; }

std::optional<PlayingCard> cardFromWord(int32_t word) {
    if (word == 0) return PlayingCard{};
    const int suit = word / 16, face = word % 16;
    // Negative words fail here too, since division truncates toward zero and leaves no positive
    // suit.
    if (suit < 1 || suit > 4 || face < 1 || face > 13) return std::nullopt;
    return makeCard(suit, face);
}

}  // namespace shell
