/*
 * Builds the columns of the pay-table pictures from the games' own rule tables, so that most
 * printed amounts follow the rules. payTableFor takes a picture's file name, strips a language
 * prefix if there is one and has englishPayTable choose the columns; small helpers pair each rule
 * line with a hand name and an amount. For a prefixed name the finished English texts then go
 * through inLanguage. The English texts therefore double as dictionary keys: one reworded here
 * must be reworded in payWords too, or it stays English.
 */
#include "PayTables.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string_view>

#include "asian_stud/AsianStudRules.h"
#include "blackjack/BlackjackRules.h"
#include "four_card_poker/FourCardPokerRules.h"
#include "let_it_ride/LetItRideRules.h"
#include "three_card_poker/ThreeCardPokerRules.h"

namespace gen {

namespace {

// inLanguage splits on the " TO " in this text, so the wording must stay in step with it.
std::string odds(int64_t multiplier) { return std::to_string(multiplier) + " TO 1"; }

// Indexed by hand rank code. An empty name makes column leave the line out, and so would an entry
// missing at the end, since the array would fill it with an empty view.
constexpr std::array<std::string_view, lir::kHandRankCount> kLirHandNames{
    "",           "PAIR OF 10S OR BETTER", "TWO PAIR",       "THREE OF A KIND", "STRAIGHT", "FLUSH",
    "FULL HOUSE", "FOUR OF A KIND",        "STRAIGHT FLUSH", "ROYAL FLUSH"};
// Uses the same codes as the names above. Three cards cannot make two pair, a full house or four
// of a kind, so those places are empty.
constexpr std::array<std::string_view, lir::kHandRankCount> kLirThreeCardNames{
    "", "PAIR", "", "THREE OF A KIND", "STRAIGHT", "FLUSH", "", "", "STRAIGHT FLUSH", "MINI ROYAL"};

// Highest hand first, as a pay table reads.
template <class Pays, class Names, class Text>
PayColumn column(std::string title, const Pays& pays, const Names& names, Text text) {
    PayColumn c{std::move(title), {}};
    // pays and names are read with the same code, so both must have the same order and length.
    // Code 0 is never printed, nor is a line that pays nothing. Starting from the highest code
    // matters even with the sort below: it is stable, so of two lines with equal pay the higher
    // hand stays on top.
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

// Names for both the Pair Plus and the Ante Bonus column. A code without a case gives an empty
// name, and lineColumn would still add its row, so a new pay line needs a case here.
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

// The six-card bonus has its own set of codes, so this function and tcpHandName cannot stand in
// for each other.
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
    // Prints the table back to front without sorting, so the order of the rule table decides the
    // order of the picture. The row's value is not given because nothing here compares it.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        c.rows.push_back({name(it->code), odds(it->multiplier)});
    return c;
}

// Gives the plain name of a hand; fcpColumn replaces it for the two lines that are limited to
// certain ranks.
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
        // Rank 1 is the ace, so a four-of-a-kind line limited to that one rank is the four aces
        // line; another four-of-a-kind line keeps its plain name.
        if (it->code == fcp::payFourOfAKind && it->madeRanks == fcp::rankBit(1)) hand = "FOUR ACES";
        // A pair line with any limit on its ranks is printed as queens or better. If the rules
        // gained a pair line with a different limit, it would need its own test here.
        if (it->code == fcp::payPair && it->madeRanks != fcp::kAnyRank) hand = "QUEENS OR BETTER";
        const std::string pays = std::to_string(it->numerator) + " TO " + std::to_string(it->denominator);
        // The value is the pay in thousandths, so that fractions can be compared as whole numbers:
        // 3 to 2 gives 1500 and sorts above 1 to 1 with 1000. Multiplying before dividing matters,
        // as 3 / 2 alone would be cut to 1.
        c.rows.push_back({hand, pays, it->numerator * 1000 / it->denominator});
    }
    // Lines with equal pay keep the reversed table order from the loop above.
    std::stable_sort(c.rows.begin(), c.rows.end(),
                     [](const PayRow& a, const PayRow& b) { return a.value > b.value; });
    return c;
}

