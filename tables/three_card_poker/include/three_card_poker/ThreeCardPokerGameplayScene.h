#pragma once
// The Three Card Poker table (scene 11): up to three hands with Ante, Play, Pair Plus and the
// Six-Card Bonus against a dealer who qualifies with Queen high. The round is a tcp::Round dealt
// from the shoe at DEAL; the rules settle it when the dealer's cards turn, and the screen plays the
// settlement back step by step. The top bar, balance, award, listeners, leaving and the round phase
// are the table screen base's.
#include "table_kit/AnteTable.h"
#include "three_card_poker/ThreeCardPokerLayout.h"
#include "three_card_poker/ThreeCardPokerRound.h"

class ThreeCardPokerGameplayScene
    : public table_kit::Screen<ThreeCardPokerGameplayScene, table_kit::AnteTable> {
  public:
    const char* typeName() const override { return "ThreeCardPokerGameplayScene"; }

    // ---- what tests and the headless host read
    bool isFolded(int hand) const { return round && round->folded(hand); }
    bool getDealerQualifies() const { return settlement && settlement->dealerQualifies; }
    int64_t getTotalReturned(int hand) const {
        return getSettlement(hand).value_or(tcp::HandSettlement{}).totalReturned;
    }
    /// The settlement the rules made of a hand this round (none before the dealer's reveal).
    std::optional<tcp::HandSettlement> getSettlement(int hand) const {
        return settlement && hand >= 0 && hand < 3 ? settlement->hands[hand] : std::nullopt;
    }
    /// The round dealt last (none before the first deal).
    const std::optional<tcp::Round>& getRound() const { return round; }
    /// A hand's cards dealt so far, in deal order.
    std::vector<PlayingCard> getPlayerCards(int hand) const;
    std::vector<PlayingCard> getDealerCards() const;
    engine::MenuItem* getPayoutButton(int hand) const { return handPanels.button(hand); }
    engine::MenuItem* getHandPayout(int hand) const { return handPanels.panel(hand); }
    engine::Label* getHandPayoutLabel(int hand, int row) const { return handPanels.row(hand, row); }
    engine::Sprite* getDealerCardSprite(int card) const { return dealerCardSprites[card]; }
    engine::Sprite* getFoldMark(int hand) const { return foldMarks[hand]; }

    // ---- round (deal, decisions, reveal, clearing)
    void menuDealCards(engine::MenuItem* item) override;
    void dealCards2(float dt) override;
    void movePlayerCardHand1() { movePlayerCard(0); }
    void movePlayerCardHand2() { movePlayerCard(1); }
    void movePlayerCardHand3() { movePlayerCard(2); }
    void moveDealerCard1() { moveDealerCard(0); }
    void moveDealerCard2() { moveDealerCard(1); }
    void moveDealerCard3() { moveDealerCard(2); }
    void showFaceCard_Hand1() { showFaceCardHand(0); }
    void showFaceCard_Hand2() { showFaceCardHand(1); }
    void showFaceCard_Hand3() { showFaceCardHand(2); }
    void showFaceCard_DealerCard1() { showFaceCardDealer(0); }
    void showFaceCard_DealerCard2() { showFaceCardDealer(1); }
    void showFaceCard_DealerCard3() { showFaceCardDealer(2); }
    void displayMenuPullOrLetItRide();
    void reveal1rsdDealerCard();
    void reveal2ndDealerCard(float) { revealDealerCard(1); }
    void reveal3rdDealerCard(float) { revealDealerCard(2); }
    void revealCard1() { revealCard(0); }
    void revealCard2() { revealCard(1); }
    void revealCard3() { revealCard(2); }
    void takeAwayCardsFunc() override;
    void takeAwayPlayerCards_Hand1() { takeAwayPlayerCards(0); }
    void takeAwayPlayerCards_Hand2() { takeAwayPlayerCards(1); }
    void takeAwayPlayerCards_Hand3() { takeAwayPlayerCards(2); }
    void takeAwayDealerCards();
    void newCards();
    void checkDealersHand();

    // ---- settlement
    void didWeWinHand1(float) { didWeWinHand(0); }
    void didWeWinHand2(float) { didWeWinHand(1); }
    void didWeWinHand3(float) { didWeWinHand(2); }
    void didWeWin(float dt) override;
    void clearPreviousGameForNewGame() override;

    // ---- hand payout panels
    void positionPayoutButtons(float dt);

    ThreeCardPokerGameplayScene() : Screen(tcp::layout::tableConstants()) {
        turn = {1.f, tcp::layout::kCardScale, 0.2, tcp::layout::kDecisionDelay, tcp::layout::kShrinkDelay};
    }

  private:
    // ---- the base's hooks
    void loadTable() override;
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save() : std::vector<int32_t>{};
    }
    bool rebetAllowed() const override { return rebetCovered(); }
    bool rebetOnOffer() const override { return rebetCovered(); }

    void loadPlayingCards();
    void loadMenuPullBackOrLetItRide();
    void loadMenuPayout();

    void movePlayerCard(int hand);
    void moveDealerCard(int card);
    void showFaceCardHand(int hand);
    void showFaceCardDealer(int card);
    void revealDealerCard(int card);
    void revealCard(int card);
    void takeAwayPlayerCards(int hand);
    void colourFaces(int hand, engine::Color3B colour) override;
    std::vector<engine::Sprite*> handCards(int hand) const override {
        return {playerCardSprites[hand].begin(), playerCardSprites[hand].end()};
    }
    int openHand() const override { return round ? round->openHand() : -1; }
    void decideHand(int hand, bool play) override { play ? round->play(hand) : round->fold(hand); }
    engine::Node* foldMark(int hand) const override { return foldMarks[hand]; }
    void revealDealer() override;
    void runPayStep(int hand, tcp::PayStep step);
    int64_t payoutAmount(int hand, int slot) const;
    bool rebetCovered() const;

    // ---- fields
    engine::Node* cardsNode = nullptr;
    std::array<std::array<engine::Sprite*, 3>, 3> playerCardSprites{};
    std::array<engine::Sprite*, 3> dealerCardSprites{};
    std::array<engine::Sprite*, 3> foldMarks{};

    /// The round of the last deal and what the rules made of it once the dealer's cards turned.
    std::optional<tcp::Round> round;
    std::optional<tcp::RoundSettlement> settlement;
    int lastHand = 0;
    bool averageBetRecorded = false;
};
