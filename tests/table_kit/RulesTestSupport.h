#pragma once
// What the tables' rules tests share, without the engine: cards from their text form and back, the
// cards of the master order by index, every hand of a deck, and the tally of the codes they grade to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/CardText.h"

namespace rulestest {

/// Card i of the master order: suit i / 13 + 1, value i % 13 + 1.
constexpr int suitOf(int i) { return i / 13 + 1; }
constexpr int valueOf(int i) { return i % 13 + 1; }
/// A face value with the ace above the king.
constexpr int aceHigh(int v) { return v == 1 ? 14 : v; }

/// What a table's parser read from `text`; a text it could not read fails the test and gives T{}.
template <class T>
T parsedOr(std::optional<T> parsed, std::string_view text) {
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(T{});
}

/// Cards from space-separated text ("Kh Ks 2d"), in order, each word read by `read` (a table whose
/// deck holds more, such as a joker, passes its own); a word that is not a card fails the test.
inline std::vector<PlayingCard> cards(
    std::string_view text, std::optional<PlayingCard> (*read)(std::string_view) = &shell::cardFromText) {
    std::vector<PlayingCard> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos) {
            const auto card = read(text.substr(pos, end - pos));
            EXPECT_TRUE(card.has_value()) << text.substr(pos, end - pos) << " in \"" << text << "\"";
            if (card) out.push_back(*card);
        }
        pos = end + 1;
    }
    return out;
}

/// The one card `text` names; anything else fails the test.
inline PlayingCard card(std::string_view text) {
    const auto read = cards(text);
    EXPECT_EQ(read.size(), 1u) << text;
    return read.empty() ? PlayingCard{} : read.front();
}

/// Cards as text ("Ah Ad As"), each written by `write`.
inline std::string textOf(std::span<const PlayingCard> cards,
                          std::string (*write)(const PlayingCard&) = &shell::cardText) {
    std::string out;
    for (const PlayingCard& c : cards) out += (out.empty() ? "" : " ") + write(c);
    return out;
}

/// The suits and values of K cards of the master order.
template <std::size_t K>
struct MasterHand {
    std::array<int, K> suits{};
    std::array<int, K> values{};
};
template <std::size_t K>
MasterHand<K> masterHand(const std::array<int, K>& indices) {
    MasterHand<K> h;
    for (std::size_t i = 0; i < K; ++i) {
        h.suits[i] = suitOf(indices[i]);
        h.values[i] = valueOf(indices[i]);
    }
    return h;
}

/// Calls `f` with the card indices (ascending) of every K-card hand of a deck of `deckSize` cards, the
/// first index moving slowest. Stops at the first fatal failure, as the nested loops it stands for
/// would at an ASSERT.
template <std::size_t K, class F>
void forEveryHand(int deckSize, F&& f) {
    std::array<int, K> indices{};
    for (std::size_t i = 0; i < K; ++i) indices[i] = static_cast<int>(i);
    while (true) {
        f(std::as_const(indices));
        if (::testing::Test::HasFatalFailure()) return;
        // The last index that can still move up moves, and the ones after it follow it closely.
        std::size_t i = K;
        while (i > 0 && indices[i - 1] == deckSize - static_cast<int>(K - i + 1)) --i;
        if (i == 0) return;
        ++indices[i - 1];
        for (std::size_t j = i; j < K; ++j) indices[j] = indices[j - 1] + 1;
    }
}

/// Calls `f` with the MasterHand of every K-card hand of the 52 cards, as forEveryHand walks them.
template <std::size_t K, class F>
void forEveryMasterHand(F&& f) {
    forEveryHand<K>(52, [&](const std::array<int, K>& indices) { f(masterHand(indices)); });
}

/// How many hands graded to each code.
struct Tally {
    std::map<int, int64_t> counts;
    int64_t hands = 0;
    void add(int code) {
        ++counts[code];
        ++hands;
    }
    int64_t operator[](int code) const {
        const auto it = counts.find(code);
        return it == counts.end() ? 0 : it->second;
    }
};

/// The tally holds `hands` hands, and as many of each code as `expected` says.
inline void expectTally(const Tally& tally, int64_t hands,
                        std::initializer_list<std::pair<int, int64_t>> expected) {
    EXPECT_EQ(tally.hands, hands);
    for (const auto& [code, count] : expected) EXPECT_EQ(tally[code], count) << "code " << code;
}

}  // namespace rulestest
