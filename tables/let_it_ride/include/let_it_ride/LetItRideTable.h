#pragma once
// What the two Let It Ride screens do alike, over the table screen base: the hands' bets (three
// equal circles, the 1-coin Bonus, the 3 Card Bonus), their areas, labels and stacks, the chip row,
// the card sprites and their flights, the LET IT RIDE / PULL BACK decision played into the round,
// and the settlement's payout stacks, win labels and chip collection. A table lays out its areas,
// fills the hooks below and its TableLayout, and keeps its own flow and taps.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "let_it_ride/LetItRideRound.h"
#include "table_kit/TableScreen.h"

namespace lir {

/// Slots of a hand's bets and areas: circles 0..2, kBonusSlot, kThreeCardSlot.
inline constexpr int kSlots = 5;

/// A card's two legs, fractions of the visible size.
struct Flight {
    engine::Vec2 first, second;
};

/// What differs between the two tables in the parts they share.
struct TableLayout {
    int hands = kMaxHands;
    const RoundVariant* variant = &kThreeHandRound;
    /// The tag of hand h's area of slot s.
    int (*areaTag)(int hand, int slot) = nullptr;
    int areasMenuTag = 0;
    int chipsMenuTag = 0;
    int decisionMenuTag = 0;
    int areasMenuZ = 5;
    /// Pulled-back chips pass over the cards.
    int areasOverCardsZ = 100;
    int areaItemZ = 9;
    int betLabelTag = 1;
    engine::Color3B betLabelColour{0, 0, 0};
    engine::Color3B selectedColour = screen_kit::kSelectedArea;
    /// The 1 chip stays grey until the main bet is above 4 (else a tap on it is refused).
    bool greySmallChip = false;
    std::array<table_kit::StackStyle, kSlots> betStyles{};
    std::array<table_kit::StackStyle, kSlots> payoutStyles{};

    // ---- cards: hand h's card k carries playerCardTag + handCardTagStep x h + k
    const char* cardBack = "lir_gp-card.png";
    int playerCardTag = 0;
    int handCardTagStep = 0;
    int communityCardTag = 0;
    int cardZ = 10;
    std::array<float, kMaxHands> handCardScale{1.f, 1.f, 1.f};
    float communityCardScale = 1.f;
    /// A hand's cards stand this fraction of a card's width apart (scaled by cardScale) beside its flight.
    float cardSpread = 0.f;
    std::array<std::array<Flight, 3>, kMaxHands> playerFlights{};
    std::array<Flight, 2> communityFlights{};
    std::array<Flight, 2> communityTurns{};
    double flightSeconds = 0.35;
    double settleSeconds = 0.05;
    /// Cards leave the shoe this far apart.
    double dealStep = 0.4;
    bool logDealtCards = false;
    /// The cards' scale between the decisions (the hand in turn grows to 1).
    float cardRestScale = 1.f;
    /// Cleared cards leave one by one this far apart; 0: a hand's cards, and the community cards, together.
    double takeAwayGap = 0;
    double clearStep = 0.3;

