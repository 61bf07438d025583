#include "shell/RoundWords.h"

namespace shell {

RoundWriter::RoundWriter(int32_t version, std::size_t words) {
    words_.reserve(words);
    words_.push_back(version);
}

void RoundWriter::coins(std::initializer_list<int64_t> coins) {
    for (int64_t c : coins) words_.push_back(coinWord(c));
}

RoundReader::RoundReader(std::span<const int32_t> words, int32_t version, std::size_t size)
    : words_(words), ok_(words.size() == size && size > 0 && words[0] == version) {}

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
    return c.value_or(PlayingCard{});
}

}  // namespace shell
