// The Blackjack table driven headless: whole rounds with splits, doubles and insurance, the shoe's
// refill, the mended faults, and what the labels, stacks, balance and saved settings show.
#include <gtest/gtest.h>

#include "TableFixture.h"

using namespace bj_test;

namespace {

class BlackjackFlow : public TableFixture {};

TEST_F(BlackjackFlow, aSplitAndADoubleArePlayedAndSettled) {
    ASSERT_NE(openTable(), nullptr);
    // Box 1: 8 8 against the dealer's 6; the first eight draws a 3 and doubles onto a king (21), the
    // second eight draws a queen and stands (18); the dealer's 6 K draws a 9 and busts.
    stack("8h 6c 8d Kc 3s Kd Qh 9s");
    ASSERT_TRUE(bet(0, 25));
    EXPECT_EQ(balance(), 975);
    ASSERT_TRUE(deal());
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_TRUE(table->getSplitButton()->isEnabled());
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "16");
    ASSERT_TRUE(press(table->getSplitButton()));
    EXPECT_EQ(balance(), 950);
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_FALSE(table->getDoubleButton()->isVisible());  // one card: HIT and STAND only
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "8");
    EXPECT_EQ(table->getTotalLabel(1)->getString(), "8");
    EXPECT_EQ(table->betStackCount(1), 1);
    ASSERT_TRUE(press(table->getHitButton()));
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_TRUE(table->getDoubleButton()->isEnabled());
    ASSERT_TRUE(press(table->getDoubleButton()));
    EXPECT_EQ(balance(), 925);
    ASSERT_TRUE(waitForDecision(1));
    EXPECT_EQ(table->doubleStackCount(0), 1);
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "21");
    ASSERT_TRUE(press(table->getHitButton()));
    ASSERT_TRUE(waitForDecision(1));
    EXPECT_EQ(table->getTotalLabel(1)->getString(), "18");
    ASSERT_TRUE(press(table->getStandButton()));
    ASSERT_TRUE(waitForBetting());
    // Both hands win: 2 x 50 for the doubled one, 2 x 25 for the other.
    EXPECT_EQ(balance(), 925 + 100 + 50);
    EXPECT_EQ(table->getRound()->settlement()->results[0], bj::HandResult::won);
    EXPECT_EQ(table->getRound()->settlement()->results[1], bj::HandResult::won);
    EXPECT_TRUE(unlocked("bj_split"));
    EXPECT_TRUE(unlocked("bj_doubledown"));
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 1075);
    EXPECT_EQ(storedInt("GAMES_PLAYED"), 1);
    EXPECT_EQ(coins::pending(), 0);
}

}  // namespace

namespace {

TEST_F(BlackjackFlow, insuranceAgainstADealerBlackjackPaysTheInsuredBoxAndEndsTheRound) {
    ASSERT_NE(openTable(), nullptr);
    // Box 1 (10) on 9 9 and box 2 (20) on 8 8; the dealer shows an ace over a king.
    stack("9h 8d Ah 9c 8s Kd");
    ASSERT_TRUE(bet(0, 10));
    ASSERT_TRUE(bet(1, 20));
    gm->setNumberOfGamesPlayed(9);
    ASSERT_TRUE(deal());
    ASSERT_TRUE(waitForInsurance(0));
    EXPECT_TRUE(table->getInsuranceButton(kInsuranceYesToAllTag)->isEnabled());
    EXPECT_TRUE(table->getInsuranceButton(kInsuranceNoToAllTag)->isEnabled());
    ASSERT_TRUE(press(table->getInsuranceButton(kInsuranceYesTag)));
    EXPECT_EQ(balance(), 1000 - 30 - 5);
    ASSERT_TRUE(waitForInsurance(1));
    EXPECT_FALSE(table->getInsuranceButton(kInsuranceYesToAllTag)->isVisible());
    ASSERT_TRUE(press(table->getInsuranceButton(kInsuranceNoTag)));
    EXPECT_EQ(table->getRound()->end(), bj::RoundEnd::dealerBlackjack);
    ASSERT_TRUE(runUntil([&] { return table->getTotalLabel(bj::kDealer)->getString() == "BJ"; }));
    EXPECT_EQ(table->insuranceStackCount(0), 1);  // one 5 chip
    ASSERT_TRUE(waitForBetting());
    // Box 1 gets 1.5 x 10 back, box 2 loses; no settlement, so no award on the tenth game.
    EXPECT_EQ(balance(), 1000 - 35 + 15);
    EXPECT_FALSE(table->isAwardInProgress());
    EXPECT_EQ(gm->getNumberOfGamesPlayed(), 10);
    bool reported = false;
    for (const auto& s : plugins::GameService::submittedScores())
        reported = reported || s.leaderboard == "coin_balance";
    EXPECT_TRUE(reported);
    reloadStoreFromDisk();
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 980);
    // REBET offers the round's box bets again.
    EXPECT_TRUE(table->getRebetButton()->isEnabled());
}

