#pragma once
// Constants of the three-hand table in one place: tags, z-orders, positions, timings and the kit's styles.
#include <array>

#include "engine/Types.h"
#include "let_it_ride/LetItRideTable.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

namespace lir3 {

// ---- tags of the menus, so that a script can reach an item by a path of tags ("7001/100").
// The layout gives the items their tags; the menus carry these so that a repeated tag (the card
// sprite 1001 and the 1-coin chip 1001, the decision tag 1 and the labels' tag 1) stays reachable.
inline constexpr int kBettingAreasMenuTag = 7001;
inline constexpr int kChipsMenuTag = 7002;
inline constexpr int kPlayButtonsMenuTag = 7003;
inline constexpr int kDecisionMenuTag = 7004;
inline constexpr int kBackMenuTag = 7005;
inline constexpr int kBuyCoinsMenuTag = 7006;
inline constexpr int kSoundMenuTag = 7007;
inline constexpr int kShowPayoutsMenuTag = 7008;
inline constexpr int kPayoutsMenuTag = 7009;
inline constexpr int kInstructionsMenuTag = 7010;
inline constexpr int kTenHandsMenuTag = 7011;
inline constexpr int kBalancePanelTag = 7012;
inline constexpr int kResultsPanelTag = 7013;

inline constexpr int kDealTag = 4;
inline constexpr int kRebetTag = 30;
inline constexpr int kLetItRideTag = 1;
inline constexpr int kPullBackTag = 2;
inline constexpr int kBetLabelTag = 1;
/// Bet and win labels: font size as a fraction of a circle's width.
inline constexpr float kBetLabelSize = 0.3f;
inline constexpr int kCommunityTagBase = 4000;
inline constexpr int kResultsLabelTag = 1;

// ---- z-orders
inline constexpr int kBonusMarkZ = 10;
inline constexpr int kResultsPanelZ = 100;

// ---- colours
using screen_kit::kBlack;
using screen_kit::kWhite;
inline constexpr engine::Color3B kGreyed = screen_kit::kGreyedButton;
inline constexpr engine::Color3B kSelected = screen_kit::kSelectedArea;
inline constexpr engine::Color3B kGold{255, 193, 37};
inline constexpr engine::Color3B kWinGreen{154, 205, 50};

// ---- cards, fractions of the visible size
inline constexpr float kCardRestScale = 0.8f;
inline constexpr std::array<float, 3> kHandCardScale{0.8f, 0.84f, 0.8f};
inline constexpr float kCommunityCardScale = 0.88f;
using lir::Flight;
inline constexpr std::array<Flight, 3> kHandFlights{
    {{{0.85f, 0.34f}, {0.86f, 0.32f}}, {{0.49f, 0.21f}, {0.50f, 0.19f}}, {{0.13f, 0.34f}, {0.14f, 0.32f}}}};
inline constexpr std::array<Flight, 2> kCommunityFlights{
    {{{0.44f, 0.82f}, {0.45f, 0.81f}}, {{0.54f, 0.82f}, {0.55f, 0.81f}}}};
inline constexpr std::array<Flight, 2> kCommunityTurns{
    {{{0.43f, 0.81f}, {0.44f, 0.80f}}, {{0.55f, 0.81f}, {0.56f, 0.80f}}}};
inline constexpr double kCardFlightSeconds = 0.35;
inline constexpr double kCardSettleSeconds = 0.05;

// ---- timings in seconds (each a step other steps depend on)
inline constexpr double kDealStep = 0.4;
inline constexpr float kDealDelay = 0.5f;
inline constexpr float kRebetDealDelay = 2.0f;
inline constexpr float kGrowDelay = 0.5f;
inline constexpr float kLetItRideShrinkDelay = 0.3f;
inline constexpr float kPullBackShrinkDelay = 0.5f;
inline constexpr float kRemovePulledDelay = 0.5f;
inline constexpr float kSettleFirstDelay = 0.4f;
inline constexpr float kSettleHandDelay = 0.2f;
inline constexpr double kPayStep = 0.35;
inline constexpr double kClearStep = 0.3;
inline constexpr double kButtonMove = 0.3;
inline constexpr double kDecisionMove = 0.35;

// ---- pull back: x of the pulled chips as a fraction of W, per hand
inline constexpr std::array<float, 3> kPullBackX{-0.5f, -0.1f, 0.2f};
// ---- the Bonus chip leaving at the deal, in the area's coordinates (fractions of W, H)
inline constexpr std::array<engine::Vec2, 3> kBonusChipExit{{{0.f, 0.85f}, {0.05f, 0.85f}, {0.15f, 0.85f}}};
inline constexpr std::array<float, 3> kBonusChipX{0.45f, 0.45f, 0.54f};

// ---- bet-stack x factors per hand, indexed like table_kit::chipDenominations (1 .. 5000)
using ChipFactors = std::array<float, 7>;
inline constexpr std::array<ChipFactors, 3> kCircleChipX{{
    {0.46f, 0.5f, 0.52f, 0.51f, 0.46f, 0.46f, 0.46f},
    {0.52f, 0.45f, 0.5f, 0.52f, 0.5f, 0.5f, 0.5f},
    {0.54f, 0.5f, 0.48f, 0.51f, 0.54f, 0.54f, 0.54f},
}};
/// The 1-coin chip on hand 3's third circle (302) stands a little to the left.
inline constexpr float kHand3ThirdCircleOneChipX = 0.53f;

// ---- betting areas: frame names by the tag's last digit
inline constexpr std::array<const char*, 5> kAreaFrames{
    "BettingCircle1.png", "BettingCircle2.png", "BettingCircle.png", "symbol-bonus_off.png", "symbol-3c.png"};
inline constexpr const char* kBonusOnFrame = "symbol-bonus_on.png";
inline constexpr const std::array<float, 3>& kHandRotation = table_kit::kThreeHandRotation;

// ---- the slots of `bets`: 0..2 main circles (mirrored on the areas), 3 Bonus, 4 3 Card Bonus
using lir::kBonusSlot;
using lir::kThreeCardSlot;
/// The area digit (last digit of the tag) of a slot and the slot of an area digit: the main circles
/// are mirrored (slot 0 on digit 2, slot 2 on digit 0); the side bets keep their number.
constexpr int areaDigitOfSlot(int slot) { return slot <= 2 ? 2 - slot : slot; }
constexpr int slotOfAreaDigit(int digit) { return digit <= 2 ? 2 - digit : digit; }
constexpr int areaTag(int hand, int digit) { return 100 * (hand + 1) + digit; }
constexpr int areaTagOfSlot(int hand, int slot) { return areaTag(hand, areaDigitOfSlot(slot)); }

// ---- images
inline constexpr const char* kCardBack = "lir_gp-card.png";
inline constexpr const char* kResultsFrame = "reminder_bet.png";

/// What the screen base builds for this table.
inline const table_kit::TableConstants& tableConstants() {
    static const table_kit::TableConstants c = [] {
        table_kit::TableConstants t;
        t.scene = sceneLetItRide;
        t.atlases = {screen_kit::kTableAtlases.begin(), screen_kit::kTableAtlases.end()};
        t.extras.background = "lir_m-table_full.png";
        t.extras.saveWithBalance = true;
        t.extras.game = gameLetItRide;
        t.extras.totalWinningsBoard = "total_win_lir";
        t.topBar.top = 0.98f;
        t.playButtons.built = true;
        t.playButtons.menuTag = kPlayButtonsMenuTag;
        t.playButtons.rebetTag = kRebetTag;
        t.topBar.smallerFontForSixDigits = false;
        t.tags = {kBackMenuTag,    kBuyCoinsMenuTag,     kSoundMenuTag,    kShowPayoutsMenuTag,
                  kPayoutsMenuTag, kInstructionsMenuTag, kTenHandsMenuTag, kBalancePanelTag};
        t.instructionsText = {"LIRM_INSTRUCTIONS1", "LIRM_INSTRUCTIONS2", &GameManager::getDescribedLIR,
                              &GameManager::setDescribedLIR};
        return t;
    }();
    return c;
}

/// What the Let It Ride layer does differently at this table.
inline const lir::TableLayout& tableLayout() {
    static const lir::TableLayout c = [] {
        lir::TableLayout t;
        t.areaTag = &areaTagOfSlot;
        t.areasMenuTag = kBettingAreasMenuTag;
        t.chipsMenuTag = kChipsMenuTag;
        t.decisionMenuTag = kDecisionMenuTag;
        t.betLabelTag = kBetLabelTag;
        // Black does not read on the felt.
        t.betLabelColour = kWhite;
        t.selectedColour = kSelected;
        t.betStyles.fill(tableConstants().betStack);
        t.payoutStyles.fill(tableConstants().payoutStack);
        t.cardBack = kCardBack;
        t.playerCardTag = 1000;
        t.handCardTagStep = 1000;
        t.communityCardTag = kCommunityTagBase;
        t.handCardScale = kHandCardScale;
        t.communityCardScale = kCommunityCardScale;
        t.cardSpread = 0.7f;
        // A hand's three cards take its flight, each beside the last.
        t.playerFlights = {{{kHandFlights[0], kHandFlights[0], kHandFlights[0]},
                            {kHandFlights[1], kHandFlights[1], kHandFlights[1]},
                            {kHandFlights[2], kHandFlights[2], kHandFlights[2]}}};
        t.communityFlights = kCommunityFlights;
        t.communityTurns = kCommunityTurns;
        t.flightSeconds = kCardFlightSeconds;
        t.settleSeconds = kCardSettleSeconds;
        t.dealStep = kDealStep;
        t.logDealtCards = true;
        t.cardRestScale = kCardRestScale;
        t.clearStep = kClearStep;
        t.bonusExit = kBonusChipExit;
        t.bonusExitSeconds = 0.2;
        t.pullBackX = kPullBackX;
        // Lost chips head for the dealer, measured on hand 3's area of the same slot (its circle 0 for
        // the 3 Card Bonus).
        t.lostChipsMeasure = {{{2, 0}, {2, 1}, {2, 2}, {2, 0}, {2, 0}}};
        t.lostChipsSeconds = {0.2, 0.2, 0.2, 0.2, 0.25};
        // Wins leave to the left, but hand 3's main bets go right.
        constexpr float L = table_kit::kCollectLeftX, R = table_kit::kCollectRightX;
        t.collectX = {{{L, L, L, L, L}, {L, L, L, L, L}, {R, R, R, L, L}}};
        // The circles' names run against their slots here: "Regular1" is slot 2.
        t.regularSlots = {2, 1, 0};
        return t;
    }();
    return c;
}

}  // namespace lir3
