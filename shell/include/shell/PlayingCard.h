#pragma once
#include <array>
#include <cstddef>
#include <string>

/// One card, shared by every table and copied by value.
/// suit: 1 hearts, 2 spades, 3 diamonds, 4 clubs; faceValue: 1 ace .. 13 king;
/// bjValue: the face value with jack, queen and king counting 10; image: the face's sprite-frame name.
struct PlayingCard {
    int suit = 0;
    int faceValue = 0;
    int bjValue = 0;
    std::string image;

    PlayingCard() = default;
    PlayingCard(int suit_, int faceValue_, int bjValue_, std::string image_)
        : suit(suit_), faceValue(faceValue_), bjValue(bjValue_), image(std::move(image_)) {}

    bool operator==(const PlayingCard&) const = default;
};

namespace shell {

/// Suits and face values of N cards in their order, as the hand evaluators read them.
template <std::size_t N>
struct CardFaces {
    std::array<int, N> suits{};
    std::array<int, N> values{};
    constexpr bool operator==(const CardFaces&) const = default;
};

/// The suits and face values of `cards`.
template <std::size_t N>
CardFaces<N> cardFaces(const std::array<PlayingCard, N>& cards) {
    CardFaces<N> out;
    for (std::size_t i = 0; i < N; ++i) {
        out.suits[i] = cards[i].suit;
        out.values[i] = cards[i].faceValue;
    }
    return out;
}

}  // namespace shell