TEST_F(BlackjackFlow, aBlackjackIsPaidThreeToTwoAtOnceAndNeverPushed) {
    ASSERT_NE(openTable(), nullptr);
    // Box 1 (10) holds A K; box 2 (10) 9 7; the dealer's ten hides an ace, found at his turn.
    stack("Ah 9d Kh Kc 7s As");
    ASSERT_TRUE(bet(0, 10));
    ASSERT_TRUE(bet(1, 10));
    ASSERT_TRUE(deal());
    ASSERT_TRUE(runUntil([&] { return table->getChildByTag(blackjackBadgeTag(0)) != nullptr; }));
    ASSERT_TRUE(waitForDecision(4));
    EXPECT_EQ(balance(), 1000 - 20 + 25);
    ASSERT_TRUE(press(table->getStandButton()));
    ASSERT_TRUE(waitForBetting());
    // The dealer's blackjack takes box 2 and leaves the paid blackjack alone.
    EXPECT_EQ(balance(), 1005);
    EXPECT_EQ(table->getRound()->settlement()->results[4], bj::HandResult::lost);
    EXPECT_TRUE(unlocked("bj_bj"));
    // The statistics count stakes against settled winnings only: the paid blackjack's stake counts as
    // staked, its winnings do not (they were paid before the settlement).
    EXPECT_EQ(gm->getTotalWinnings(gameBlackjack), -20);
    ASSERT_FALSE(plugins::GameService::submittedScores().empty());
    bool submitted = false;
    for (const auto& score : plugins::GameService::submittedScores())
        submitted = submitted || score.leaderboard == "total_win_bj";
    EXPECT_TRUE(submitted);
}

TEST_F(BlackjackFlow, aBoxBelowTheMinimumIsNotDealtAndItsStakesGoBackAtDeal) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(bet(1, 4));
    ASSERT_TRUE(bet(1, 2, 0));  // a Suited stake on the small box
    EXPECT_TRUE(table->getSideButton(1, 0)->isEnabled());
    EXPECT_FALSE(table->getDealButton()->isVisible());  // nothing DEAL would deal
    ASSERT_TRUE(bet(0, 10));
    EXPECT_EQ(balance(), 1000 - 16);
    stack("9h 7c 8d Kc");
    ASSERT_TRUE(deal());
    EXPECT_EQ(balance(), 1000 - 10);
    EXPECT_EQ(table->sideStackCount(1, 0), 0);
    EXPECT_EQ(table->betStackCount(4), 0);
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_FALSE(table->getRound()->dealt(1));
    EXPECT_FALSE(table->getCardSprite(4, 0)->isVisible());
}

TEST_F(BlackjackFlow, aBoxSplitsToFourHandsAndNoFurther) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(dealOneBox("8h 7c 8d Ts 8s 8c 8h"));
    for (int split = 0; split < 3; ++split) {
        ASSERT_TRUE(waitForDecision(0)) << split;
        ASSERT_TRUE(press(table->getSplitButton())) << split;
        ASSERT_TRUE(waitForDecision(0)) << split;
        ASSERT_TRUE(press(table->getHitButton())) << split;
    }
    ASSERT_TRUE(waitForDecision(0));
    EXPECT_EQ(table->getTotalLabel(0)->getString(), "16");
    EXPECT_FALSE(table->getSplitButton()->isVisible());  // four hands: no fifth
    EXPECT_EQ(balance(), 1000 - 40);
    for (int hand = 0; hand < 4; ++hand) {
        ASSERT_TRUE(waitForDecision(hand)) << hand;
        ASSERT_TRUE(press(table->getStandButton()));
    }
    ASSERT_TRUE(waitForBetting());
    // 16, 8, 8, 8 against the dealer's 17: all lose.
    EXPECT_EQ(balance(), 960);
    EXPECT_EQ(coins::pending(), 0);
}

