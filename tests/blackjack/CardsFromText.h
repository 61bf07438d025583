#pragma once
// Cards from their text form for the rules tests ("Ah Kd 9c"): a word that is not a card fails the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CardText.h"

namespace bj_test {

inline std::vector<PlayingCard> cards(const std::string& text) {
    auto out = shell::cardsFromText(text);
    EXPECT_TRUE(out.has_value()) << text;
    return out.value_or(std::vector<PlayingCard>{});
}

inline PlayingCard card(const char* text) { return cards(text).at(0); }

}  // namespace bj_test
