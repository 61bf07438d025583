/*
 * Plays the animated pieces of a table on a bare layer: coins flying to the balance panel, the
 * award label floating under it, and cards being drawn, dealt, turned and taken away. Each
 * animation is started by one call, then run() moves time on and the test reads positions,
 * visibility and order from the nodes. The times and coordinates expected here follow from the
 * panel and card geometry set at the top of each test, so changing one means recomputing the
 * other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../screen_kit/KitFixture.h"
#include "screen_kit/Award.h"
#include "screen_kit/Balance.h"
#include "screen_kit/CoinFlight.h"
#include "table_kit/AnteTableLayout.h"
#include "table_kit/Cards.h"

namespace {

class CoinFlightTest : public kit_test::KitFixture {};

TEST_F(CoinFlightTest, everyCoinLandsOnThePanelOnceAndIsRemovedInLaunchOrder) {
    engine::Sprite* panel = engine::Sprite::createEmpty();
    panel->setContentSize({200.f, 60.f});
    panel->setPosition(100.f, 745.f);
    layer->addChild(panel, 7);
    int removed = 0;
    const screen_kit::CoinFlightStyle style{};
    std::vector<engine::Vec2> landedAt;
    const int launched = screen_kit::launchCoinFlight(layer, kit_test::kVisible, panel, 25, style, [&] {
        // Coins carry consecutive tags from tagBase in launch order, so the count removed so far
        // names the coin due next. A coin landing out of turn would be found away from the panel
        // by the position checks below.
        engine::Node* coin = layer->getChildByTag(style.tagBase + removed);
        ASSERT_NE(coin, nullptr);
        landedAt.push_back(coin->getPosition());
        layer->removeChildByTag(style.tagBase + removed++);
    });
    EXPECT_EQ(launched, 25);
    run(5.0);
    // At 5.0 s the last coin is still in the air, which pins the end of the flight between 5.0 and
    // 5.2 s.
    EXPECT_LT(removed, 25);
    run(0.2);  // the 25th coin leaves 2.5 s + 1.2 s in and flies 1.4 s: 5.1 s
    EXPECT_EQ(removed, 25);
    // Coins land inside the panel, near its left edge: x = 100 + 14 = 114 and y = 745 - 30 = 715.
    for (const auto& p : landedAt) {
        EXPECT_NEAR(p.x, 100.f + 0.07f * 200.f, 1e-3);
        EXPECT_NEAR(p.y, 745.f - 0.5f * 60.f, 1e-3);
    }
    // Asking for 400 coins still launches 25, and without a layer nothing is launched.
    EXPECT_EQ(screen_kit::launchCoinFlight(layer, kit_test::kVisible, panel, 400, style, [] {}), 25);
    EXPECT_EQ(screen_kit::launchCoinFlight(nullptr, kit_test::kVisible, panel, 3, style, [] {}), 0);
}

// The award label a table's balance panel floats over its cards.
class BalanceLabelTest : public kit_test::KitFixture {};

TEST_F(BalanceLabelTest, theAwardLabelShowsOnlyWhileItFloatsBelowThePanel) {
    engine::Sprite* panel = engine::Sprite::createEmpty();
    panel->setContentSize({200.f, 60.f});
    panel->setScale(0.9f);
    panel->setAnchorPoint({0.f, 1.f});  // as the screens set it, from the top-left corner
    panel->setPosition(100.f, 745.f);
    layer->addChild(panel, 7);
    engine::Label* label = screen_kit::buildAwardLabel(layer, panel, 20.f, 4);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    screen_kit::floatAwardLabel(label, panel, 1250);
    EXPECT_EQ(label->getString(), "+ 1,250");
    EXPECT_TRUE(label->isVisible());
    // While it floats it lies wholly under the panel's lower edge, in front of the cards.
    const float panelBottom = 745.f - 60.f * 0.9f;
    // With the anchor at the top, the scaled panel reaches from 745 down to 745 - 54 = 691, and
    // the label's upper edge has to stay at or below that throughout the float.
    for (double t = 0; t < 2.4; t += 0.3) {
        EXPECT_LE(label->getPositionY() + 0.5f * label->getContentSize().height, panelBottom + 1e-3f) << t;
        EXPECT_GT(label->getLocalZOrder(), table_kit::ante_layout::kCardsZ) << t;
        run(0.3);
    }
    run(0.3);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getOpacity(), 0);
    // Once hidden, the label rests at x = 100 + 171 = 271 and y = 715, back at the z order 4 it
    // was built with, so the next award starts from the same place.
    EXPECT_NEAR(label->getPositionX(), 100.f + 0.95f * 200.f * 0.9f, 1e-3);
    EXPECT_NEAR(label->getPositionY(), 745.f - 0.5f * 60.f, 1e-3);
    EXPECT_EQ(label->getLocalZOrder(), 4);
}

class CardsTest : public kit_test::KitFixture {};

TEST_F(CardsTest, drawingTakesEachCardOnceAndAnEmptyDeckGivesTheDefaultCard) {
    auto deck = table_kit::freshDeck();
    ASSERT_EQ(deck.size(), 52u);
    std::set<std::pair<int, int>> seen;
    while (!deck.empty()) {
        const PlayingCard c = table_kit::drawCard(deck);
        // insert reports false for a pair already in the set, so a repeated card fails here; the
        // loop ends only because drawCard takes the card out of the deck it is given.
        EXPECT_TRUE(seen.insert({c.suit, c.faceValue}).second);
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(table_kit::drawCard(deck), PlayingCard{});
}

TEST_F(CardsTest, aDealtCardShowsItsFaceAtTheMiddleOfItsFlight) {
    engine::Sprite* card = engine::Sprite::createEmpty();
    card->setContentSize({60.f, 90.f});
    card->setPosition(1177.6f, 921.6f);
    layer->addChild(card, 10, 1000);
    bool faced = false;
    table_kit::dealCard(card, {400.f, 200.f}, {410.f, 195.f}, [&] {
        faced = true;
        screen_kit::putCardFace(card, "hearts_ace.png", true);
    });
    // The callback has to come after 0.3 s and by 0.4 s, while the card is still on its way; by
    // 0.5 s it lies at the second of the two points.
    run(0.3);
    EXPECT_FALSE(faced);
    run(0.1);
    EXPECT_TRUE(faced);
    run(0.1);
    EXPECT_EQ(card->getPosition(), engine::Vec2(410.f, 195.f));
    engine::Sprite* face = screen_kit::cardFace(card);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getFrameName(), "hearts_ace.png");
    EXPECT_EQ(face->getPosition(), engine::Vec2(30.f, 45.f));

    // The 0.3 s run outlasts the 0.25 s move, so the card has finished leaving before it goes back
    // to the shoe, where it loses its face and can be dealt again.
    table_kit::takeAwayCard(card, {307.2f, 921.6f}, 0.25);
    run(0.3);
    table_kit::returnCardToShoe(card, {1177.6f, 921.6f});
    EXPECT_EQ(screen_kit::cardFace(card), nullptr);
    EXPECT_EQ(card->getPosition(), engine::Vec2(1177.6f, 921.6f));
}

TEST_F(CardsTest, aFaceDownCardShowsNoFaceUntilItTurns) {
    engine::Sprite* card = engine::Sprite::createEmpty();
    card->setContentSize({60.f, 90.f});
    layer->addChild(card, 10, 1000);
    // Emptying the log first means the loop below judges only what putCardFace wrote.
    engine::clearLog();
    screen_kit::putCardFace(card, "hearts_ace.png", false);
    engine::Sprite* face = screen_kit::cardFace(card);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->isVisible());
    EXPECT_EQ(face->getFrameName(), "") << "the face is not drawn, so nothing may name it";
    for (const std::string& line : engine::logLines())
        EXPECT_EQ(line.find("hearts_ace"), std::string::npos) << line;

    // showCardFace receives only the card, so the name given to putCardFace must have been kept,
    // yet in neither the frame name nor the log until this moment.
    ASSERT_TRUE(screen_kit::showCardFace(card));
    EXPECT_TRUE(face->isVisible());
    EXPECT_EQ(face->getFrameName(), "hearts_ace.png");
    EXPECT_EQ(face->getPosition(), engine::Vec2(30.f, 45.f));
    EXPECT_GT(face->getContentSize().width, 0.f);
    const auto& lines = engine::logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "QMLOG table kit: card turned hearts_ace.png"),
              lines.end());
}

}  // namespace