TEST_F(BlackjackFlow, aPeekedCardIsTheNextCardDealt) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(press(table->getSneakPeekButton()));
    const int dealtBefore = table->getShoe().cardsDealt();
    ASSERT_TRUE(bet(0, 10));
    ASSERT_TRUE(deal());
    ASSERT_TRUE(runUntil([&] { return table->getCardSprite(0, 0)->getFrameName() != "lir_gp-card.png"; }));
    const auto& events = table->getRound()->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(table->getCardSprite(0, 0)->getFrameName(), events[0].card.image);
    EXPECT_EQ(table->getSneakPeekCard()->getFrameName(), events[0].card.image);
    EXPECT_EQ(dealtBefore, 1);
}

TEST_F(BlackjackFlow, theShoeIsRefilledBehindItsBannerOnceMoreThan234CardsHaveLeftIt) {
    ASSERT_NE(openTable(), nullptr);
    bool sawBanner = false;
    for (int round = 0; round < 80 && !sawBanner; ++round) {
        ASSERT_TRUE(bet(0, 5));
        ASSERT_TRUE(deal());
        while (table->isRoundInProgress()) {
            if (!runUntil(
                    [&] {
                        return !table->isRoundInProgress() || table->getStandButton()->isEnabled() ||
                               table->getInsuranceButton(kInsuranceNoTag)->isEnabled();
                    },
                    60))
                FAIL() << "round " << round << " stuck";
            if (table->getInsuranceButton(kInsuranceNoTag)->isEnabled())
                press(table->getInsuranceButton(kInsuranceNoTag));
            else if (table->getStandButton()->isEnabled())
                press(table->getStandButton());
        }
        ASSERT_TRUE(runUntil([&] { return !table->isPlayingBack(); }, 10));
        if (table->isShuffling()) {
            sawBanner = true;
            EXPECT_EQ(table->getShoe().cardsDealt(), 0);
            EXPECT_EQ(table->getShoe().cardsLeft(), 312);
            EXPECT_FALSE(table->getBoxButton(0)->isEnabled());
            // No bet is dealt behind the banner: back and coins are live and white.
            for (engine::MenuItem* leave : {table->getBackButton(), table->getBuyCoinsButton()}) {
                EXPECT_TRUE(leave->isEnabled());
                EXPECT_EQ(leave->getColor(), screen_kit::kWhite);
            }
            run(5.3);
            EXPECT_FALSE(table->isShuffling());
            EXPECT_TRUE(table->getBoxButton(0)->isEnabled());
        } else {
            EXPECT_LE(table->getShoe().cardsDealt(), bj::SixDeckShoe::kReshuffleThreshold);
        }
        gm->setNumberOfGamesPlayed(1);
        setBalance(1000);
    }
    EXPECT_TRUE(sawBanner);
}

TEST_F(BlackjackFlow, aRoundSettledByTheLastDecisionIsPaidWhenTheAppEndsBeforeTheDealerIsShown) {
    ASSERT_NE(openTable(), nullptr);
    // 5 6 doubled onto a 9 (20) against the dealer's 10 7; the app ends before the dealer plays.
    ASSERT_TRUE(dealOneBox("5h Th 6d 7c 9s"));
    ASSERT_TRUE(waitForDecision(0));
    ASSERT_TRUE(press(table->getDoubleButton()));
    EXPECT_EQ(balance(), 980);
    // The rules settled the round at the decision: its 40 are held until the reset.
    EXPECT_EQ(coins::pending(), 40);
    GameManager* next = relaunch();
    EXPECT_EQ(next->getNumberOfCoins(), 1020);
    EXPECT_FALSE(next->getOpenRound().isOpen());
}

