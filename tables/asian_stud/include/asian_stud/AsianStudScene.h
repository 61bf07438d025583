#pragma once
// The Asian Stud table (scene 15): up to three hands of five cards from 52 cards and a joker against
// the dealer's five, with Ante, Play and the five-card Bonus. The round is an asp::Round dealt from
// the shoe at DEAL: it knows every card, every grade and every payment; the screen plays it back
// with the table's timing. The top bar, balance, award, listeners, leaving and the round phase are
// the table screen base's.
#include "asian_stud/AsianStudLayout.h"
#include "asian_stud/AsianStudRound.h"
#include "table_kit/AnteTable.h"

class AsianStudScene : public table_kit::Screen<AsianStudScene, table_kit::AnteTable> {
  public:
    const char* typeName() const override { return "AsianStudScene"; }

    // ---- what tests and the headless host read
    /// The round dealt last (none before the first deal) and what the rules made of it once the
    /// dealer's cards turned.
    const std::optional<asp::Round>& getRound() const { return round; }
    const std::optional<asp::RoundSettlement>& getSettlement() const { return settlement; }
    // The lines of a hand's result panel (getResultLabel), from the top: 0 Bonus, 1 Ante, 2 Play, 3 Total.
    engine::Sprite* getPointsBanner(int row) const { return pointsBanners[row]; }
    engine::Label* getPointsLabel(int row) const { return pointsLabels[row]; }
    engine::Sprite* getPlayerCardSprite(int hand, int card) const { return playerCards[hand][card]; }
    engine::Sprite* getDealerCardSprite(int card) const { return dealerCards[card]; }
    engine::Sprite* getFoldMarker(int hand) const { return foldMarkers[hand]; }

    // ---- round (deal, decisions, reveal, clearing)
    void dealCards2(float dt) override;
    void displayMenuPullOrLetItRide();
    void takeAwayCardsFunc() override;
    void newCards();

    // ---- points, Bonus and settlement
    void determineBestHand();
    void determineBestHandDealer();
    void rearrangeCards(int row);
    void didWeWinBonusHand(float dt);
    void didWeWin(float dt) override;
    void clearPreviousGameForNewGame() override;

    // ---- result panels
    void positionPayoutButtons(float dt);
    /// Each dealt hand's result button shows above its points banner.
    void displayPayoutButtons() override;

    AsianStudScene() : Screen(asp::layout::tableConstants()) {}

  private:
    // ---- the base's hooks
    void loadTable() override;
    shell::Shoe makeShoe(uint64_t seed) const override { return asp::makeShoe(seed); }
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save() : std::vector<int32_t>{};
    }
    void onDeal() override;
    bool rebetAllowed() const override { return rebetCovered(); }
    bool rebetOnOffer() const override { return rebetCovered(); }
    void beforeRebet() override;

    void loadPlayingCards();
    void loadMenuPullBackOrLetItRide();
    void loadMenuPayout();

    /// The balance covers the last bets and the Play of every Ante.
    bool rebetCovered() const;
    std::array<asp::HandBets, 3> handBets(bool last = false) const {
        return grid.handBets<asp::HandBets, 3>(last);
    }
    engine::Vec2 restingCardPoint(int hand, int card) const;
    engine::Vec2 dealerCardPoint(int card, float step, float y) const;
    void movePlayerCard(int hand, int card);
    void moveDealerCard(int card);
    void revealDealerCard(int card);
    void revealCard(int card);
    void fitDealerBanner();
    void showPoints(int row, const asp::PointsGrade& grade);
    void payBonus(int hand);
    void colourFaces(int hand, engine::Color3B colour) override;
    std::vector<engine::Sprite*> handCards(int hand) const override {
        return {playerCards[hand].begin(), playerCards[hand].end()};
    }
    int openHand() const override { return round ? round->openHand() : -1; }
    void decideHand(int hand, bool play) override { play ? round->play(hand) : round->fold(hand); }
    engine::Node* foldMark(int hand) const override { return foldMarkers[hand]; }
    void beforeDecision(int hand) override;
    void revealDealer() override;
    void runPayStep(int hand, asp::PayStep step);

    // ---- fields
    engine::Node* cardsNode = nullptr;
    std::array<std::array<engine::Sprite*, 5>, 3> playerCards{};
    std::array<engine::Sprite*, 5> dealerCards{};
    /// Hands 1 to 3, then the dealer.
    std::array<engine::Sprite*, 4> pointsBanners{};
    std::array<engine::Label*, 4> pointsLabels{};
    std::array<engine::Sprite*, 3> foldMarkers{};
    std::array<engine::Vec2, 3> bannerPositions{};
    std::array<engine::Vec2, 3> bannerPositionsQualified{};

    std::optional<asp::Round> round;
    std::optional<asp::RoundSettlement> settlement;
    int lastActiveHand = 0;
    bool averageBetRecorded = false;
    float cardScale = asp::layout::kCardScale;
};
