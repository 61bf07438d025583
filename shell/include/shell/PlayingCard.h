#pragma once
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
