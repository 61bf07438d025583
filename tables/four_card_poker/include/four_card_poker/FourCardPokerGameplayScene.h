#pragma once
// The Four Card Poker table (scene 12): up to three hands of five cards, each played as its best
// four, against a dealer who qualifies with a pair or an ace or king high; an Ante with a raise of
// one to three times it or a fold, and the Queens and Bonus side bets. The round is an fcp::Round
// dealt from the shoe at DEAL; the rules evaluate and settle it, and the screen plays it back step
// by step. The top bar, balance, award, listeners, leaving and the round phase are the table screen
// base's.
#include "four_card_poker/FourCardPokerLayout.h"
#include "four_card_poker/FourCardPokerRound.h"
#include "table_kit/AnteTable.h"

class FourCardPokerGameplayScene
    : public table_kit::Screen<FourCardPokerGameplayScene, table_kit::AnteTable> {
  public:
    const char* typeName() const override { return "FourCardPokerGameplayScene"; }

    // ---- what tests and the headless host read
    bool isFolded(int hand) const { return round && round->folded(hand); }
    /// The round dealt last (none before the first deal).
    const std::optional<fcp::Round>& getRound() const { return round; }
    /// The settlement of a hand, once the rules settled the round.
    const fcp::HandSettlement* getSettlement(int hand) const;
    /// A hand's (or, for fcp::kDealerRow, the dealer's) cards given their face so far, in deal order.
    std::vector<PlayingCard> getCards(int row) const;
    /// RAISE 1X, 2X, 3X for k = 1, 2, 3.
    engine::MenuItem* getRaiseButton(int k) const { return raiseButtons[k - 1]; }
    // The rows of a hand's result panel (getResultLabel): 0 Queens, 1 Ante, 2 Play, 3 Bonus, 4 the net.
    engine::Sprite* getCardSprite(int row, int card) const { return cardSprites[row][card]; }
    engine::Sprite* getFoldMarker(int hand) const { return foldMarkers[hand]; }
    engine::Sprite* getValueBanner(int row) const { return valueBanners[row]; }
    engine::Label* getValueLabel(int row) const { return valueLabels[row]; }

    // ---- round (deal, decisions, reveal, clearing)
    void dealCards2(float dt) override;
    void displayMenuPullOrLetItRide();
    void growHand(float dt);
    void menuLetItRideOrPullBackTouched(engine::MenuItem* item);
    void shrinkHand(float dt);
    void determineAvailableBettingOptions();
    void reveal1rsdDealerCard();
    void takeAwayCardsFunc() override;
    void newCards();

    // ---- evaluation shown (the rules evaluated every hand at DEAL)
    void determineHand();
    void showHandName(int row);
    void showValueHand(float dt);
    void determineHandDealer();

    // ---- settlement
    void didWeWin(float dt) override;
    void clearPreviousGameForNewGame() override;

    // ---- betting
    void deActivateChipBetting() { table_kit::deactivateChips(chipButtons); }

    // ---- hand result panels
    void positionPayoutButtons(float dt);

    FourCardPokerGameplayScene() : Screen(fcp::layout::tableConstants()) {}

  private:
    // ---- the base's hooks
    void loadTable() override;
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save() : std::vector<int32_t>{};
    }
    void onDeal() override;
    bool rebetAllowed() const override;
    bool rebetOnOffer() const override;
    void collectWinnings(int hand, int slot) override;

    void loadPlayingCards();
    void loadMenuPullBackOrLetItRide();

    engine::Vec2 restingPoint(int row, int card) const;
    void moveCard(int row, int card);
    void showFaceCard(int row, int card);
    void revealDealerCard(int card);
    void revealCard(int card);
    void takeAwayRow(int row);
    void colourFaces(int hand, engine::Color3B colour) override;
    void colourOtherHandsGrey(int exceptHand);
    void runPayStep(int hand, fcp::PayStep step);
    void arrangeCoinsPayout(int hand, int slot);

    // ---- fields
    std::array<engine::MenuItem*, 3> raiseButtons{};
    engine::Node* cardsNode = nullptr;
    /// Rows 0..2 the hands, fcp::kDealerRow the dealer.
    std::array<std::array<engine::Sprite*, 5>, 4> cardSprites{};
    std::array<engine::Sprite*, 3> foldMarkers{};
    std::array<engine::Sprite*, 4> valueBanners{};
    std::array<engine::Label*, 4> valueLabels{};

    /// The round of the last deal: every card, every hand's best four and, once the dealer's cards
    /// turned, the settlement.
    std::optional<fcp::Round> round;
    int lastActiveHand = 0;
    bool averageBetRecorded = false;
    std::array<bool, 3> raised{};
    float cardScale = fcp::layout::kCardScale;
};
