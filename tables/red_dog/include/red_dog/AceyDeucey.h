/*
 * Declares a scene that keeps the rules' state in an optional Round, and its own bets, playback
 * flags and nodes beside it. The base screen drives it through the overridden hooks, which load
 * the table, open betting, deal and react to phase changes. Numbered card steps and the chip and
 * label steps are mostly thin public wrappers over private helpers that take an index, a label or
 * a stack. Steps with a float parameter have the shape of a timer call-back. Node pointers start
 * as null, so the nodes must be created before any step uses them.
 */
#pragma once
// The Red Dog table (scene 13): one ante, two cards face up, a raise by the ante when they are at
// least two ranks apart, and a third card that settles the hand at the odds the pay grid shows. The
// round is a red_dog::Round dealt from the shoe at DEAL; the rules settle it when the third card
// turns and the screen plays the result back. The top bar, balance, award, listeners, leaving and
// the round phase are the table screen base's.
#include <array>
#include <cstdint>
#include <optional>

#include "red_dog/RedDogLayout.h"
#include "red_dog/RedDogRules.h"
#include "table_kit/TableScreen.h"

// The class hands its own type to the base template, so the base knows the concrete table at
// compile time.
class AceyDeucey : public table_kit::Screen<AceyDeucey> {
  public:
    const char* typeName() const override { return "AceyDeucey"; }

    // ---- what tests and the headless host read
    int64_t getAnteBet() const { return anteBet; }
    int64_t getRaiseBet() const { return raiseBet; }
    int64_t getLastAnte() const { return lastAnte; }
    int getRoundState() const { return roundState; }
    int getMarkerValue() const { return markerValue; }
    int getPayoutMultiplier() const { return payoutMultiplier; }
    bool getIsPush() const { return isPush; }
    // Empty while there is no round, so callers must test it before reading cards or the
    // settlement.
    const std::optional<red_dog::Round>& getRound() const { return round; }
    engine::MenuItem* getChipButton(int index) const { return chipButtons[index]; }
    engine::MenuItem* getGameplayButton(int tag) const;
    // The index runs from 0 to 2 and is not checked, while the step names count cards from 1.
    engine::Sprite* getCardSprite(int card) const { return cardSprites[card]; }
    engine::Sprite* getMarker() const { return gridMarker; }
    engine::Sprite* getInnerGrid() const { return innerGrid; }
    engine::Label* getAnteResultLabel() const { return anteResultLabel; }
    engine::Label* getRaiseResultLabel() const { return raiseResultLabel; }
    int anteChipCount() const { return anteStack.count(); }
    int raiseChipCount() const { return raiseStack.count(); }
    int antePayoutChipCount() const { return antePayoutStack.count(); }
    int raisePayoutChipCount() const { return raisePayoutStack.count(); }
    bool isDiamondsBannerShowing() const;
    bool areCardsOnTable() const { return cardsOnTable; }

    // ---- the round
    void dealCards();
    void movePlayerCard1() { movePlayerCard(0); }
    void movePlayerCard2() { movePlayerCard(1); }
    void movePlayerCard3();
    void showFaceCard_PlayerCard1() { showFaceCard(0); }
    void showFaceCard_PlayerCard2() { showFaceCard(1); }
    void showFaceCard_PlayerCard3();
    void repositionMarker();
    void moveMarkerTo3ofAKind() { moveMarkerToCell(red_dog::kThreeOfAKindCell); }
    void moveMarkerToDiamonds() { moveMarkerToCell(red_dog::kDiamondsCell); }
    void displayRaiseOrCall();
    void raiseButtonTouched();
    // Drops the timer's argument so that the same reveal can be called directly or on a delay.
    void scheduledShow3rdCard(float) { show3rdCard(); }
    void show3rdCard();
    void doWeHave3Diamonds(float dt);
    void playDiamondsFlash();
    void playDiamond1();
    void playDiamond2();
    void stopPlayingDiamonds();
    void takeAwayCards(float dt);
    void takeAwayPlayerCard1() { takeAwayPlayerCard(0); }
    void takeAwayPlayerCard2() { takeAwayPlayerCard(1); }
    void takeAwayPlayerCard3() { takeAwayPlayerCard(2); }
    void newCards();
    void menuGameplayButtonTouched(engine::MenuItem* item);
    void determineGameplayButtons();
    void disableAllGPButtons();
    void disableRaiseAndCall();