TEST_F(BlackjackFlow, anOpenRoundIsFinishedByStandingAtTheNextLaunch) {
    ASSERT_NE(openTable(), nullptr);
    // 9 9 against an ace up: the app ends at the insurance question; the finish declines it and
    // stands on 18 against the dealer's 17.
    ASSERT_TRUE(dealOneBox("9h Ah 9d 6c"));
    ASSERT_TRUE(waitForInsurance(0));
    EXPECT_TRUE(gm->getOpenRound().isOpen());
    GameManager* next = relaunch();
    EXPECT_EQ(next->getNumberOfCoins(), 990 + 20);
    EXPECT_EQ(relaunch()->getNumberOfCoins(), 1010) << "paid once";
}

TEST_F(BlackjackFlow, aSixCardCharlieIsPaidTwoToOneAtOnce) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_TRUE(dealOneBox("2h 9c 2d 7s 2c 2s 3h 3d"));
    for (int hit = 0; hit < 4; ++hit) {
        ASSERT_TRUE(waitForDecision(0)) << hit;
        ASSERT_TRUE(press(table->getHitButton()));
    }
    ASSERT_TRUE(runUntil([&] { return table->getChildByTag(kCharlieBadgeTag) != nullptr; }));
    ASSERT_TRUE(waitForBetting());
    EXPECT_EQ(balance(), 1000 - 10 + 30);
    EXPECT_TRUE(unlocked("bj_charlie"));
}

TEST_F(BlackjackFlow, theTenthGameAwardFollowsOnlyARoundSettledAgainstTheDealer) {
    ASSERT_NE(openTable(), nullptr);
    gm->setNumberOfGamesPlayed(9);
    stack("Th 9c 9d 8s");
    ASSERT_TRUE(bet(0, 20));
    ASSERT_TRUE(deal());
    ASSERT_TRUE(waitForDecision(0));
    ASSERT_TRUE(press(table->getStandButton()));
    ASSERT_TRUE(runUntil([&] { return table->isAwardInProgress(); }, 30));
    ASSERT_TRUE(runUntil([&] { return !table->isAwardInProgress(); }, 30));
    // 19 beats 17 (+40), and the award pays the average bet of 20.
    EXPECT_EQ(balance(), 980 + 40 + 20);
}

}  // namespace

namespace {

class BlackjackFirstVisit : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        gm->setDescribedBJ(true);
    }
};

TEST_F(BlackjackFirstVisit, theInstructionsShowThreePagesAndKeepBettingClosedUntilTheLast) {
    ASSERT_NE(openTable(), nullptr);
    ASSERT_NE(table->getInstructionsPanel(), nullptr);
    EXPECT_FALSE(table->getBoxButton(0)->isEnabled());
    for (const char* key : {"BJ_INSTRUCTIONS2", "BJ_INSTRUCTIONS3"}) {
        ASSERT_TRUE(press(table->getInstructionsPanel()));
        EXPECT_FALSE(table->getBoxButton(0)->isEnabled()) << key;
    }
    ASSERT_TRUE(press(table->getInstructionsPanel()));
    run(0.5);
    EXPECT_TRUE(table->getBoxButton(0)->isEnabled());
    EXPECT_FALSE(gm->getDescribedBJ());
    reloadStoreFromDisk();
    EXPECT_FALSE(engine::Settings::instance().getBool("DESCRIBED_BJ"));
}

TEST_F(BlackjackFlow, aClosedVideoPaysNoAwardHere) {
    ASSERT_NE(openTable(), nullptr);
    gm->setAverageBetPerHand(40);
    static_cast<plugins::AdMobListener*>(table)->adViewDidDismissScreen("video");
    static_cast<plugins::ChartboostListener*>(table)->onChartboostClose("Default");
    run(6);
    EXPECT_FALSE(table->isAwardInProgress());
    EXPECT_EQ(balance(), 1000);
}

}  // namespace

