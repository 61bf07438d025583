#pragma once
// Every number of the one-hand table's screen in one place: positions are fractions of the visible
// size W x H unless said otherwise, z-orders are in the parent named.
#include <array>
#include <span>

#include "engine/Types.h"
#include "let_it_ride/LetItRideTable.h"
#include "screen_kit/VideoOffer.h"
#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

namespace one_hand {

// ---- tags of the menus and panels, so that a script reaches every item by one path ("9001/1")
inline constexpr int kBettingAreasMenuTag = 9001;
inline constexpr int kDecisionMenuTag = 9002;
inline constexpr int kPlayButtonsMenuTag = 9003;
inline constexpr int kChipsMenuTag = 9004;
inline constexpr int kBalancePanelTag = 9005;
inline constexpr int kFreeCoinsMenuTag = 9006;
inline constexpr int kBuyCoinsMenuTag = 9007;
inline constexpr int kShowPayoutsMenuTag = 9008;
inline constexpr int kPayoutsMenuTag = 9009;
inline constexpr int kInstructionsMenuTag = 9010;
inline constexpr int kDownloadMenuTag = 9011;
inline constexpr int kRebetTag = 94;
inline constexpr int kPullTag = 2;
/// Player cards 101..103, dealer cards 104 and 105.
inline constexpr int kFirstPlayerCardTag = 101;
/// Seconds after opening before the free-coins button answers.
inline constexpr float kFirstOfferDelay = 3.f;
/// The bet labels inside the areas: a tag no area carries, so "9001/1" never finds a label.
inline constexpr int kBetLabelTag = 10;

using screen_kit::kBlack;
using screen_kit::kPanelText;
using screen_kit::kWhite;
inline constexpr engine::Color3B kSelected{10, 255, 10};
inline constexpr engine::Color3B kBonusOff{150, 150, 150};

// ---- chips, stacks and labels
inline constexpr std::array<engine::Vec2, 7> kChipPositions{{{0.29f, 0.04f},
                                                             {0.222f, 0.06f},
                                                             {0.16f, 0.089f},
                                                             {0.1f, 0.123f},
                                                             {0.046f, 0.167f},
                                                             {0.105f, 0.25f},
                                                             {0.045f, 0.3f}}};

inline const table_kit::TableConstants& tableConstants() {
    static const table_kit::TableConstants c = [] {
        table_kit::TableConstants t;
        t.chipRow = {kChipPositions, 2};
        t.betLabelPop = {1.2f, 0.8, 1.2};
        t.winLabelPop = {1.2f, 0.8, 1.2};
        t.balanceScales = {0.9f, 0.8f};
        t.countUp = screen_kit::CountUpRule::Tens;
        t.coinFlight.image = "coin1.png";
        t.coinFlight.tagBase = 6000;
        t.coinFlight.z = 101;
        t.coinFlight.coinScale = 1.f;
        t.coinFlight.targetX = 0.05f;
        t.coinFlight.targetY = 0.5f;
        t.instructions = {"lir_gp-pullout.png", {0.5f, 0.5f}, 1.f, 115};
        t.payoutsPanel = {"lir-payout.png", 201, 7};
        t.scene = sceneLetItRide1Hand;
        t.atlases = {screen_kit::kTableAtlases.begin(), screen_kit::kTableAtlases.end()};
        t.atlases.insert(t.atlases.end(),
                         {"flush.plist", "FourOfAKind.plist", "fullHouse.plist", "royalFlush.plist",
                          "straightFlush.plist", "ThreeOfAKind.plist", "twoPair.plist"});
        t.extras.tenthGameAward = false;
        t.extras.background = "lir_background-gp.png";
        t.extras.saveWithBalance = true;
        t.topBar.backButton = false;
        t.topBar.soundToggle = false;
        t.topBar.left = 0.01f;
        t.topBar.top = 0.995f;
        t.topBar.awardLabelSize = 0.9f;
        t.playButtons.built = true;
        t.playButtons.menuTag = kPlayButtonsMenuTag;
        t.playButtons.rebetTag = kRebetTag;
        t.tags = {0, kBuyCoinsMenuTag, 0, kShowPayoutsMenuTag, kPayoutsMenuTag, kInstructionsMenuTag,
                  0, kBalancePanelTag};
        t.instructionsText = {"LIRM_INSTRUCTIONS1", "LIRM_INSTRUCTIONS2", &GameManager::getDescribedLIR,
                              &GameManager::setDescribedLIR};
        return t;
    }();
    return c;
}

// Bet stacks: the Bonus chip at its natural scale, the others at 1.2.
inline constexpr table_kit::StackStyle kBonusStack{20000, 301, 1.f, 1};
inline constexpr table_kit::StackStyle kThreeCardBonusStack{10000, 201, 1.2f, table_kit::kMaxStackSprites};
inline constexpr std::array<table_kit::StackStyle, 3> kCircleStacks{{
    {30000, 301, 1.2f, table_kit::kMaxStackSprites},
    {40000, 301, 1.2f, table_kit::kMaxStackSprites},
    {50000, 301, 1.2f, table_kit::kMaxStackSprites},
}};
// Payout stacks of areas 1 (Bonus), 2 (3 Card Bonus), 3..5 (circles 1..3), at natural scale.
inline constexpr std::array<table_kit::StackStyle, 5> kPayoutStacks{{
    {22000, 121, 1.f, table_kit::kMaxStackSprites},
    {11000, 221, 1.f, table_kit::kMaxStackSprites},
    {33000, 321, 1.f, table_kit::kMaxStackSprites},
    {33000, 321, 1.f, table_kit::kMaxStackSprites},
    {33000, 321, 1.f, table_kit::kMaxStackSprites},
}};

// ---- betting areas
struct AreaArt {
    const char* normal;
    const char* selected;
    int tag;
    engine::Vec2 position;
};
inline constexpr AreaArt kBonusAreaArt{"symbol-bonus_off.png", "symbol-bonus_on.png", 1, {0.5f, 0.61f}};
inline constexpr AreaArt kThreeCardBonusAreaArt{"symbol-3c.png", "symbol-3c.png", 2, {0.5f, 0.48f}};
inline constexpr std::array<AreaArt, 3> kCircleAreaArt{{
    {"BettingCircle.png", "BettingCircle.png", 3, {0.4f, 0.35f}},
    {"BettingCircle2.png", "BettingCircle2.png", 4, {0.5f, 0.35f}},
    {"BettingCircle1.png", "BettingCircle1.png", 5, {0.6f, 0.35f}},
}};
inline constexpr int kPayingAreaZ = 12;

// ---- cards: the first and the second leg of each flight
using CardFlight = lir::Flight;
inline constexpr std::array<CardFlight, 5> kCardFlights{{
    {{0.37f, 0.185f}, {0.38f, 0.165f}},
    {{0.49f, 0.185f}, {0.50f, 0.165f}},
    {{0.61f, 0.185f}, {0.62f, 0.165f}},
    {{0.43f, 0.82f}, {0.44f, 0.81f}},
    {{0.55f, 0.82f}, {0.56f, 0.81f}},
}};
// The dealer cards' turn: a lift, then the landing with the face shown.
inline constexpr std::array<CardFlight, 2> kDealerTurns{{
    {{0.43f, 0.81f}, {0.44f, 0.80f}},
    {{0.55f, 0.81f}, {0.56f, 0.80f}},
}};
inline constexpr double kCardLegSeconds = 0.35;
inline constexpr double kDealGap = 0.4;
inline constexpr int kClearingCardZ = 12;

// ---- settlement
inline constexpr double kStepDelay = 0.35;
inline constexpr float kDidWeWinDelay = 0.7f;
inline constexpr float kWinningHandDelay = 0.5f;

// ---- buttons
inline constexpr float kButtonsHiddenY = -0.3f;

// ---- the winning-hand titles, pair to royal flush: their first art (an image file or an atlas
// frame), their sound, and the scale and frame each starts from when it plays
struct TitleArt {
    const char* art;
    bool isFile;
    const char* sound;
    float startScale;
    const char* firstFrame;
};
inline constexpr std::array<TitleArt, 9> kTitleArt{{
    {"pair0029.png", true, "sound/smallWin.mp3", 1.f, nullptr},
    {"two_pair0002.png", false, "sound/smallWin2.wav", 1.f, "two_pair0007.png"},
    {"three_of_a_kind0001.png", false, "sound/smallWin3.mp3", 1.f, "three_of_a_kind0001.png"},
    {"straight0011.png", true, "sound/BigWin2.mp3", 1.f, nullptr},
    {"flush0003.png", false, "sound/BigWin3.aiff", 1.f, "flush0003.png"},
    {"full_house0056.png", false, "sound/BigWin.mp3", 1.f, "full_house0056.png"},
    {"four_of_a_kind0001.png", false, "sound/BigWin3.aiff", 1.3f, "four_of_a_kind0001.png"},
    {"straight_flush0003.png", false, "sound/BigWin2.mp3", 1.2f, "straight_flush0003.png"},
    {"royal_flush0008.png", false, "sound/BigWin.mp3", 1.f, "royal_flush0008.png"},
}};

// The titles' frame lists, two pair to royal flush (the straight plays none): runs of four-digit
// frame numbers in play order, each frame of a run shown `times` times in a row.
struct FrameRun {
    int first;
    int last;
    int times = 1;
};
struct FrameList {
    const char* pattern;
    std::span<const FrameRun> runs;
};
inline constexpr FrameRun kTwoPairRuns[] = {{2, 7}};
inline constexpr FrameRun kThreeOfAKindRuns[] = {{1, 1}, {4, 4}, {8, 8}, {12, 12, 4}, {38, 60}};
inline constexpr FrameRun kFlushRuns[] = {{3, 18}};
inline constexpr FrameRun kFullHouseRuns[] = {{56, 58}};
inline constexpr FrameRun kFourOfAKindRuns[] = {{1, 1}, {5, 5, 2}, {9, 9, 2}, {13, 13, 10}, {40, 61}};
inline constexpr FrameRun kStraightFlushRuns[] = {{3, 7}, {9, 12}, {15, 16}};
inline constexpr FrameRun kRoyalFlushRuns[] = {{8, 9},   {11, 11}, {13, 13}, {15, 15}, {17, 19},
                                               {21, 21}, {23, 24}, {26, 28}, {35, 36}, {40, 50}};
inline constexpr std::array<FrameList, 8> kTitleFrames{{
    {"two_pair%04d.png", kTwoPairRuns},
    {"three_of_a_kind%04d.png", kThreeOfAKindRuns},
    {"", {}},
    {"flush%04d.png", kFlushRuns},
    {"full_house%04d.png", kFullHouseRuns},
    {"four_of_a_kind%04d.png", kFourOfAKindRuns},
    {"straight_flush%04d.png", kStraightFlushRuns},
    {"royal_flush%04d.png", kRoyalFlushRuns},
}};

// ---- overlays
inline constexpr int kWinningHandZ = 200;
inline constexpr int kDownloadMenuZ = 115;
inline constexpr int kStoreDimmerZ = 299;
inline constexpr int kStoreOverlayZ = 300;
inline constexpr float kStorePollInterval = 0.5f;

// The download-bonus offer is considered six times in eleven, then comes from Chartboost seven times
// in eleven; a free-coins video without it comes from Chartboost first five times in eleven.
inline constexpr screen_kit::VideoOfferStyle kOfferStyle{.considerAtMost = 5,
                                                         .chartboostOfferBelow = 7,
                                                         .chartboostVideoBelow = 5,
                                                         .cacheChartboostFirst = true,
                                                         .position = {0.5f, 0.55f},
                                                         .menuZ = kDownloadMenuZ,
                                                         .menuTag = kDownloadMenuTag,
                                                         .panelScale = 0.8f,
                                                         .textKey = "DOWNLOAD_LIR_1"};

// ---- the areas: the Bonus is 1, the 3 Card Bonus 2, circles 1 to 3 are 3 to 5
constexpr int areaTagOfSlot(int, int slot) { return slot <= 2 ? 3 + slot : slot == lir::kBonusSlot ? 1 : 2; }
constexpr int slotOfArea(int area) {
    return area >= 3 ? area - 3 : area == 1 ? lir::kBonusSlot : lir::kThreeCardSlot;
}

/// What the Let It Ride layer does differently at this table.
inline const lir::TableLayout& tableLayout() {
    static const lir::TableLayout c = [] {
        lir::TableLayout t;
        t.hands = 1;
        t.variant = &lir::kOneHandRound;
        t.areaTag = &areaTagOfSlot;
        t.areasMenuTag = kBettingAreasMenuTag;
        t.chipsMenuTag = kChipsMenuTag;
        t.decisionMenuTag = kDecisionMenuTag;
        t.betLabelTag = kBetLabelTag;
        t.selectedColour = kSelected;
        t.greySmallChip = true;
        t.betStyles = {kCircleStacks[0], kCircleStacks[1], kCircleStacks[2], kBonusStack,
                       kThreeCardBonusStack};
        t.payoutStyles = {kPayoutStacks[2], kPayoutStacks[3], kPayoutStacks[4], kPayoutStacks[0],
                          kPayoutStacks[1]};
        t.playerCardTag = kFirstPlayerCardTag;
        t.communityCardTag = kFirstPlayerCardTag + 3;
        t.playerFlights[0] = {kCardFlights[0], kCardFlights[1], kCardFlights[2]};
        t.communityFlights = {kCardFlights[3], kCardFlights[4]};
        t.communityTurns = kDealerTurns;
        t.flightSeconds = t.settleSeconds = kCardLegSeconds;
        t.dealStep = kDealGap;
        t.takeAwayGap = 0.15;
        t.clearStep = 0.3;
        t.bonusExit[0] = {0.f, 1.25f};
        t.bonusExitSeconds = 0.3;
        t.pullBackX[0] = -0.5f;
        // Every lost bet leaves for the same point, measured on circle 1.
        t.lostChipsMeasure.fill({0, 0});
        t.lostChipsSeconds.fill(0.25);
        t.payoutRidesOnBet = true;
        t.payingAreaZ = kPayingAreaZ;
        t.collectX[0].fill(-0.7f);
        return t;
    }();
    return c;
}

}  // namespace one_hand
