#pragma once
// The Asian Stud table (scene 15): up to three hands of five cards from 52 cards and a joker against
// the dealer's five, with Ante, Play and the five-card Bonus. The round is an asp::Round dealt from
// the shoe at DEAL: it knows every card, every grade and every payment; the screen plays it back
// with the table's timing. The top bar, balance, award, listeners, leaving and the round phase are
// the table screen base's.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "asian_stud/AsianStudLayout.h"
#include "asian_stud/AsianStudRound.h"
#include "shell/PlayingCard.h"
#include "table_kit/TableScreen.h"

class AsianStudScene : public table_kit::TableScreen {
  public:
    /// A new scene whose only child is the table (the scene stays empty when the table cannot be built).
    static engine::Scene* createScene();
    /// The table, autoreleased; nullptr when init fails.
    static AsianStudScene* create();
    const char* typeName() const override { return "AsianStudScene"; }

    // ---- what tests and the headless host read
    int64_t getBet(int hand, int slot) const { return bets[hand][slot]; }
    int64_t getLastBet(int hand, int slot) const { return lastBets[hand][slot]; }
    /// Chip sprites in the bet stack / payout stack of an area.
    int stackCount(int hand, int slot) const { return betStacks[hand][slot].count(); }
    int payoutCount(int hand, int slot) const { return payoutStacks[hand][slot].count(); }
    int getCurrentHand() const { return currentHand; }
    int getSelectedArea() const { return selectedArea; }
    bool areCardsOnTable() const { return cardsOnTable; }
    /// The round dealt last (none before the first deal) and what the rules made of it once the
    /// dealer's cards turned.
    const std::optional<asp::Round>& getRound() const { return round; }
    const std::optional<asp::RoundSettlement>& getSettlement() const { return settlement; }
    engine::MenuItem* getBettingArea(int hand, int slot) const;
    engine::Label* getBetLabel(int hand, int slot) const;
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getPlayButton() const { return playButton; }
    engine::MenuItem* getFoldButton() const { return foldButton; }
    engine::MenuItem* getResultButton(int hand) const { return handPanels.button(hand); }
    engine::MenuItem* getResultPanel(int hand) const { return handPanels.panel(hand); }
    /// Lines of a hand's result panel, from the top: 0 Bonus, 1 Ante, 2 Play, 3 Total.
    engine::Label* getResultLabel(int hand, int line) const { return handPanels.row(hand, line); }
    engine::Sprite* getPointsBanner(int row) const { return pointsBanners[row]; }
    engine::Label* getPointsLabel(int row) const { return pointsLabels[row]; }
    engine::Label* getPlayReminderLabel() const { return playReminderLabel; }
    engine::Sprite* getPlayerCardSprite(int hand, int card) const { return playerCards[hand][card]; }
    engine::Sprite* getDealerCardSprite(int card) const { return dealerCards[card]; }
    engine::Sprite* getFoldMarker(int hand) const { return foldMarkers[hand]; }

    // ---- round (deal, decisions, reveal, clearing)
    void waitToDealCards(float dt);
    void dealCards();
    void dealCards2(float dt);
    void displayMenuPullOrLetItRide();
    void growHand(float dt);
    void menuLetItRideOrPullBackTouched(engine::MenuItem* item);
    void shrinkHand(float dt);
    void takeAwayCardsFunc();
    void newCards();

    // ---- points, Bonus and settlement
    void determineBestHand();
    void determineBestHandDealer();
    void rearrangeCards(int row);
    void didWeWinBonusHand(float dt);
    void didWeWin(float dt);
    void clearPreviousGameForNewGame();