// Indexed by the bonus code, with nothing at code 0. Hands made with a joker have entries of their
// own, apart from the natural ones; the order on the picture comes from the pays, through column.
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
    // Grade 1 takes the low name and every other grade the high one, so this suits tables with two
    // grades. Rows are added in the table's order and are not sorted.
    for (const auto& line : table)
        c.rows.push_back({line.grade == 1 ? low : high, odds(line.multiplier), line.multiplier});
}

// The values are winnings on a bet of 1000, the same thousandths as in fcpColumn, so insurance at
// 2 to 1 is 2000. The Charlie text is computed from the rules, but "3 TO 2" and "2 TO 1" are
// written out and have to be changed by hand along with the rules.
PayColumn blackjackColumn() {
    PayColumn main{"BLACKJACK", {}};
    main.rows.push_back({"BLACKJACK", "3 TO 2", bj::blackjackWinnings(1000)});
    main.rows.push_back({"SIX-CARD CHARLIE", odds(bj::charlieWinnings(1)), bj::charlieWinnings(1000)});
    main.rows.push_back({"INSURANCE", "2 TO 1", 2000});
    return main;
}

// Puts three side bets into one column, one after the other. The hand names alone tell them apart,
// which is why the mirror lines carry their bet's name in front.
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
            // Every grade not listed above is printed as a single matching rank, so a new grade in
            // the table needs its own case.
            default:
                return "MIRROR: 1 RANK";
        }
    };
    for (const auto& line : bj::kMirrorTable)
        side.rows.push_back({mirror(line.grade), odds(line.multiplier), line.multiplier});
    return side;
}