    // ---- chips leaving: the Bonus at DEAL, a pulled circle, a lost bet (fractions of W, H)
    std::array<engine::Vec2, kMaxHands> bonusExit{};
    double bonusExitSeconds = 0.2;
    std::array<float, kMaxHands> pullBackX{};
    /// A lost slot's chips leave toward 0.1 of this area's width (hand, slot).
    std::array<std::pair<int, int>, kSlots> lostChipsMeasure{};
    std::array<double, kSlots> lostChipsSeconds{};
    /// A collected win: the payout rides on the bet's chips (else on its own count, as three hands do).
    bool payoutRidesOnBet = false;
    /// An area paying a win comes to this z in its menu (0: stays).
    int payingAreaZ = 0;
    /// x of a collected win by hand and slot, fraction of W.
    std::array<std::array<float, kSlots>, kMaxHands> collectX{};
    /// The circle slot that each of a hand's "Regular" 1 to 3 names.
    std::array<int, 3> regularSlots{0, 1, 2};
};

class LetItRideTable : public table_kit::TableScreen {
  public:
    // ---- what tests and the scripted host read (slots as in LetItRideRound.h)
    /// The bet on hand `hand`'s slot, 0 for a slot out of range.
    int64_t getBet(int hand, int slot) const { return valid(hand, slot) ? bets[hand][slot] : 0; }
    /// The bet of the last round dealt, as REBET stakes it again.
    int64_t getLastBet(int hand, int slot) const { return valid(hand, slot) ? lastBets[hand][slot] : 0; }
    /// Chip sprites in an area's bet stack and payout stack.
    int getStackCount(int hand, int slot) const { return betStacks[hand][slot].count(); }
    int getPayoutChipCount(int hand, int slot) const { return payoutStacks[hand][slot].count(); }
    /// The tag of the area the next chip goes to, or table_kit::noBettingArea.
    int getSelectedArea() const { return selectedArea; }
    /// Hand `hand`'s area of `slot` and the bet label on it.
    engine::MenuItem* getArea(int hand, int slot) const { return areas[hand][slot]; }
    engine::Label* getBetLabel(int hand, int slot) const { return betLabels[hand][slot]; }
    /// Card `index` of the hands' cards in order, then of the community cards.
    engine::Sprite* getCard(int index) const {
        return index < 3 * layout.hands ? playerCardSprites[index / 3][index % 3]
                                        : communityCardSprites[index - 3 * layout.hands];
    }
    /// What the hand's settlement has shown so far (zero until its turn comes).
    const HandSettlement& getSettlement(int hand) const { return shown[hand]; }
    const Round& getRound() const { return round; }
    /// Cards left in the round's shoe once it was dealt (52 between rounds).
    std::size_t cardsInDeck() const { return cardsLeft; }
    /// LET IT RIDE, PULL BACK and chip button `i` (indexed like table_kit::chipDenominations).
    engine::MenuItem* getLetItRideButton() const { return letItRideButton; }
    engine::MenuItem* getPullButton() const { return pullButton; }
    engine::MenuItem* getChipButton(int i) const { return chipButtons[i]; }

    // ---- the operations both tables name alike
    /// The chips the selected area may take; none while betting is shut.
    void determineAvailableCoins();
    void updateChipBetting() { determineAvailableCoins(); }
    /// Every chip disabled and grey.
    void disableAllChipButtons() { table_kit::disableAllChips(chipButtons); }
    void deActivateChipBetting() { table_kit::disableAllChips(chipButtons); }
    /// The areas open when betting is (each table decides what else follows).
    virtual void activateBettingAreas() = 0;
    /// Every area shut.
    void deActivateBettingAreas() { setAreasEnabled(false); }
    /// The selected area's stacks built again from its bets, its labels popped.
    virtual void arrangeCoins() = 0;
    /// A community card flies in face down.
    void moveDealerCard1() { moveCommunityCard(0); }
    void moveDealerCard2() { moveCommunityCard(1); }
    /// A community card gets its face, still face down.
    void showFaceCard_DealerCard1() { showCommunityFace(0); }
    void showFaceCard_DealerCard2() { showCommunityFace(1); }
    /// The cards wait at the shoe again and the clearing ends.
    void newCards();
    /// The chip row.
    void loadMenuBetting();
    /// LET IT RIDE and PULL BACK, waiting below the screen.
    void loadMenuPullBackOrLetItRide();
    /// The card backs wait at the shoe.
    void loadPlayingCards();
    /// LET IT RIDE and PULL BACK stop where they are, hidden and shut (the end of a round).
    void hideDecisionButtons();
    /// A won slot's payout for the hand in turn drops in (arrangeCoinsPayout); its label and its
    /// collection follow.
    void payoutRegular1() { payoutOn(0); }
    void payoutRegular2() { payoutOn(1); }
    void payoutRegular3() { payoutOn(2); }
    void payoutBonus() { payoutOn(kBonusSlot); }
    void payoutBonus3Card() { payoutOn(kThreeCardSlot); }
    void arrangeCoinsPayout();
    /// The Bonus and 3 Card Bonus wins: their labels pop, then they are collected with their bets.
    void displayBonusLabelWinnings(float) { displayWinLabel(payoutHand, kBonusSlot); }
    void displayBonus3CardLabelWinnings(float) { displayWinLabel(payoutHand, kThreeCardSlot); }
    void takeAwayBonusWinnings(float) { collectSpot(payoutHand, kBonusSlot); }
    void takeAwayBonus3CardWinnings(float) { collectSpot(payoutHand, kThreeCardSlot); }
    /// The same for the circles of the hand paying.
    void displayRegular1LabelWinnings(float) { displayWinLabel(payoutHand, layout.regularSlots[0]); }
    void displayRegular2LabelWinnings(float) { displayWinLabel(payoutHand, layout.regularSlots[1]); }
    void displayRegular3LabelWinnings(float) { displayWinLabel(payoutHand, layout.regularSlots[2]); }
    void takeAwayRegular1Winnings(float) { collectSpot(payoutHand, layout.regularSlots[0]); }
    void takeAwayRegular2Winnings(float) { collectSpot(payoutHand, layout.regularSlots[1]); }
    void takeAwayRegular3Winnings(float) { collectSpot(payoutHand, layout.regularSlots[2]); }
    /// A lost slot's chips of the hand in turn leave for the dealer.
    void takeAwayRegularChips1() { takeAwayLostChips(currentHand, 0); }
    void takeAwayRegularChips2() { takeAwayLostChips(currentHand, 1); }
    void takeAwayRegularChips3() { takeAwayLostChips(currentHand, 2); }
    void takeAwayBonus3CardChips() { takeAwayLostChips(currentHand, kThreeCardSlot); }
    /// The deal, card-turn, chip and winning-chips sounds (sound switch permitting).
    void playDealCardSound();
    void playFlipCardSound();
    void playBettingSound();
    void playWinningChipsSound(float dt);
    /// `text` becomes the balance text of `value`.
    void updateString(std::string& text, int64_t value);

