#pragma once
// The whole numbers of a saved round (an OpenRound's words): a version word, then a table's bets,
// decisions and cards in the order its save wrote them. The reader refuses from the first word it
// cannot take on, so a table's load reads straight through and asks once, at the end, whether the
// record was one this build wrote. Engine-free: the tables' rules libraries link it alone.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "shell/CardText.h"
#include "shell/OpenRound.h"
#include "shell/PlayingCard.h"

namespace shell {

using CardToWord = int32_t (*)(const PlayingCard&);
using CardFromWord = std::optional<PlayingCard> (*)(int32_t);

class RoundWriter {
  public:
    /// A record of `words` words that opens with `version`.
    RoundWriter(int32_t version, std::size_t words);

    /// Bets or stakes, a word each.
    void coins(std::initializer_list<int64_t> coins);
    void word(int32_t word) { words_.push_back(word); }
    /// A row of cards, a word each through `toWord`.
    template <std::size_t N>
    void cards(const std::array<PlayingCard, N>& row, CardToWord toWord = cardWord) {
        for (const PlayingCard& c : row) words_.push_back(toWord(c));
    }
    /// The record written.
    std::vector<int32_t> take() { return std::move(words_); }

  private:
    std::vector<int32_t> words_;
};

class RoundReader {
  public:
    /// A record that must hold exactly `size` words and open with `version`.
    RoundReader(std::span<const int32_t> words, int32_t version, std::size_t size);

    /// The next word; the record is refused when it lies outside [lo, hi] (0 once refused).
    int32_t word(int32_t lo, int32_t hi);
    /// A bet or stake; the record is refused when it is negative.
    int64_t coin() { return word(0, std::numeric_limits<int32_t>::max()); }
    /// The next card through `fromWord` (no card, suit 0, is a card here); the record is refused
    /// when the word is neither.
    PlayingCard card(CardFromWord fromWord = cardFromWord);
    /// A row of cards; the record is refused when a word is no card or, for a row that was
    /// `needed`, no card was dealt there.
    template <std::size_t N>
    void cards(std::array<PlayingCard, N>& row, bool needed, CardFromWord fromWord = cardFromWord) {
        for (PlayingCard& c : row) {
            c = card(fromWord);
            check(!needed || c.suit != 0);
        }
    }
    /// Refuses the record unless `holds`.
    void check(bool holds) { ok_ = ok_ && holds; }
    /// Every word so far was one this build wrote.
    bool ok() const { return ok_; }

  private:
    std::span<const int32_t> words_;
    std::size_t at_ = 1;
    bool ok_ = false;
};

}  // namespace shell
