#include "PayTables.h"

#include <algorithm>
#include <array>
#include <string_view>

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

// A table of lines keyed by a hand code (or grade) with a multiplier, lowest first: shown richest first.
template <class Table, class Key, class Name>
PayColumn lineColumn(std::string title, const Table& table, Key key, Name name) {
    PayColumn c{std::move(title), {}};
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        c.rows.push_back({name(key(*it)), odds(it->multiplier), it->multiplier});
    return c;
}
constexpr auto byCode = [](const auto& line) { return line.code; };
constexpr auto byGrade = [](const auto& line) { return line.grade; };

// Four Card Poker lines pay stake x numerator / denominator; a line kept to some made ranks names them.
std::string fcpHandName(const fcp::PayLine& line) {
    switch (line.code) {
        case fcp::payPair:
            return line.madeRanks == fcp::kAnyRank ? "PAIR" : "QUEENS OR BETTER";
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
            return line.madeRanks == fcp::rankBit(1) ? "FOUR ACES" : "FOUR OF A KIND";
        default:
            return "";
    }
}

template <class Table>
PayColumn fcpColumn(std::string title, const Table& table) {
    PayColumn c{std::move(title), {}};
    for (const fcp::PayLine& line : table) {
        const std::string pays = std::to_string(line.numerator) + " TO " + std::to_string(line.denominator);
        // Ordered by what a stake of the denominator wins, richest first.
        c.rows.push_back({fcpHandName(line), pays, 1000 * line.numerator / line.denominator});
    }
    std::stable_sort(c.rows.begin(), c.rows.end(),
                     [](const PayRow& a, const PayRow& b) { return a.value > b.value; });
    return c;
}

std::string suitedName(int grade) { return grade == 2 ? "SUITED RUN" : "SUITED"; }
std::string pairName(int grade) { return grade == 2 ? "SUITED PAIR" : "PAIR"; }
// Mirror lines count the cards of the up card's rank, and of those the ones of its suit.
std::string mirrorName(int grade) {
    switch (grade) {
        case 20:
            return "BOTH, SAME SUIT";
        case 15:
            return "BOTH, ONE SUITED";
        case 10:
            return "ONE, SAME SUIT";
        case 8:
            return "BOTH MATCH";
        case 4:
            return "ONE MATCHES";
        default:
            return "";
    }
}

// Blackjack's own payouts come from its arithmetic on a stake that shows the ratio whole.
PayColumn blackjackColumn() {
    constexpr int64_t stake = 2;
    return {"BLACKJACK",
            {{"BLACKJACK", std::to_string(bj::blackjackWinnings(stake)) + " TO " + std::to_string(stake), 0},
             {"6-CARD CHARLIE", odds(bj::charlieWinnings(stake) / stake), 0},
             {"INSURANCE",
              odds((bj::insuranceReturn(stake) - bj::insuranceStake(stake)) / bj::insuranceStake(stake)), 0},
             {"WIN", odds(1), 0}}};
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
        return {lineColumn("PAIR PLUS", tcp::kPairPlusTable, byCode, tcpHandName),
                lineColumn("ANTE BONUS", tcp::kAnteBonusTable, byCode, tcpHandName),
                lineColumn("6 CARD BONUS", tcp::kSixCardTable, byCode, sixCardName)};
    }
    if (fileName == "4c-payout.png")
        return {fcpColumn("QUEENS", fcp::kQueensTable), fcpColumn("BONUS", fcp::kBonusTable)};
    if (fileName == "bj_payouts.png") return {blackjackColumn()};
    if (fileName == "bj_sidebets.png") {
        return {lineColumn("SUITED", bj::kSuitedTable, byGrade, suitedName),
                lineColumn("PAIR", bj::kPairTable, byGrade, pairName),
                lineColumn("MIRROR", bj::kMirrorTable, byGrade, mirrorName)};
    }
    return {};
}

}  // namespace gen