  protected:
    LetItRideTable(table_kit::TableConstants tableConstants, const TableLayout& layout);

    // ---- hooks a table fills
    /// Where the chips of a bet stand on hand `hand`'s area of `slot`.
    virtual table_kit::StackLayout stackLayout(int hand, int slot) const = 0;
    /// How a win's payout drops in on that area.
    virtual table_kit::PayoutLayout payoutLayout(int hand, int slot) const = 0;
    /// An area was tapped.
    virtual void onAreaTap(engine::MenuItem* item) = 0;
    /// A chip was tapped.
    virtual void onChipTap(engine::MenuItem* item) = 0;
    /// LET IT RIDE or PULL BACK was tapped.
    virtual void onDecisionTap(engine::MenuItem* item) = 0;
    /// Betting is open: no round, clearing, REBET deal (or, at one table, video) holds the table.
    virtual bool bettingIsOpen() const;
    /// The round dealt from the shoe with the bets as they stand.
    std::vector<int32_t> dealRound(shell::Shoe& shoe) override;
    std::vector<int32_t> roundRecord() const override { return round.toWords(); }
    /// The areas, the chips and DEAL follow the phase.
    void onPhaseChanged() override;
    /// The Bonus chip of `hand` has left the table at DEAL.
    virtual void bonusChipGone(int hand) { betStacks[hand][kBonusSlot].clear(); }

    // ---- building (in loadTable)
    /// The menu the areas join, added to the layer.
    void loadAreasMenu();
    /// An area (disabled, centred) on the menu with its tag.
    engine::MenuItem* addArea(int hand, int slot, const char* normal, const char* selected);
    void addBetLabel(int hand, int slot, float size);
    /// The bet label of an area flashes `amount`.
    void popBetLabel(int hand, int slot, int64_t amount);

    // ---- bets
    static bool valid(int hand, int slot) {
        return hand >= 0 && hand < kMaxHands && slot >= 0 && slot < kSlots;
    }
    /// The (hand, slot) an area tag stands for.
    std::optional<std::pair<int, int>> areaAt(int tag) const;
    static bool isCircle(int slot) { return slot <= 2; }
    /// The slots an area's bet stands on: a hand's three circles together, a side bet alone.
    static std::pair<int, int> slotsOf(int slot) {
        return isCircle(slot) ? std::pair{0, 2} : std::pair{slot, slot};
    }
    /// The bet stacks of an area (the circles together) cleared.
    void clearStacks(int hand, int slot);
    /// The same, then the balance, the chips and DEAL follow.
    void clearArea(int hand, int slot);
    /// A chip tapped while betting is open: staked on the selected area, its stacks and the balance shown.
    void betChip(engine::MenuItem* chip);
    /// Stakes a chip of `value` on the selected area: three times on the circles. False when refused.
    bool placeChip(int value);
    /// The bet stack of one area built again from its bet; the circles of a hand together.
    void arrangeStack(int hand, int slot);
    void arrangeStacks(int hand, int slot);
    /// An area's bet goes back through the round's coins (the circles together) with its stacks.
    bool refundSlot(int hand, int slot);
    /// Every bet back to 0 with its stacks.
    void clearBets();
    /// The bets as the rules take them at DEAL.
    RoundStakes stakes() const;
    /// The bets become the last bets (DEAL).
    void rememberBets();
    /// DEAL's first steps at either table: the Bonus chips leave, the selection and what the last
    /// settlement showed clear, and the bets become the last bets.
    void beginDeal();
    /// REBET: the last bets are staked again (false, with the refused sound, when the balance does not
    /// cover `cost`); DEAL waits for REBET's own deal.
    bool takeRebet(int64_t cost);
    /// An area's stacks built again (REBET).
    void restack(int hand, int slot);
    int64_t lastBetsTotal() const;
    /// The Bonus chips of the round leave the table at DEAL.
    void removeBonusChips();
    void takeAwayBonusChip(int hand);
    void setAreasEnabled(bool enabled);
    /// Circles and 3 Card Bonus areas back to white, the selected ones marked.
    void highlightArea(int hand, int slot);

