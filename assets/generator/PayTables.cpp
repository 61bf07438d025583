#include "PayTables.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "asian_stud/AsianStudRules.h"
#include "blackjack/BlackjackRules.h"
#include "four_card_poker/FourCardPokerRules.h"
#include "let_it_ride/LetItRideRules.h"
#include "three_card_poker/ThreeCardPokerRules.h"

namespace gen {

namespace {

std::string odds(int64_t multiplier) { return std::to_string(multiplier) + " TO 1"; }

constexpr std::array<std::string_view, lir::kHandRankCount> kLirHandNames{
    "",           "PAIR OF 10S OR BETTER", "TWO PAIR",       "THREE OF A KIND", "STRAIGHT", "FLUSH",
    "FULL HOUSE", "FOUR OF A KIND",        "STRAIGHT FLUSH", "ROYAL FLUSH"};
constexpr std::array<std::string_view, lir::kHandRankCount> kLirThreeCardNames{
    "", "PAIR", "", "THREE OF A KIND", "STRAIGHT", "FLUSH", "", "", "STRAIGHT FLUSH", "MINI ROYAL"};

// Highest hand first, as a pay table reads.
template <class Pays, class Names, class Text>
PayColumn column(std::string title, const Pays& pays, const Names& names, Text text) {
    PayColumn c{std::move(title), {}};
    for (int code = static_cast<int>(pays.size()) - 1; code > 0; --code) {
        const auto i = static_cast<size_t>(code);
        if (pays[i] > 0 && !names[i].empty())
            c.rows.push_back({std::string(names[i]), text(pays[i]), pays[i]});
    }
    // Richest line first: the 3 Card Bonus pays a straight above a flush.
    std::stable_sort(c.rows.begin(), c.rows.end(),
                     [](const PayRow& a, const PayRow& b) { return a.value > b.value; });
    return c;
}

std::string tcpHandName(int code) {
    switch (code) {
        case tcp::payPair:
            return "PAIR";
        case tcp::payFlush:
            return "FLUSH";
        case tcp::payStraight:
            return "STRAIGHT";
        case tcp::payThreeOfAKind:
            return "THREE OF A KIND";
        case tcp::payStraightFlush:
            return "STRAIGHT FLUSH";
        default:
            return "";
    }
}

std::string sixCardName(int code) {
    switch (code) {
        case tcp::sixCard::threeOfAKind:
            return "THREE OF A KIND";
        case tcp::sixCard::straight:
            return "STRAIGHT";
        case tcp::sixCard::flush:
            return "FLUSH";
        case tcp::sixCard::fullHouse:
            return "FULL HOUSE";
        case tcp::sixCard::fourOfAKind:
            return "FOUR OF A KIND";
        case tcp::sixCard::straightFlush:
            return "STRAIGHT FLUSH";
        case tcp::sixCard::royalFlush:
            return "ROYAL FLUSH";
        default:
            return "";
    }
}

template <class Table, class Name>
PayColumn lineColumn(std::string title, const Table& table, Name name) {
    PayColumn c{std::move(title), {}};
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        c.rows.push_back({name(it->code), odds(it->multiplier)});
    return c;
}

std::string fcpHandName(int code) {
    switch (code) {
        case fcp::payPair:
            return "PAIR";
        case fcp::payTwoPair:
            return "TWO PAIR";
        case fcp::payStraight:
            return "STRAIGHT";
        case fcp::payFlush:
            return "FLUSH";
        case fcp::payThreeOfAKind:
            return "THREE OF A KIND";
        case fcp::payStraightFlush:
            return "STRAIGHT FLUSH";
        case fcp::payFourOfAKind:
            return "FOUR OF A KIND";
        default:
            return "";
    }
}

// A Four Card Poker line pays numerator / denominator; four aces and a pair of queens or better are
// lines of their own.
PayColumn fcpColumn(std::string title, std::span<const fcp::PayLine> table) {
    PayColumn c{std::move(title), {}};
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        std::string hand = fcpHandName(it->code);
        if (it->code == fcp::payFourOfAKind && it->madeRanks == fcp::rankBit(1)) hand = "FOUR ACES";
        if (it->code == fcp::payPair && it->madeRanks != fcp::kAnyRank) hand = "QUEENS OR BETTER";
        const std::string pays = std::to_string(it->numerator) + " TO " + std::to_string(it->denominator);
        c.rows.push_back({hand, pays, it->numerator * 1000 / it->denominator});
    }
    std::stable_sort(c.rows.begin(), c.rows.end(),
                     [](const PayRow& a, const PayRow& b) { return a.value > b.value; });
    return c;
}

constexpr std::array<std::string_view, asp::kBonusCodeCount> kAsianBonusNames{"",
                                                                              "JACKS OR BETTER",
                                                                              "TWO PAIR",
                                                                              "THREE OF A KIND",
                                                                              "STRAIGHT",
                                                                              "FLUSH",
                                                                              "FULL HOUSE",
                                                                              "FOUR OF A KIND",
                                                                              "STRAIGHT FLUSH (JOKER)",
                                                                              "STRAIGHT FLUSH",
                                                                              "ROYAL (JOKER)",
                                                                              "ROYAL FLUSH",
                                                                              "FIVE OF A KIND"};

template <class Table>
void sideLines(PayColumn& c, const Table& table, const char* low, const char* high) {
    for (const auto& line : table)
        c.rows.push_back({line.grade == 1 ? low : high, odds(line.multiplier), line.multiplier});
}

PayColumn blackjackColumn() {
    PayColumn main{"BLACKJACK", {}};
    main.rows.push_back({"BLACKJACK", "3 TO 2", bj::blackjackWinnings(1000)});
    main.rows.push_back({"SIX-CARD CHARLIE", odds(bj::charlieWinnings(1)), bj::charlieWinnings(1000)});
    main.rows.push_back({"INSURANCE", "2 TO 1", 2000});
    return main;
}

PayColumn sideBetsColumn() {
    PayColumn side{"SIDE BETS", {}};
    sideLines(side, bj::kSuitedTable, "SUITED", "SUITED RUN");
    sideLines(side, bj::kPairTable, "PAIR", "SUITED PAIR");
    // Mirror grades the box's two cards against the dealer's up card.
    auto mirror = [](int grade) -> std::string {
        switch (grade) {
            case 20:
                return "MIRROR: 2 EXACT";
            case 15:
                return "MIRROR: EXACT + RANK";
            case 10:
                return "MIRROR: 1 EXACT";
            case 8:
                return "MIRROR: 2 RANKS";
            default:
                return "MIRROR: 1 RANK";
        }
    };
    for (const auto& line : bj::kMirrorTable)
        side.rows.push_back({mirror(line.grade), odds(line.multiplier), line.multiplier});
    return side;
}

}  // namespace