// The pay tables' words in each language that has its own copy of the picture ("fr_3c-payout.png"),
// in the order fr it ge sp ru jp; a word a language keeps in English is written as it stands.
constexpr std::array<std::string_view, 6> kLanguages{"fr", "it", "ge", "sp", "ru", "jp"};
using Words = std::array<std::string_view, 6>;
// Keys must match the English texts character for character, including brackets and colons. Each
// entry needs its six words in the order of kLanguages; a word missing at the end would come out
// blank, not in English.
const std::map<std::string_view, Words>& payWords() {
    // Built on the first call and kept. The views point at string literals, which live as long as
    // the program, so nothing is copied.
    static const std::map<std::string_view, Words> words{
        {"PAIR", {"PAIRE", "COPPIA", "PAAR", "PAREJA", "ПАРА", "ワンペア"}},
        {"PAIR OF 10S OR BETTER",
         {"PAIRE DE 10 OU MIEUX", "COPPIA DI 10 O MEGLIO", "PAAR 10ER ODER BESSER", "PAREJA DE 10 O MÁS",
          "ПАРА 10 ИЛИ ВЫШЕ", "10のペア以上"}},
        {"TWO PAIR", {"DOUBLE PAIRE", "DOPPIA COPPIA", "ZWEI PAARE", "DOBLE PAREJA", "ДВЕ ПАРЫ", "ツーペア"}},
        {"THREE OF A KIND", {"BRELAN", "TRIS", "DRILLING", "TRÍO", "ТРОЙКА", "スリーカード"}},
        {"STRAIGHT", {"QUINTE", "SCALA", "STRASSE", "ESCALERA", "СТРИТ", "ストレート"}},
        {"FLUSH", {"COULEUR", "COLORE", "FARBE", "COLOR", "ФЛЕШ", "フラッシュ"}},
        {"FULL HOUSE", {"FULL", "FULL", "FULL HOUSE", "FULL", "ФУЛЛ-ХАУС", "フルハウス"}},
        {"FOUR OF A KIND", {"CARRÉ", "POKER", "VIERLING", "PÓQUER", "КАРЕ", "フォーカード"}},
        {"FOUR ACES",
         {"CARRÉ D'AS", "POKER D'ASSI", "VIER ASSE", "PÓQUER DE ASES", "КАРЕ ТУЗОВ", "エースのフォーカード"}},
        {"FIVE OF A KIND",
         {"CINQ IDENTIQUES", "POKERISSIMO", "FÜNFLING", "REPÓQUER", "ПОКЕР", "ファイブカード"}},
        {"STRAIGHT FLUSH",
         {"QUINTE FLUSH", "SCALA REALE", "STRASSENFLUSH", "ESCALERA DE COLOR", "СТРИТ-ФЛЕШ",
          "ストレートフラッシュ"}},
        {"STRAIGHT FLUSH (JOKER)",
         {"QUINTE FLUSH (JOKER)", "SCALA REALE (JOLLY)", "STRASSENFLUSH (JOKER)",
          "ESCALERA DE COLOR (COMODÍN)", "СТРИТ-ФЛЕШ (ДЖОКЕР)", "ストレートフラッシュ(ジョーカー)"}},
        {"ROYAL FLUSH",
         {"QUINTE FLUSH ROYALE", "SCALA REALE MASSIMA", "ROYAL FLUSH", "ESCALERA REAL", "РОЯЛ-ФЛЕШ",
          "ロイヤルフラッシュ"}},
        {"ROYAL (JOKER)",
         {"ROYALE (JOKER)", "MASSIMA (JOLLY)", "ROYAL (JOKER)", "REAL (COMODÍN)", "РОЯЛ (ДЖОКЕР)",
          "ロイヤル(ジョーカー)"}},
        {"MINI ROYAL", {"MINI ROYALE", "MINI REALE", "MINI ROYAL", "MINI REAL", "МИНИ-РОЯЛ", "ミニロイヤル"}},
        {"JACKS OR BETTER",
         {"VALETS OU MIEUX", "JACK O MEGLIO", "BUBEN ODER BESSER", "JOTAS O MÁS", "ВАЛЕТЫ И ВЫШЕ",
          "ジャック以上"}},
        {"QUEENS OR BETTER",
         {"DAMES OU MIEUX", "DONNE O MEGLIO", "DAMEN ODER BESSER", "REINAS O MÁS", "ДАМЫ И ВЫШЕ",
          "クイーン以上"}},
        {"BONUS ($1)",
         {"BONUS (1 $)", "BONUS (1 $)", "BONUS (1 $)", "BONO (1 $)", "БОНУС (1 $)", "ボーナス(1ドル)"}},
        {"3 CARD BONUS",
         {"BONUS 3 CARTES", "BONUS 3 CARTE", "3-KARTEN-BONUS", "BONO 3 CARTAS", "БОНУС 3 КАРТЫ",
          "3カードボーナス"}},
        {"PAIR PLUS", {"PAIR PLUS", "PAIR PLUS", "PAIR PLUS", "PAIR PLUS", "ПАРА ПЛЮС", "ペアプラス"}},
        {"ANTE BONUS",
         {"BONUS ANTE", "BONUS ANTE", "ANTE-BONUS", "BONO ANTE", "БОНУС АНТЕ", "アンティボーナス"}},
        {"6 CARD BONUS",
         {"BONUS 6 CARTES", "BONUS 6 CARTE", "6-KARTEN-BONUS", "BONO 6 CARTAS", "БОНУС 6 КАРТ",
          "6カードボーナス"}},
        {"QUEENS", {"DAMES", "DONNE", "DAMEN", "REINAS", "ДАМЫ", "クイーン"}},
        {"BONUS", {"BONUS", "BONUS", "BONUS", "BONO", "БОНУС", "ボーナス"}},
        {"ANTE AND PLAY",
         {"ANTE ET PLAY", "ANTE E PLAY", "ANTE UND PLAY", "ANTE Y PLAY", "АНТЕ И ИГРА", "アンティとプレイ"}},
        {"BLACKJACK", {"BLACKJACK", "BLACKJACK", "BLACKJACK", "BLACKJACK", "БЛЭКДЖЕК", "ブラックジャック"}},
        {"SIX-CARD CHARLIE",
         {"CHARLIE 6 CARTES", "CHARLIE 6 CARTE", "6-KARTEN-CHARLIE", "CHARLIE 6 CARTAS", "ЧАРЛИ 6 КАРТ",
          "6カードチャーリー"}},
        {"INSURANCE",
         {"ASSURANCE", "ASSICURAZIONE", "VERSICHERUNG", "SEGURO", "СТРАХОВКА", "インシュランス"}},
        {"SIDE BETS",
         {"PARIS ANNEXES", "PUNTATE LATERALI", "NEBENWETTEN", "APUESTAS LATERALES", "ПОБОЧНЫЕ СТАВКИ",
          "サイドベット"}},
        {"SUITED", {"COULEUR", "SEME", "FARBE", "PALO", "МАСТЬ", "スーテッド"}},
        {"SUITED RUN",
         {"SUITE COULEUR", "SCALA A SEME", "FARBFOLGE", "ESCALERA DE PALO", "МАСТЬ ПОДРЯД",
          "スーテッドラン"}},
        {"SUITED PAIR",
         {"PAIRE COULEUR", "COPPIA A SEME", "FARBPAAR", "PAREJA DE PALO", "ПАРА В МАСТЬ", "スーテッドペア"}},
        {"MIRROR: 1 RANK",
         {"MIROIR : 1 VALEUR", "MIRROR: 1 VALORE", "SPIEGEL: 1 RANG", "ESPEJO: 1 VALOR", "ЗЕРКАЛО: 1 РАНГ",
          "ミラー:1ランク"}},
        {"MIRROR: 2 RANKS",
         {"MIROIR : 2 VALEURS", "MIRROR: 2 VALORI", "SPIEGEL: 2 RÄNGE", "ESPEJO: 2 VALORES",
          "ЗЕРКАЛО: 2 РАНГА", "ミラー:2ランク"}},
        {"MIRROR: 1 EXACT",
         {"MIROIR : 1 EXACTE", "MIRROR: 1 ESATTA", "SPIEGEL: 1 EXAKT", "ESPEJO: 1 EXACTA",
          "ЗЕРКАЛО: 1 ТОЧНАЯ", "ミラー:1枚一致"}},
        {"MIRROR: 2 EXACT",
         {"MIROIR : 2 EXACTES", "MIRROR: 2 ESATTE", "SPIEGEL: 2 EXAKT", "ESPEJO: 2 EXACTAS",
          "ЗЕРКАЛО: 2 ТОЧНЫЕ", "ミラー:2枚一致"}},
        {"MIRROR: EXACT + RANK",
         {"MIROIR : EXACTE + VALEUR", "MIRROR: ESATTA + VALORE", "SPIEGEL: EXAKT + RANG",
          "ESPEJO: EXACTA + VALOR", "ЗЕРКАЛО: ТОЧНАЯ + РАНГ", "ミラー:一致+ランク"}},
    };
    return words;
}