    // ---- cards
    /// The cards leave the shoe in the order the rules drew them, then `afterDeal` runs.
    void dealCards(std::function<void()> afterDeal);
    /// Hand `hand`'s next card flies in (its face shows on the way).
    void movePlayerCard(int hand);
    void moveCommunityCard(int index);
    void showPlayerFace(int hand);
    void showCommunityFace(int index);
    /// A community card turns face up; `onTurn` is the table's revealCard step.
    void turnCommunityCard(int index, std::function<void()> onTurn);
    void showCommunityCard(int index);
    /// Hands that hold cards now.
    bool hasCards(int hand) const { return cardsDealt[hand] > 0; }
    /// The clearing begins and the last round's cards leave (its hands one by one), then newCards.
    void clearCards();
    void takeAwayPlayerCards(int hand);
    void takeAwayPlayerCard(int hand, int card);
    void takeAwayCommunityCards();
    void takeAwayCommunityCard(int index);

    // ---- decisions
    /// The open decision played into the round; a PULL BACK's coins come back and its chips leave.
    /// The slot pulled back, if any.
    std::optional<int> decide(bool pullBack);

    // ---- settlement
    /// The settlement of `hand` as the table shows it: its amounts, then its pay steps.
    const SettledHand& showSettlement(int hand);
    /// The table's operation for a pay step: the payout of a winning bet or the take-away of a lost one.
    void playPayStep(const PayStep& step);
    void payoutOn(int slot);
    void displayWinLabel(int hand, int slot);
    void collectSpot(int hand, int slot);
    void takeAwayLostChips(int hand, int slot);
    void clearPayouts();
    float chipStep() const { return table_kit::chipStackStep(chipButtons); }

    TableLayout layout;
    engine::Menu* chipsMenu = nullptr;
    table_kit::ChipButtons chipButtons{};
    engine::Menu* bettingAreasMenu = nullptr;
    engine::Menu* decisionMenu = nullptr;
    engine::MenuItem* pullButton = nullptr;
    engine::MenuItem* letItRideButton = nullptr;
    int selectedArea = table_kit::noBettingArea;
    /// The hand in turn (deciding or settling); past the last hand when none is.
    int currentHand = 99;
    /// The slot paying now and its hand.
    int payoutHand = 0;
    int payoutSlot = 0;
    // Amounts are 64-bit so that no sum of bets or wins can wrap.
    int64_t bets[kMaxHands][kSlots] = {};
    int64_t lastBets[kMaxHands][kSlots] = {};
    engine::MenuItem* areas[kMaxHands][kSlots] = {};
    engine::Label* betLabels[kMaxHands][kSlots] = {};
    table_kit::ChipStack betStacks[kMaxHands][kSlots];
    table_kit::ChipStack payoutStacks[kMaxHands][kSlots];
    engine::Sprite* playerCardSprites[kMaxHands][3] = {};
    engine::Sprite* communityCardSprites[2] = {};
    int cardsDealt[kMaxHands] = {};
    float cardScale = 1.f;
    /// The round as the rules deal, decide and settle it.
    Round round;
    std::size_t cardsLeft = 52;
    /// Each hand's amounts as its settlement shows them.
    std::array<HandSettlement, kMaxHands> shown{};
};

}  // namespace lir
