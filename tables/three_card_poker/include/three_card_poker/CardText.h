#pragma once
// The text form of a card ("Ah", "Td", "2c") and the name of its face frame, so a test case reads
// like a hand. Nothing here is particular to this table: it belongs with the shared card type.
#include <optional>
#include <string>
#include <string_view>

#include "shell/PlayingCard.h"

namespace tcp {

/// The sprite-frame name of a card's face ("hearts_ace.png", "clubs_10.png").
std::string cardImageName(int suit, int faceValue);
/// A card of the master deck order from its text form: rank A 2-9 T J Q K, suit h s d c ("Ah", "Td", "2c").
std::optional<PlayingCard> cardFromText(std::string_view text);
/// The text form of a card ("Ah"), or "??" for a card that is not one of the 52.
std::string cardText(const PlayingCard& card);
std::string cardText(int suit, int faceValue);

}  // namespace tcp
