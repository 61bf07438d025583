#pragma once
// The text form of a card ("Ah", "Td", "2c"), so a test case reads like a hand, and the name of
// its face frame. Engine-free: the rules libraries of the tables link it alone.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/PlayingCard.h"

namespace shell {

/// The sprite-frame name of a card's face ("hearts_ace.png", "clubs_10.png"); "" for a card that is not one
/// of the 52.
std::string cardImageName(int suit, int faceValue);
/// The card of a suit (1..4) and face value (1..13) with its blackjack value and face frame.
PlayingCard makeCard(int suit, int faceValue);
/// The 52 cards in the master order (hearts, spades, diamonds, clubs; each ace to king).
std::array<PlayingCard, 52> standardDeck();
/// A card from its text form: rank A 2-9 T J Q K, suit h s d c ("Ah", "Td", "2c"); nullopt otherwise.
std::optional<PlayingCard> cardFromText(std::string_view text);
/// Cards from space-separated text ("Kh Ks 2d"), in order; nullopt when a word is not a card.
std::optional<std::vector<PlayingCard>> cardsFromText(std::string_view text);
/// The text form of a card ("Ah"), or "??" for a card that is not one of the 52.
std::string cardText(int suit, int faceValue);
std::string cardText(const PlayingCard& card);
/// A card as one whole number for saved rounds (suit x 16 + face value; 0 for no card).
int32_t cardWord(const PlayingCard& card);
/// The card a word stands for (0: no card, suit 0); nullopt for a word that is neither.
std::optional<PlayingCard> cardFromWord(int32_t word);

}  // namespace shell