// "50 TO 1" in a language: its word between the amounts.
constexpr Words kTo{" POUR ", " A ", " ZU ", " A ", " К ", "対"};
// "WIN BY 7 TO 9", a range of margins: the words before, between and after the two numbers.
constexpr std::array<std::array<std::string_view, 3>, 6> kWinBy{{{"GAGNE DE ", " À ", ""},
                                                                 {"VINCE DA ", " A ", ""},
                                                                 {"SIEG UM ", " BIS ", ""},
                                                                 {"GANA POR ", " A ", ""},
                                                                 {"ПОБЕДА НА ", "–", ""},
                                                                 {"", "～", "差で勝ち"}}};

// lang is an index into kLanguages and is used unchecked. Whole phrases are tried first, then
// texts that contain amounts are taken apart and put together again, and whatever is left comes
// back as it was.
std::string inLanguage(std::size_t lang, const std::string& english) {
    const auto& words = payWords();
    if (auto it = words.find(english); it != words.end()) return std::string(it->second[lang]);
    const auto at = english.find(" TO ");
    // A text such as "$50" has neither a dictionary entry nor a " TO ", so it reads the same in
    // each language.
    if (at == std::string::npos) return english;
    // Four is the length of " TO ". "50 TO 1" splits into "50" and "1", which French joins again
    // as "50 POUR 1" and Japanese as "50対1".
    const std::string low = english.substr(0, at), high = english.substr(at + 4);
    // Margins need this case before the general one, because their " TO " means a range and not
    // odds. "WIN BY 7 TO 9" has low = "WIN BY 7"; cutting the seven characters of "WIN BY " leaves
    // "7", and German gives "SIEG UM 7 BIS 9". Japanese has nothing in front and puts its words
    // after the numbers.
    if (low.rfind("WIN BY ", 0) == 0) {
        const auto& w = kWinBy[lang];
        return std::string(w[0]) + low.substr(7) + std::string(w[1]) + high + std::string(w[2]);
    }
    return low + std::string(kTo[lang]) + high;
}