    // ---- betting
    void menuPlaceBet(engine::MenuItem* item);
    void menuBettingAreaTouched(engine::MenuItem* item);
    void updateChipBetting();
    void determineAvailableCoins();
    void disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }
    void activateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, true); }
    void deActivateBettingAreas() { table_kit::setAreasEnabled(bettingAreas, false); }
    void clearWagers();
    void arrangeCoins();
    void displayBetLabel(int areaTag);

    // ---- result panels
    void positionPayoutButtons(float dt);
    void displayPayoutButtons();
    void hidePayoutButtons() { handPanels.hideAll(); }
    void menuDisplayPayout(engine::MenuItem* item) { handPanels.open(item); }
    void menuHidePayout(engine::MenuItem* item) { handPanels.close(item); }

    AsianStudScene() : TableScreen(asp::layout::tableConstants()) {}

  private:
    // ---- the base's hooks
    void loadTable() override;
    void openBetting() override;
    bool hasDealtBet() const override;
    bool prepareDeal() override;
    shell::Shoe makeShoe(uint64_t seed) const override { return asp::makeShoe(seed); }
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save() : std::vector<int32_t>{};
    }
    void onDeal() override;
    void onRebet() override;

    void loadPlayingCards();
    void loadMenuPullBackOrLetItRide();
    void loadMenuBetting();
    void loadMenuBettingAreas();
    void loadLabels();
    void loadMenuPayout();

    bool handHasAnte(int hand) const { return asp::anteIsDealt(bets[hand][asp::layout::kAnteSlot]); }
    int nextDealtHand(int after) const;
    int64_t totalAntes() const;
    /// The chips an area may take now; `anteNeedsFive` keeps the 1-coin chip off an empty Ante.
    table_kit::ChipRule chipRuleFor(int areaTag, bool anteNeedsFive) const;
    static std::array<asp::HandBets, 3> handBets(const int64_t (&from)[3][6]);
    engine::Vec2 restingCardPoint(int hand, int card) const;
    engine::Vec2 dealerCardPoint(int card, float step, float y) const;
    void movePlayerCard(int hand, int card);
    void moveDealerCard(int card);
    void revealDealerCard(int card);
    void revealCard(int card);
    void showPoints(int row, const asp::PointsGrade& grade);
    void payBonus(int hand);
    void didWeWinHand(int hand);
    void colourFaces(int hand, engine::Color3B colour);
    void runPayStep(int hand, asp::PayStep step);
    void buildPayout(int hand, int slot, int64_t amount);
    void collectWinnings(int hand, int slot);
    void takeAwayLostChips(int hand, int slot, double seconds);
    void refundBet(int hand, int slot);
    void updateDecisionButtons();

    // ---- fields
    table_kit::ChipButtons chipButtons{};
    engine::Menu* chipMenu = nullptr;
    engine::Menu* bettingAreaMenu = nullptr;
    /// Per hand: Ante, Play, Bonus.
    std::array<std::array<engine::MenuItem*, 3>, 3> bettingAreas{};
    std::array<std::array<engine::Label*, 3>, 3> betLabels{};
    engine::Menu* playMenu = nullptr;
    engine::MenuItem* foldButton = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::Label* playReminderLabel = nullptr;
    engine::Sprite* playReminderPanel = nullptr;
    engine::Node* cardsNode = nullptr;
    std::array<std::array<engine::Sprite*, 5>, 3> playerCards{};
    std::array<engine::Sprite*, 5> dealerCards{};
    /// Hands 1 to 3, then the dealer.
    std::array<engine::Sprite*, 4> pointsBanners{};
    std::array<engine::Label*, 4> pointsLabels{};
    std::array<engine::Sprite*, 3> foldMarkers{};
    std::array<engine::Vec2, 3> bannerPositions{};
    std::array<engine::Vec2, 3> bannerPositionsQualified{};
    table_kit::HandPanels handPanels;

    int selectedArea = table_kit::noBettingArea;
    /// By hand and slot: 0 Ante, 1 Play, 3 Bonus; the other slots stay 0.
    int64_t bets[3][6]{};
    int64_t lastBets[3][6]{};
    table_kit::ChipStack betStacks[3][6];
    table_kit::ChipStack payoutStacks[3][6];
    std::optional<asp::Round> round;
    std::optional<asp::RoundSettlement> settlement;
    /// Card sprites given their face so far this round.
    std::array<int, 3> cardsDealt{};
    int dealerCardsDealt = 0;
    int currentHand = 0;
    int lastActiveHand = 0;
    bool cardsOnTable = false;
    bool chipsOpen = true;
    bool averageBetRecorded = false;
    float cardScale = asp::layout::kCardScale;
};
