/*
 * Writes and reads a round as a flat list of 32-bit words, the first of which is a version number.
 * The reader checks each value as it goes; once a check has failed, reads return zeros or empty
 * cards, so callers can read on and test the outcome at the end.
 */
#include "shell/RoundWords.h"

#include <algorithm>
#include <map>
#include <utility>

namespace shell {

RoundWriter::RoundWriter(int32_t version, std::size_t words) {
    words_.reserve(words);
    words_.push_back(version);
}

void RoundWriter::coins(std::initializer_list<int64_t> coins) {
    for (int64_t c : coins) words_.push_back(coinWord(c));
}

bool dealable(std::span<const PlayingCard> cards, int decks, int jokers) {
    std::map<std::pair<int, int>, int> held;
    for (const PlayingCard& c : cards) {
        // Suit 0 is not counted; positive suits are limited by decks and negative ones by jokers.
        // With two decks, a third identical card fails.
        if (c.suit == 0) continue;
        const int most = c.suit > 0 ? decks : jokers;
        if (++held[{c.suit, c.faceValue}] > most) return false;
    }
    return true;
}

// The size test comes before words[0], so an empty span is never indexed.
RoundReader::RoundReader(std::span<const int32_t> words, int32_t version, std::size_t size)
    : words_(words), ok_(words.size() == size && size > 0 && words[0] == version) {}

RoundReader::RoundReader(std::span<const int32_t> words, int32_t version)
    : words_(words), ok_(!words.empty() && words[0] == version), open_(true) {}

int64_t RoundReader::wideCoin(bool highFirst) {
    const int32_t first = any(), second = any();
    // The high half is 0 and the low half a non-negative 32-bit word: together, 0 to 2^31 - 1.
    const int32_t high = highFirst ? first : second, low = highFirst ? second : first;
    check(high == 0 && low >= 0);
    return ok_ ? low : 0;
}

std::size_t RoundReader::count(int32_t most, std::size_t per) {
    const int32_t n = word(0, most);
    // Rejects a count the remaining words cannot hold: with 10 words left and 3 per entry, 3
    // passes and 4 fails.
    check(per == 0 || static_cast<std::size_t>(n) <= (words_.size() - std::min(at_, words_.size())) / per);
    return ok_ ? static_cast<std::size_t>(n) : 0;
}

int32_t RoundReader::word(int32_t lo, int32_t hi) {
    check(at_ < words_.size());
    if (!ok_) return 0;
    const int32_t w = words_[at_++];
    check(w >= lo && w <= hi);
    return ok_ ? w : 0;
}

PlayingCard RoundReader::card(CardFromWord fromWord) {
    const int32_t w = word(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!ok_) return {};
    const std::optional<PlayingCard> c = fromWord(w);
    check(c.has_value());
    if (c) cards_.push_back(*c);
    return c.value_or(PlayingCard{});
}

}  // namespace shell