    // ---- settlement
    void didWeWin(float dt);
    void arrangeCoinsPayout();
    // The amount is read when the timer fires, so anteWin must be set by then and not be reset
    // earlier.
    void displayAnteLabelWinnings(float) { popResult(anteResultLabel, screen_kit::dollarText(anteWin)); }
    void displayRaiseLabelWinnings(float) { popResult(raiseResultLabel, screen_kit::dollarText(raiseWin)); }
    // Only the ante needs a push label: a push comes from a spread of 0 or 1, and a raise is
    // allowed only from a spread of 2.
    void displayAnteLabelWinningsPush(float) { popResult(anteResultLabel, "TIE"); }
    // Each payout stack is paired with the stack of its own bet; swapping the arguments would
    // exchange their roles in collectChips.
    void payoutAnteWinningChips(float) { collectChips(antePayoutStack, anteStack); }
    void payoutRaiseWinningChips(float) { collectChips(raisePayoutStack, raiseStack); }
    void takeAwayAnteChips() { anteStack.slideAllTo(lostChipsPoint(), 0.3); }
    void takeAwayRaiseChips() { raiseStack.slideAllTo(lostChipsPoint(), 0.3); }
    void clearPreviousGameForNewGame();

    // ---- betting
    void menuPlaceBet(engine::MenuItem* item);
    void determineChipsEnabled();
    void determineAvailableCoins();
    void disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }
    void arrangeCoins();
    void clearBetting(int kind);
    void displayBetLabel(int kind);

    AceyDeucey() : Screen(red_dog::layout::tableConstants()) {}

  private:
    // ---- the base's hooks
    void loadTable() override;
    void openBetting() override;
    // With a minimum of 1, an ante of 0 does not count as a bet.
    bool hasDealtBet() const override { return anteBet >= red_dog::kMinimumAnte; }
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    // The words are those of Round::save, which Round::load and finishSavedRound read back;
    // without a round the record is empty.
    std::vector<int32_t> roundRecord() const override {
        return round ? round->save() : std::vector<int32_t>{};
    }
    void onDeal() override;
    void onPhaseChanged() override;

    void loadPlayingCards();
    void loadLabels();
    void loadGrid();
    void loadMenuBetting();
    void loadBettingArea();
    void loadMenuGameplay();
    void load3DiamondsSpecial();

    void movePlayerCard(int card);
    void showFaceCard(int card);
    void takeAwayPlayerCard(int card);
    void moveMarkerToCell(int cell);
    // The layout measures x from the middle in card widths: on a 1000 wide screen with cards 100
    // wide, kRightX gives 500 + 1.1 * 100 = 610 and kLeftX gives 390.
    engine::Vec2 cardPoint(float widths, float yFraction) const;
    engine::Vec2 lostChipsPoint() const;
    void popResult(engine::Label* label, const std::string& text);
    void collectChips(table_kit::ChipStack& payout, table_kit::ChipStack& bet);
    void showButton(engine::MenuItem* button, bool shown);
    void clearBet();
    void rebet();

    // ---- fields (names as the table's Parts give them)
    int roundState = 1;  ///< 1: the ante takes chips and stacks; 2: the raise
    int64_t anteBet = 0;
    int64_t raiseBet = 0;
    int64_t lastAnte = 0;
    int64_t anteWin = 0;
    int64_t raiseWin = 0;
    // 0 is also the spread of a pair, so this field alone cannot tell whether cards have been
    // dealt.
    int spread = 0;
    // Shares its name with the free function red_dog::payoutMultiplier, which therefore has to be
    // called by its qualified name inside this class.
    int payoutMultiplier = 0;
    // The grid cells run from 0 to 14, so this starting value matches none of them and must not be
    // used as a cell index.
    int markerValue = 15;
    bool isPush = false;
    bool averageBetRecorded = false;
    bool cardsOnTable = false;  ///< the last round's cards have not left yet
    // Optional because Round has no public default constructor: one exists only once it has been
    // dealt or loaded.
    std::optional<red_dog::Round> round;

    engine::Menu* chipMenu = nullptr;
    table_kit::ChipButtons chipButtons{};
    engine::Sprite* betCircle = nullptr;
    engine::Menu* gameplayMenu = nullptr;
    engine::MenuItem* rebetButton = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* clearButton = nullptr;
    engine::MenuItem* raiseButton = nullptr;
    engine::MenuItem* callButton = nullptr;
    engine::Sprite* gridHeader = nullptr;
    engine::Sprite* outerGrid = nullptr;
    engine::Sprite* innerGrid = nullptr;
    // As many entries as there are spread cells, 0 to 10 for spreads 2 to 12, so spread 5 belongs
    // to cell 3. The special cells 11 to 14 lie outside this array.
    std::array<engine::Sprite*, 11> gridCells{};
    engine::Sprite* gridMarker = nullptr;
    engine::Label* anteResultLabel = nullptr;
    engine::Label* raiseResultLabel = nullptr;
    std::array<engine::Sprite*, 3> cardSprites{};
    engine::Sprite* diamondsBanner1 = nullptr;
    engine::Sprite* diamondsBanner2 = nullptr;
    // Bets and payouts have separate stacks so that winnings can arrive beside the stake and be
    // collected with it afterwards.
    table_kit::ChipStack anteStack, raiseStack, antePayoutStack, raisePayoutStack;
};
