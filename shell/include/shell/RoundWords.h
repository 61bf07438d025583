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

/// Whether every card of `cards` (places without a card skipped) could have come out of one shoe
/// of `decks` standard decks and `jokers` jokers: no card more often than its shoe holds it.
bool dealable(std::span<const PlayingCard> cards, int decks = 1, int jokers = 0);

class RoundReader {
  public:
    /// A record that must hold exactly `size` words and open with `version`.
    RoundReader(std::span<const int32_t> words, int32_t version, std::size_t size);
    /// A record of any length that opens with `version`: ok() then also asks that every word was read.
    RoundReader(std::span<const int32_t> words, int32_t version);

    /// The next word; the record is refused when it lies outside [lo, hi] (0 once refused).
    int32_t word(int32_t lo, int32_t hi);
    /// A bet or stake; the record is refused when it is negative.
    int64_t coin() { return word(0, std::numeric_limits<int32_t>::max()); }
    /// A bet or stake written as two words (the high half first when `highFirst`); the record is
    /// refused unless it lies in the same range as coin()'s, the most a 32-bit balance can stake.
    int64_t wideCoin(bool highFirst);
    /// Any word, as it stands.
    int32_t any() { return word(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()); }
    /// A count of words still to come; the record is refused when fewer than `count` x `per` remain.
    std::size_t count(int32_t most, std::size_t per = 1);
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
    /// Refuses the record unless the cards read so far could all have been dealt from one shoe of
    /// `decks` decks and `jokers` jokers.
    void dealtFrom(int decks = 1, int jokers = 0) { check(dealable(cards_, decks, jokers)); }
    /// Every word read so far was one this build wrote.
    bool intact() const { return ok_; }
    /// Every word so far was one this build wrote (and, for a record of any length, none is left).
    bool ok() const { return ok_ && (!open_ || at_ == words_.size()); }

  private:
    std::span<const int32_t> words_;
    std::size_t at_ = 1;
    bool ok_ = false;
    bool open_ = false;
    std::vector<PlayingCard> cards_;
};

}  // namespace shell
