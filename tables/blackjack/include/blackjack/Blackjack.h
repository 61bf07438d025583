#pragma once
// The Blackjack table (scene 14): three boxes with Suited, Pair and Mirror side spots against the
// dealer, from a six-deck shoe that lasts across rounds. The round is a bj::Round made at DEAL; it
// deals every card and settles every bet the moment the rules know it, and this screen plays its
// events back with the table's timing. The top bar, balance, award, listeners, leaving and the round
// phase are the table screen base's.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "blackjack/BlackjackLayout.h"
#include "blackjack/BlackjackRound.h"
#include "table_kit/TableScreen.h"

class Blackjack : public table_kit::Screen<Blackjack> {
  public:
    const char* typeName() const override { return "Blackjack"; }
    Blackjack() : Screen(bj::layout::tableConstants()) {}

    // ---- what tests and the headless host read
    const std::optional<bj::Round>& getRound() const { return round; }
    /// The shoe between rounds (during a round the round holds it).
    const bj::SixDeckShoe& getShoe() const { return shoeInRound ? round->shoe() : shoe; }
    const bj::RoundBets& getBets() const { return bets; }
    const bj::RoundBets& getRebets() const { return rebets; }
    int getSelectedSpot() const { return selectedSpot; }
    /// Coins of the round already held and credited before its end.
    int64_t getHeldReturns() const { return heldReturns; }
    /// The round's events are being shown; no input is taken meanwhile.
    bool isPlayingBack() const { return playingBack; }
    bool isShuffling() const { return shuffling; }
    engine::MenuItem* getBoxButton(int box) const { return boxButtons[box]; }
    engine::MenuItem* getSideButton(int box, int side) const { return sideButtons[3 * box + side]; }
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getDealButton() const { return dealButton; }
    engine::MenuItem* getClearButton() const { return clearButton; }
    engine::MenuItem* getRebetButton() const { return rebetButton; }
    engine::MenuItem* getHitButton() const { return hitButton; }
    engine::MenuItem* getStandButton() const { return standButton; }
    engine::MenuItem* getDoubleButton() const { return doubleButton; }
    engine::MenuItem* getSplitButton() const { return splitButton; }
    engine::MenuItem* getInsuranceButton(int tag) const;
    engine::MenuItem* getSneakPeekButton() const { return sneakPeekButton; }
    engine::Sprite* getSneakPeekCard() const { return sneakPeekCard; }
    engine::MenuItem* getTab(int tab) const { return panelTabButtons[tab]; }
    engine::Label* getTotalLabel(int hand) const { return totalLabels[hand]; }
    engine::Label* getBetLabel(int hand) const { return betLabels[hand]; }
    engine::Label* getSideBetLabel(int box, int side) const { return sideBetLabels[3 * box + side]; }
    engine::Label* getOddsCountLabel(int column) const { return oddsCountLabels[column]; }
    engine::Sprite* getCardSprite(int hand, int slot) const { return cardSprites[hand][slot]; }
    int betStackCount(int hand) const { return betStacks[hand].count(); }
    int doubleStackCount(int hand) const { return doubleStacks[hand].count(); }
    int sideStackCount(int box, int side) const { return sideStacks[3 * box + side].count(); }
    int insuranceStackCount(int box) const { return insuranceStacks[box].count(); }
    /// The next rounds are dealt from a shoe whose next cards are these (tests, replays).
    void stackShoe(const std::vector<PlayingCard>& next) { shoe.stack(next); }

    // ---- betting (the spots, chips and DEAL, CLEAR, REBET)
    void menuBettingAreaTouched(engine::MenuItem* item);
    void menuSideBettingAreaTouched(engine::MenuItem* item);
    void menuPlaceBet(engine::MenuItem* item);
    void menuGameplayButtonTouched(engine::MenuItem* item);
    void determineAvailableCoins();
    void determineEnabledSideButtons();
    void determineGamePlayButtons();
    void activateBettingAreas();
    void disableAllBettingAreas();

    // ---- decisions and insurance
    void menuPlayButtonTouched(engine::MenuItem* item);
    void insuranceButtonTouched(engine::MenuItem* item);
    void determinePlayButtons();
    void disablePlayButtons();

    // ---- panels and the sneak peek
    void topMenuButtonTouched(engine::MenuItem* item);
    void slideOutDisplay(engine::MenuItem* item);
    void populateOddsScreen();
    void menuShowSneakPeakCard(engine::MenuItem* item);
    void showSneakPeak();