// Declared ahead because payTableFor calls it. The definition sits in the second unnamed namespace
// below, which is the same namespace within one source file.
std::vector<PayColumn> englishPayTable(const std::string& fileName);

}  // namespace

// "fr_3c-payout.png" matches the prefix "fr_" at index 0, so the columns of "3c-payout.png" are
// built and then translated with index 0. A name without a known prefix goes straight to the
// English table.
std::vector<PayColumn> payTableFor(const std::string& fileName) {
    for (std::size_t lang = 0; lang < kLanguages.size(); ++lang) {
        const std::string prefix = std::string(kLanguages[lang]) + "_";
        // The prefix has to stand at the very start, underscore included; the same letters later
        // in the name do not count.
        if (fileName.rfind(prefix, 0) != 0) continue;
        auto columns = englishPayTable(fileName.substr(prefix.size()));
        // Only the texts change. The values and the order of the rows stay as the English table
        // made them, so a picture lists its lines alike in each language. A title without a
        // dictionary entry, such as "LET IT RIDE", is kept.
        for (PayColumn& c : columns) {
            c.title = inLanguage(lang, c.title);
            for (PayRow& r : c.rows) {
                r.hand = inLanguage(lang, r.hand);
                r.pays = inLanguage(lang, r.pays);
            }
        }
        return columns;
    }
    return englishPayTable(fileName);
}

namespace {

// The names must match exactly, folder and language prefix excluded. Columns are returned in the
// order written here.
std::vector<PayColumn> englishPayTable(const std::string& fileName) {
    if (fileName == "lir-payout.png") {
        // The first two columns share their hand names but not their amounts: the main bet pays
        // odds, while the bonus pays a fixed sum that is printed in dollars. The three-card column
        // has names of its own.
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
        // The bands are walked from the highest margin down, which relies on the rule table being
        // in rising order.
        for (auto it = asp::kMarginBands.rbegin(); it != asp::kMarginBands.rend(); ++it) {
            // A band reaches up to one below the minimum of the band above it, which with a
            // reverse iterator is it - 1. The first one visited has no band above and ends at 9.
            // With minimums 7 and 4 at the top, the rows read "WIN BY 7 TO 9" and "WIN BY 4 TO 6".
            const int top = it == asp::kMarginBands.rbegin() ? 9 : (it - 1)->minMargin - 1;
            margin.rows.push_back({"WIN BY " + std::to_string(it->minMargin) + " TO " + std::to_string(top),
                                   odds(it->multiplier), it->multiplier});
        }
        return {margin, column("BONUS", asp::kBonusMultipliers, kAsianBonusNames, odds)};
    }
    // The table's first tab drops the blackjack payouts, its second the side bets.
    if (fileName == "bj_payouts.png") return {blackjackColumn()};
    if (fileName == "bj_sidebets.png") return {sideBetsColumn()};
    // An empty list tells the caller that the name is not one of these pay-table pictures.
    return {};
}

}  // namespace

}  // namespace gen