std::vector<PayColumn> payTableFor(const std::string& fileName) {
    if (fileName == "lir-payout.png") {
        return {column("LET IT RIDE", lir::kMainMultipliers, kLirHandNames, odds),
                column("BONUS ($1)", lir::kBonusPays, kLirHandNames,
                       [](int64_t coins) { return "$" + std::to_string(coins); }),
                column("3 CARD BONUS", lir::kThreeCardBonusMultipliers, kLirThreeCardNames, odds)};
    }
    if (fileName == "3c-payout.png") {
        return {lineColumn("PAIR PLUS", tcp::kPairPlusTable, tcpHandName),
                lineColumn("ANTE BONUS", tcp::kAnteBonusTable, tcpHandName),
                lineColumn("6 CARD BONUS", tcp::kSixCardTable, sixCardName)};
    }
    if (fileName == "4c-payout.png") {
        return {fcpColumn("QUEENS", fcp::kQueensTable), fcpColumn("BONUS", fcp::kBonusTable)};
    }
    if (fileName == "azn-payout.png") {
        PayColumn margin{"ANTE AND PLAY", {}};
        for (auto it = asp::kMarginBands.rbegin(); it != asp::kMarginBands.rend(); ++it) {
            const int top = it == asp::kMarginBands.rbegin() ? 9 : (it - 1)->minMargin - 1;
            margin.rows.push_back({"WIN BY " + std::to_string(it->minMargin) + " TO " + std::to_string(top),
                                   odds(it->multiplier), it->multiplier});
        }
        return {margin, column("BONUS", asp::kBonusMultipliers, kAsianBonusNames, odds)};
    }
    // The table's first tab drops the blackjack payouts, its second the side bets.
    if (fileName == "bj_payouts.png") return {blackjackColumn()};
    if (fileName == "bj_sidebets.png") return {sideBetsColumn()};
    return {};
}

}  // namespace gen
