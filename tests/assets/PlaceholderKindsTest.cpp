#include <gtest/gtest.h>

#include <string>

#include "CardDeck.h"
#include "PayTables.h"
#include "Placeholders.h"
#include "let_it_ride/LetItRideRules.h"

namespace {

struct KindCase {
    const char* name;
    gen::Kind kind;
};

// The pictures a player reads as icons must not fall back to a captioned button or panel, which
// would show the asset's own name.
TEST(PlaceholderKinds, iconAssetsAreDrawnAsWhatTheyDepict) {
    const KindCase cases[] = {
        {"lir_gp-total_amount_back1.png", gen::Kind::BackArrow},
        {"bj_back2.png", gen::Kind::BackArrow},
        {"lir_gp-total_amount_store1.png", gen::Kind::StoreIcon},
        {"soundOn.png", gen::Kind::Speaker},
        {"soundOff.png", gen::Kind::Speaker},
        {"lir_gp-scrolldown_btn1.png", gen::Kind::ScrollDown},
        {"symbol-ante_shadow.png", gen::Kind::Shadow},
        {"symbol-play_diamond.png", gen::Kind::Shadow},
        {"BettingCircle.png", gen::Kind::Ring},
        {"lir-payout.png", gen::Kind::PayTable},
        {"3c-payout.png", gen::Kind::PayTable},
        {"feature_lir.jpg", gen::Kind::Splash},
        {"lir_gp-btn_deal1.png", gen::Kind::Button},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(gen::classify(c.name)), static_cast<int>(c.kind)) << c.name;
}

TEST(PlaceholderKinds, bettingSpotsShowTheBetNotTheFileName) {
    EXPECT_EQ(gen::captionFor("symbol-ante_diamond.png"), "ANTE");
    EXPECT_EQ(gen::captionFor("symbol-pair.png"), "PAIR PLUS");
    EXPECT_EQ(gen::captionFor("lir_gp-btn_pullback1.png"), "PULL BACK");
    // A side spot carries the name its table's pay table gives the bet.
    EXPECT_EQ(gen::captionFor("symbol-bigbonus.png"), "BONUS");
    EXPECT_EQ(gen::captionFor("symbol-5c_bonus.png"), "BONUS");
}

TEST(PlaceholderKinds, theTitleNamesTheAppAsTheSplashDoes) {
    EXPECT_EQ(gen::captionFor("vlt-title_multi.png"), "HOUSE TABLES");
    EXPECT_EQ(gen::captionFor("vlt-title_multi_cool.png"), "HOUSE TABLES");
}

TEST(PayTablePictures, everyPayingLineOfTheRulesIsShownOnce) {
    const auto columns = gen::payTableFor("lir-payout.png");
    ASSERT_EQ(columns.size(), 3u);
    size_t paying = 0;
    for (size_t code = 1; code < lir::kMainMultipliers.size(); ++code)
        paying += lir::kMainMultipliers[code] > 0;
    EXPECT_EQ(columns[0].rows.size(), paying);
    EXPECT_EQ(columns[0].rows.front().pays, std::to_string(lir::kMainMultipliers.back()) + " TO 1");
    for (const auto& column : columns)
        for (size_t i = 1; i < column.rows.size(); ++i)
            EXPECT_GE(column.rows[i - 1].value, column.rows[i].value) << column.title << " is richest first";
    EXPECT_EQ(gen::payTableFor("3c-payout.png").size(), 3u);
    for (const char* other : {"4c-payout.png", "azn-payout.png", "bj_payouts.png", "bj_sidebets.png"}) {
        const auto table = gen::payTableFor(other);
        ASSERT_FALSE(table.empty()) << other;
        for (const auto& column : table) EXPECT_FALSE(column.rows.empty()) << other << " " << column.title;
    }
    EXPECT_EQ(gen::payTableFor("4c-payout.png")[1].rows.front().hand, "FOUR ACES")
        << "its own Bonus line, richest";
    EXPECT_TRUE(gen::payTableFor("not-a-paytable.png").empty());
}

// A language's copy of a pay table ("fr_3c-payout.png") shows the same lines in that language: every
// hand named, none left in English except the names players keep, the amounts in the same places.
TEST(PayTablePictures, aLanguagesCopyShowsTheSameLinesInItsWords) {
    const struct {
        const char* file;
        const char* title;      // of the first column
        const char* firstHand;  // its richest line
        const char* firstPays;
    } cases[] = {
        {"fr_lir-payout.png", "LET IT RIDE", "QUINTE FLUSH ROYALE", "1000 POUR 1"},
        {"ge_3c-payout.png", "PAIR PLUS", "STRASSENFLUSH", "40 ZU 1"},
        {"ru_4c-payout.png", "ДАМЫ", "КАРЕ", "50 К 1"},
        {"jp_azn-payout.png", "アンティとプレイ", "7～9差で勝ち", "3対1"},
        {"sp_bj_sidebets.png", "APUESTAS LATERALES", "PALO", "2 A 1"},
        {"it_bj_payouts.png", "BLACKJACK", "BLACKJACK", "3 A 2"},
    };
    for (const auto& c : cases) {
        const std::string file = c.file;
        const auto english = gen::payTableFor(file.substr(3));
        const auto own = gen::payTableFor(file);
        ASSERT_EQ(own.size(), english.size()) << file;
        ASSERT_FALSE(own.empty()) << file;
        EXPECT_EQ(own[0].title, c.title) << file;
        ASSERT_FALSE(own[0].rows.empty()) << file;
        EXPECT_EQ(own[0].rows[0].hand, c.firstHand) << file;
        EXPECT_EQ(own[0].rows[0].pays, c.firstPays) << file;
        for (size_t i = 0; i < own.size(); ++i) {
            ASSERT_EQ(own[i].rows.size(), english[i].rows.size()) << file << " " << own[i].title;
            for (size_t k = 0; k < own[i].rows.size(); ++k) {
                const auto& row = own[i].rows[k];
                EXPECT_EQ(row.value, english[i].rows[k].value) << file;
                const bool kept = row.hand == "BLACKJACK" || row.hand == "FULL HOUSE" ||
                                  row.hand == "ROYAL FLUSH" || row.hand == "MINI ROYAL" ||
                                  row.hand == "ROYAL (JOKER)";
                if (!kept) {
                    EXPECT_NE(row.hand, english[i].rows[k].hand) << file << " left in English";
                }
            }
        }
    }
}

// The cards the code names find their pictures in the deck; nothing else is taken for a card.
TEST(CardDeckNames, cardAssetsNameTheDecksElements) {
    const struct {
        const char* name;
        const char* hint;
        const char* id;
    } cases[] = {
        {"hearts_ace.png", "", "heart_1"},
        {"spades_2.png", "", "spade_2"},
        {"diamonds_10.png", "", "diamond_10"},
        {"clubs_jack.png", "", "club_jack"},
        {"hearts_queen.png", "", "heart_queen"},
        {"spades_king.png", "", "spade_king"},
        {"joker.png", "", "joker_red"},
        {"lir_gp-card.png", "", "back"},
        {"bj_gp-special_6-card.png", "banner", ""},
        {"Chip_25.png", "", ""},
        {"lir_gp-btn_deal1.png", "", ""},
        {"hearts_one.png", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(gen::deckElementFor(c.name, c.hint), c.id) << c.name;
}

// A caption starts at the size that fills its box in every script: characters count, not their bytes,
// and a Japanese character counts as the wide one it is.
TEST(PlaceholderKinds, aCaptionsSizeFollowsItsCharactersInEveryScript) {
    struct Case {
        const char* text;
        const char* sameSizeAs;
    };
    for (const Case& c : {Case{"\u0420\u0410\u0417\u0414\u0410\u0422\u042c", "RAZDATX"},  // РАЗДАТЬ
                          Case{"S\u00c9PARER", "SEPARER"},
                          Case{"\u30b9\u30fc\u30c6\u30c3\u30c9", "SUITED12"},  // スーテッド, 5 x 1.6
                          Case{"\u4e00\u4e00\u4e00\u4e00\u4e00", "SUITED12"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gen::captionPx(40, 200, c.text), gen::captionPx(40, 200, c.sameSizeAs));
    }
}

}  // namespace