  private:
    // ---- the base's hooks
    void loadTable() override;
    void openBetting() override;
    bool hasDealtBet() const override;
    bool prepareDeal() override;
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save(heldReturns) : std::vector<int32_t>{};
    }
    void onDeal() override;
    void onPhaseChanged() override;
    void onVideoClosed(bool chartboost) override;
    void menuUpdateInstructions3(engine::MenuItem* item);

    // ---- building
    void loadMenuBettingAreas();
    void loadMenuSideBettingAreas();
    void loadMenuGameplay();
    void loadMenuPlayOptions();
    void loadMenuInsuranceOptions();
    void loadCards();
    void loadLabels();
    void loadMenuTopOptions();
    void loadMenuSneakPeak();
    void addTabCaption(engine::MenuItem* tab, const std::string& caption);
    engine::Menu* decisionRow(int menuTag, int z, const std::array<const char*, 4>& keys,
                              const std::array<int, 4>& tags, std::array<engine::MenuItem*, 4>& out,
                              engine::MenuItem::Callback onTap);

    // ---- betting helpers
    int64_t& stakeOf(int spot);
    void arrangeCoins(int spot);
    void placeStake(int spot, int64_t amount);
    void setLeaveButtonsEnabled(bool enabled);

    // ---- playing the round back
    void playEvents();
    void queueEvent(const bj::Event& e, const bj::Event* next);
    void step(std::function<void()> fn);
    void wait(double seconds);
    void playbackDone();
    void afterRulesMoved();
    void creditStep(int64_t amount);
    void showCard(const bj::Event& e);
    void flipHoleCard();
    void moveHoleCard(float dx, float dy);
    void growHand(int hand);
    void shrinkHand(int hand);
    void showSplit(int hand, int opened);
    void takeAwayCards(int hand);
    void takeAwayAllCardsOnTable();
    void showPayout(int hand, int64_t winnings, bool doubled);
    void takeAwayWinnings(int hand);
    void takeAwayLosses(int hand);
    void showSidePayout(int box, int side, int64_t winnings);
    void takeAwaySideLosses(int box, int side);
    void takeAwayInsurance(int box);
    void showInsurancePrompt(int box, bool shortcuts);
    void hideInsurance();
    void hideInsuranceButtons();
    /// Takes a move's stake, applies it to the round (the stake goes back when the rules refuse it)
    /// and plays back what followed.
    bool applyMove(int64_t cost, const std::function<bool()>& move);
    void recordSettlement();
    void endRound(bj::RoundEnd end);
    void newRound(bool report);
    void displayShuffle();
    void updateTotal(int hand);

    // ---- geometry
    engine::Vec2 cardRestingPoint(int hand, int slot) const;
    engine::Vec2 dealerPoint(int box) const;
    float chipHeight() const;
    float focusScale() const;
    void layoutHands();
    engine::Vec2 onScreen(engine::Vec2 firstCard) const;

    // ---- fields
    table_kit::ChipButtons chipButtons{};
    engine::Menu* chipMenu = nullptr;
    engine::Menu* bettingAreaMenu = nullptr;
    std::array<engine::MenuItem*, bj::kBoxes> boxButtons{};
    engine::Menu* sideBettingMenu = nullptr;
    std::array<engine::MenuItem*, bj::kBoxes * bj::kSideBets> sideButtons{};
    engine::Menu* gameplayMenu = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* clearButton = nullptr;
    engine::MenuItem* rebetButton = nullptr;
    engine::Menu* playOptionsMenu = nullptr;
    engine::MenuItem* hitButton = nullptr;
    engine::MenuItem* standButton = nullptr;
    engine::MenuItem* doubleButton = nullptr;
    engine::MenuItem* splitButton = nullptr;
    engine::Sprite* insuranceBanner = nullptr;
    engine::Menu* insuranceMenu = nullptr;
    engine::MenuItem* insuranceYesButton = nullptr;
    engine::MenuItem* insuranceNoButton = nullptr;
    engine::MenuItem* insuranceYesToAllButton = nullptr;
    engine::MenuItem* insuranceNoToAllButton = nullptr;
    engine::Node* cardsNode = nullptr;
    std::array<std::vector<engine::Sprite*>, bj::kAllHands> cardSprites{};
    std::array<engine::Sprite*, bj::kAllHands> totalBackgrounds{};
    std::array<engine::Label*, bj::kAllHands> totalLabels{};
    std::array<std::vector<PlayingCard>, bj::kAllHands> shownCards{};
    std::array<engine::Vec2, bj::kPlayerHands> cardPositions{};
    float dealerCardX = 0, holeCardX = 0, dealerCardY = 0;
    std::array<engine::Label*, bj::kPlayerHands> betLabels{};
    std::array<engine::Label*, bj::kBoxes * bj::kSideBets> sideBetLabels{};
    std::array<engine::Vec2, bj::kPlayerHands> betPositions{};
    std::array<table_kit::ChipStack, bj::kPlayerHands> betStacks;
    std::array<table_kit::ChipStack, bj::kPlayerHands> doubleStacks;
    std::array<table_kit::ChipStack, bj::kPlayerHands> payoutStacks;
    std::array<table_kit::ChipStack, bj::kPlayerHands> doublePayoutStacks;
    std::array<table_kit::ChipStack, bj::kBoxes> insuranceStacks;
    std::array<table_kit::ChipStack, bj::kBoxes * bj::kSideBets> sideStacks;
    std::array<table_kit::ChipStack, bj::kBoxes * bj::kSideBets> sidePayoutStacks;
    engine::Menu* panelTabsMenu = nullptr;
    std::array<engine::MenuItem*, 3> panelTabButtons{};
    engine::Menu* displayPanelsMenu = nullptr;
    std::array<engine::MenuItem*, 3> panels{};
    std::array<bool, 3> panelShown{};
    std::array<engine::Sprite*, bj::layout::kOddsColumns> oddsBars{};
    std::array<engine::Label*, bj::layout::kOddsColumns> oddsCountLabels{};
    engine::Menu* sneakPeekMenu = nullptr;
    engine::MenuItem* sneakPeekButton = nullptr;
    engine::Sprite* sneakPeekCard = nullptr;
    engine::Sprite* shuffleSprite = nullptr;

    int selectedSpot = bj::layout::kNoSpot;
    bj::RoundBets bets{};
    bj::RoundBets rebets{};
    bj::SixDeckShoe shoe;
    bool shoeInRound = false;  ///< from DEAL to the reset the round holds the shoe
    std::optional<bj::Round> round;
    /// Coins of the round already held (and credited) before its end; saved with the round.
    int64_t heldReturns = 0;
    bool roundSettled = false;
    size_t eventsPlayed = 0;
    /// Events of the initial deal: the cards before the first other event.
    size_t initialCardCount = 0;
    std::vector<engine::ActionPtr> steps;
    bool playingBack = false;
    bool bettingOpen = false;
    bool shuffling = false;
    bool settlementShown = false;
    int focusedHand = -1;
    bool averageBetRecorded = false;
    bool thirdPageShown = false;
};