namespace {

TEST_F(BlackjackFlow, afterARoundNoChipIsLiveUntilASpotIsTapped) {
    ASSERT_NE(openTable(), nullptr);
    // The last round's spot is a box, then a side spot (whose box holds no bet afterwards).
    for (const int side : {-1, 0}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(bet(0, 25));
        if (side >= 0) {
            ASSERT_TRUE(bet(0, 5, side));
        }
        stack("Th 9c 9d 8s");
        ASSERT_TRUE(deal());
        ASSERT_TRUE(waitForDecision(0));
        ASSERT_TRUE(press(table->getStandButton()));
        ASSERT_TRUE(waitForBetting());
        ASSERT_TRUE(runUntil([&] { return table->getBoxButton(0)->isEnabled(); }, 10));
        const int64_t before = balance();
        EXPECT_EQ(table->getSelectedSpot(), kNoSpot);
        for (int i = 0; i < static_cast<int>(table_kit::chipDenominations.size()); ++i) {
            EXPECT_FALSE(table->getChipButton(i)->isEnabled()) << i;
            EXPECT_FALSE(press(table->getChipButton(i))) << i;
        }
        EXPECT_EQ(balance(), before);
        ASSERT_TRUE(press(table->getBoxButton(0)));
        EXPECT_TRUE(table->getChipButton(1)->isEnabled());
    }
}

// Both cards of both hands show once a box splits, aces (which draw one card each at once) included.
struct SplitCase {
    const char* name;
    const char* cards;                 // as the fixture's stack takes them
    std::array<const char*, 4> hands;  // hand 1's two cards, then hand 2's
};

class BlackjackSplitShows : public TableFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(BlackjackSplitShows, bothCardsOfBothHands) {
    ASSERT_NE(openTable(), nullptr);
    const SplitCase& c = GetParam();
    ASSERT_TRUE(dealOneBox(c.cards));
    ASSERT_TRUE(waitForDecision(0));
    ASSERT_TRUE(press(table->getSplitButton()));
    const int first = bj::handIndex(0, 0), second = bj::handIndex(0, 1);
    const std::array<std::pair<int, int>, 4> sprites{{{first, 0}, {first, 1}, {second, 0}, {second, 1}}};
    const auto shows = [&](size_t i) {
        const engine::Sprite* card = table->getCardSprite(sprites[i].first, sprites[i].second);
        return card->isVisible() && card->getFrameName() == cardsFromText(c.hands[i])[0].image;
    };
    bool firstShown = false, allShown = false;
    // A hand of one card hits, then stands; the cards are watched frame by frame until the round ends.
    ASSERT_TRUE(runUntil(
        [&] {
            firstShown = firstShown || (shows(0) && shows(1));
            allShown = allShown || (shows(0) && shows(1) && shows(2) && shows(3));
            if (!allShown && table->getStandButton()->isEnabled() && !table->isPlayingBack()) {
                const bj::Round& round = *table->getRound();
                press(round.hand(round.currentHand()).count < 2 ? table->getHitButton()
                                                                : table->getStandButton());
            }
            return allShown || table->phase() == table_kit::RoundPhase::betting;
        },
        60));
    EXPECT_TRUE(firstShown);
    EXPECT_TRUE(allShown);
    const std::vector<PlayingCard> opened = cardsFromText(std::string(c.hands[2]) + " " + c.hands[3]);
    EXPECT_EQ(table->getTotalLabel(second)->getString(), bj::totalLabel(opened, false));
}

INSTANTIATE_TEST_SUITE_P(
    Splits, BlackjackSplitShows,
    ::testing::Values(SplitCase{"aces", "Ah 6c Ad Kc 9s 7h Tc", {"Ah", "9s", "Ad", "7h"}},
                      SplitCase{"eights", "8h 6c 8d Kc 3s 7h Tc", {"8h", "3s", "8d", "7h"}},
                      SplitCase{"tens", "Th 6c Td Kc 9s 2h Tc", {"Th", "9s", "Td", "2h"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the nodes a host path would reach at each step: the first node with the tag, depth first,
// below the previous match; more than one candidate makes the path ambiguous.
int candidates(const engine::Node& root, int tag) {
    int n = 0;
    for (const engine::Node* child : root.getChildren())
        n += (child->getTag() == tag) + candidates(*child, tag);
    return n;
}
const engine::Node* firstWithTag(const engine::Node& root, int tag) {
    for (const engine::Node* child : root.getChildren()) {
        if (child->getTag() == tag) return child;
        if (const engine::Node* below = firstWithTag(*child, tag)) return below;
    }
    return nullptr;
}

TEST_F(BlackjackFlow, everyReadmePathFindsOneNodeWhileALargeInsuranceStakeStands) {
    setBalance(50000);
    ASSERT_NE(openTable(), nullptr);
    // 9 9 against an ace: YES insures 4,999, a stack of 20 chips.
    ASSERT_TRUE(dealOneBox("9h Ah 9d 6c Tc", 9998));
    ASSERT_TRUE(waitForInsurance(0));
    ASSERT_TRUE(press(table->getInsuranceButton(kInsuranceYesTag)));
    ASSERT_TRUE(waitForDecision(0));
    ASSERT_GE(table->insuranceStackCount(0), 17);
    // The README's paths at the table (the chips, spots, buttons, panels, balance and cards).
    std::vector<std::vector<int>> paths;
    for (int tag : table_kit::chipButtonTags) paths.push_back({kChipsMenuTag, tag});
    for (int k = 0; k < bj::kBoxes; ++k) paths.push_back({kBoxesMenuTag, boxTag(k)});
    for (int s = 0; s < 9; ++s) paths.push_back({kSideSpotsMenuTag, kFirstSideSpotTag + s});
    for (int tag : {kHitTag, kStandTag, kDoubleTag, kSplitTag}) paths.push_back({kPlayMenuTag, tag});
    for (int tag : {kDealTag, kClearTag, kRebetTag}) paths.push_back({kGameplayMenuTag, tag});
    for (int tag : {kInsuranceYesTag, kInsuranceNoTag, kInsuranceYesToAllTag, kInsuranceNoToAllTag})
        paths.push_back({kInsuranceMenuTag, tag});
    for (int menu : {kBackMenuTag, kCoinsMenuTag, kSoundMenuTag}) paths.push_back({menu, 1});
    for (int t = 1; t <= 3; ++t) {
        paths.push_back({kTabsMenuTag, t});
        paths.push_back({kPanelsMenuTag, t});
    }
    paths.push_back({kSneakPeekMenuTag, kSneakPeekTag});
    paths.push_back({kBalancePanelTag});
    paths.push_back({kBalancePanelTag, 1});
    paths.push_back({kCardsNodeTag, bj::handId(0) + 0});
    paths.push_back({kCardsNodeTag, bj::handId(bj::kDealer) + 1});
    for (const auto& path : paths) {
        std::string name;
        for (int tag : path) name += (name.empty() ? "" : "/") + std::to_string(tag);
        SCOPED_TRACE(name);
        const engine::Node* at = table;
        for (int tag : path) {
            EXPECT_EQ(candidates(*at, tag), 1);
            at = firstWithTag(*at, tag);
            ASSERT_NE(at, nullptr);
        }
        if (path.size() > 1 && path[0] != kCardsNodeTag && path[0] != kBalancePanelTag) {
            EXPECT_NE(dynamic_cast<const engine::MenuItem*>(at), nullptr);
        }
    }
}

}  // namespace

namespace {

TEST_F(BlackjackFlow, theFeltIsAFrameOfTheTablesTemplateAtlas) {
    ASSERT_NE(openTable(), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().hasAtlas("BJ_wrenfold_Template.plist"));
    const engine::Sprite* felt = nullptr;
    for (const engine::Node* child : table->getChildren()) {
        const auto* s = dynamic_cast<const engine::Sprite*>(child);
        if (s && s->getFrameName() == "bj-wrenfold_background-gp.png") felt = s;
    }
    ASSERT_NE(felt, nullptr);
    // It fills the frame.
    const engine::Size frame = director().getVisibleSize();
    EXPECT_FLOAT_EQ(felt->getContentSize().width * felt->getScaleX(), frame.width);
    EXPECT_FLOAT_EQ(felt->getContentSize().height * felt->getScaleY(), frame.height);
}

}  // namespace
