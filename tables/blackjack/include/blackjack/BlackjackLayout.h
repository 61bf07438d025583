#pragma once
// The constants of the Blackjack table in one place: tags, z-orders, positions, timings, scales and
// the kit's styles. Tests and scripts find the table's nodes by these tags.
#include <array>

#include "shell/GameManager.h"
#include "table_kit/TableKit.h"

namespace bj::layout {

// ---- spots and buttons (tags inside their menus)
inline constexpr int kFirstBoxTag = 1001;       ///< boxes 1001..1003; box 1 is the right-most
inline constexpr int kFirstSideSpotTag = 1004;  ///< Suited, Pair, Mirror of box 1, then box 2, box 3
inline constexpr int kNoSpot = table_kit::noBettingArea;
constexpr int boxTag(int box) { return kFirstBoxTag + box; }
constexpr int sideSpotTag(int box, int side) { return kFirstSideSpotTag + 3 * box + side; }
inline constexpr int kHitTag = 1004;
inline constexpr int kStandTag = 1005;
inline constexpr int kDoubleTag = 1006;
inline constexpr int kSplitTag = 1007;
inline constexpr int kDealTag = 1008;
inline constexpr int kClearTag = 1009;
inline constexpr int kRebetTag = 1010;
inline constexpr int kInsuranceYesTag = 1011;
inline constexpr int kInsuranceNoTag = 1012;
inline constexpr int kInsuranceYesToAllTag = 1013;
inline constexpr int kInsuranceNoToAllTag = 1014;
inline constexpr int kSneakPeekTag = 1009;

// ---- tags of the scene's menus, so a tag path reaches every button ("9004/1004" is HIT)
inline constexpr int kChipsMenuTag = 9001;
inline constexpr int kBoxesMenuTag = 9002;
inline constexpr int kSideSpotsMenuTag = 9003;
inline constexpr int kPlayMenuTag = 9004;
inline constexpr int kGameplayMenuTag = 9005;
inline constexpr int kInsuranceMenuTag = 9006;
inline constexpr int kBackMenuTag = 9007;
inline constexpr int kCoinsMenuTag = 9008;
inline constexpr int kSoundMenuTag = 9009;
inline constexpr int kTabsMenuTag = 9010;
inline constexpr int kPanelsMenuTag = 9011;
inline constexpr int kSneakPeekMenuTag = 9012;
inline constexpr int kInstructionsMenuTag = 9013;
inline constexpr int kTenHandsMenuTag = 9014;
inline constexpr int kBalancePanelTag = 9015;
/// The node that holds every card sprite ("9016/11001" is box 1's second card).
inline constexpr int kCardsNodeTag = 9016;

// ---- sprite tags
/// Card sprite i of a hand carries the hand id + i (the dealer's 40000 + i).
inline constexpr int kPlayerCardSlots = 8;
inline constexpr int kTotalBackgroundTag = 0;
inline constexpr int kTotalLabelTag = 0;
inline constexpr int kCharlieBadgeTag = 5005;
constexpr int blackjackBadgeTag(int box) { return 5111 * (box + 1); }
inline constexpr int kSneakPeekCardTag = 3921;
inline constexpr int kShuffleBannerTag = 3922;
inline constexpr int kInsuranceBannerTag = 3923;
inline constexpr int kBetLabelTag = 50;
inline constexpr int kCoinTagBase = 6000;
constexpr int betStackTag(int box, int hand) { return 1000 * (box + 1) + 100 * (hand + 1); }
constexpr int doubleStackTag(int box, int hand) { return 10000 + betStackTag(box, hand); }
constexpr int payoutStackTag(int box, int hand) { return 5000 + betStackTag(box, hand); }
constexpr int doublePayoutStackTag(int box, int hand) { return 15000 + betStackTag(box, hand); }
inline constexpr int kInsuranceStackTag = 19000;  ///< apart from every menu tag (9001 ...)
constexpr int sideStackTag(int side) { return 1000 * (side + 1); }
constexpr int sidePayoutStackTag(int side) { return 1000 * (side + 4); }

// ---- z-orders in the scene
inline constexpr int kSideSpotsZ = 5;
inline constexpr int kBoxesZ = 6;
inline constexpr int kGameplayMenuZ = 12;
inline constexpr int kSneakPeekMenuZ = 12;
inline constexpr int kSneakPeekCardZ = 15;
inline constexpr int kTabsZ = 100;
inline constexpr int kCardsZ = 1000;
inline constexpr int kPlayMenuZ = 1001;
inline constexpr int kBadgeZ = 1100;
inline constexpr int kPanelsZ = 2000;
inline constexpr int kShuffleBannerZ = 2000;
inline constexpr int kInsuranceBannerZ = 2001;
inline constexpr int kCurrentHandCardsZ = 2000;
inline constexpr int kLabelZ = 50000;

// ---- positions (fractions of the visible size unless said otherwise)
/// Box spots, box 1 first: box 1 on the right, box 2 low in the middle, box 3 on the left.
inline constexpr std::array<engine::Vec2, 3> kBoxPositionsTablet{
    {{0.84f, 0.39f}, {0.5f, 0.25f}, {0.16f, 0.39f}}};
inline constexpr float kOuterBoxYPhone = 0.37f;
inline constexpr float kMiddleBoxScalePhone = 1.05f;
/// Side spots stand this high above their box (fraction of h), this far apart (x the Suited width).
inline constexpr float kSideRiseTablet = 0.115f;
inline constexpr float kSideRisePhone = 0.125f;
inline constexpr float kMiddleSideRisePhone = 0.13f;
inline constexpr float kSideSpacing = 1.04f;
inline constexpr float kMiddleSideSpacingPhone = 1.09f;
inline constexpr float kMiddleSideScalePhone = 1.07f;
inline constexpr engine::Vec2 kDealPosition{0.98f, 0.01f};
inline constexpr float kClearGap = 1.1f;  ///< CLEAR's right edge: this many DEAL widths left of DEAL's
/// Decision and insurance rows: the right button at 0.7 w, the left at 0.3 w, each with a second
/// button 1.6 widths outside it.
inline constexpr float kRightButtonX = 0.7f;
inline constexpr float kLeftButtonX = 0.3f;
inline constexpr float kButtonRowY = 0.01f;
inline constexpr float kOuterButtonGap = 1.6f;
inline constexpr float kDecisionButtonScale = 1.5f;
inline constexpr engine::Vec2 kInsuranceBannerPosition{0.5f, 0.7f};
/// Cards: resting hands relative to their box (x the box spot's width and height).
inline constexpr std::array<engine::Vec2, 4> kHandCardOffsets{
    {{-0.3f, -0.9f}, {0.1f, -0.1f}, {-1.1f, -1.f}, {0.1f, -1.f}}};
inline constexpr engine::Vec2 kSplitFirstHandOffset{-1.1f, -0.1f};
inline constexpr float kDealerCardSpread =
    0.56f;  ///< up and hole card sit this many box widths from the middle
inline constexpr float kDealerCardY = 0.84f;
inline constexpr engine::Vec2 kCardWaitingPoint{1.1f, 1.1f};
inline constexpr engine::Vec2 kCardTakeAwayPoint{-0.1f, 1.4f};
inline constexpr float kCardStep = 0.3333f;  ///< card n of a hand lies n thirds of a card right of the first
/// Bet stacks on their box button (fractions of its size).
inline constexpr std::array<engine::Vec2, 4> kBetStackPositions{
    {{0.5f, 0.65f}, {0.95f, 1.15f}, {0.05f, -0.1f}, {0.95f, -0.1f}}};
inline constexpr engine::Vec2 kSplitFirstBetPosition{0.05f, 1.15f};
inline constexpr std::array<engine::Vec2, 4> kBetLabelPositions{
    {{-0.2f, 1.1f}, {1.2f, 1.1f}, {-0.2f, -0.1f}, {1.2f, -0.1f}}};
inline constexpr engine::Vec2 kSideLabelPosition{-0.2f, 1.1f};
inline constexpr float kSideStackX = 0.5f;
inline constexpr float kSideStackBaseY = 0.55f;
/// Insurance stacks (x, base y) on their box button; box 2 stands higher on tablets.
inline constexpr std::array<engine::Vec2, 3> kInsuranceStacks{{{-0.4f, 2.25f}, {0.5f, 2.3f}, {1.4f, 2.25f}}};
inline constexpr float kMiddleInsuranceBaseYTablet = 2.7f;
/// Chips: a stack step is this much of a chip's height; a double stack stands this many chip heights lower.
inline constexpr float kStackStep = 0.105f;
inline constexpr float kDoubleDrop = 1.05f;
/// Where chips leave to: the player's exit by box (x of w, base y of h) and the dealer's point by box.
inline constexpr std::array<float, 3> kPlayerExitX{-0.7f, -0.3f, -0.1f};
inline constexpr float kPlayerExitY = -0.7f;
inline constexpr std::array<engine::Vec2, 3> kDealerPoints{{{-0.4f, 0.8f}, {0.f, 1.1f}, {0.4f, 0.8f}}};
inline constexpr float kMiddleDealerPointX = 0.1f;  ///< box 2's dealer point: this much of its own width
/// Panels and tabs at the top.
inline constexpr std::array<float, 3> kTabX{0.70f, 0.77f, 0.84f};
inline constexpr float kTabScale = 0.7f;
/// Each tab's caption: the language key, its plate (a fraction of the tab's size, over the word its
/// art carries) at this height of the tab, and its font (of h, before the tab's scale).
inline constexpr std::array<const char*, 3> kTabCaptionKeys{"BJ_TAB_PAYS", "BJ_TAB_SIDE", "BJ_TAB_SHOE"};
inline constexpr engine::Size kTabPlate{0.86f, 0.4f};
inline constexpr float kTabCaptionY = 0.47f;
inline constexpr float kTabCaptionFont = 0.023f;
inline constexpr engine::Color3B kTabPlateColour{24, 30, 40};
inline constexpr engine::Vec2 kPanelDown{0.5f, 0.5f};
inline constexpr engine::Vec2 kPanelUp{0.5f, 1.5f};
inline constexpr int kOddsColumns = 10;
inline constexpr std::array<const char*, kOddsColumns> kOddsRankNames{"ACE", "2", "3", "4", "5",
                                                                      "6",   "7", "8", "9", "10"};
/// The share of an odds column a rank's name may take.
inline constexpr float kOddsRankRoom = 0.9f;
inline constexpr engine::Vec2 kSneakPeekCardStart{1.2f, 1.2f};
inline constexpr engine::Vec2 kSneakPeekCardShown{0.9f, 0.9f};
inline constexpr engine::Vec2 kSneakPeekCardGone{1.15f, 1.15f};

// ---- looks
inline constexpr float kRestingCardScale = 0.65f;
inline constexpr float kFocusCardScaleTablet = 1.f;
inline constexpr float kFocusCardScalePhone = 1.1f;
inline constexpr float kPlayedCardScale = 0.7f;
using screen_kit::kWhite;
inline constexpr engine::Color3B kPlayedCardTint{150, 150, 150};
inline constexpr engine::Color3B kDisabledSpotTint{120, 120, 120};
inline constexpr engine::Color3B kSelectedSpotTint{0, 255, 0};
inline constexpr engine::Color3B kLeaveButtonsGrey{166, 166, 166};
inline constexpr engine::Color3B kTabLabelColour{250, 180, 60};
inline constexpr engine::Color3B kOddsCountColour{25, 25, 112};
inline constexpr engine::Color3B kOddsRankColour{15, 15, 65};
inline constexpr engine::Color3B kTotalLabelColour{255, 255, 0};
inline constexpr float kLabelFont = 0.05f;  ///< bet labels, of h
inline constexpr float kTotalFont = 0.035f;
/// The odds tab stays off during a round dealt before this many cards have left the shoe.
inline constexpr int kOddsTabMinimumDealt = 40;

// ---- timings (seconds); each wait is what the next step of the round waits for
inline constexpr double kDealSpacing = 0.5;
inline constexpr double kCardFlight = 0.35;
inline constexpr double kCardSettle = 0.05;
inline constexpr double kAfterHitPause = 0.4;
inline constexpr double kSideBetSpacing = 0.5;
inline constexpr double kBlackjackSpacing = 0.7;
inline constexpr double kInsuranceSpacing = 0.3;
inline constexpr double kPeekWait = 0.5;
inline constexpr double kCardLift = 0.2;
inline constexpr double kPeekHold = 0.3;
inline constexpr double kFocusGrow = 0.3;
inline constexpr double kFocusShrink = 0.2;
inline constexpr double kBustCardsAway = 0.7;
inline constexpr double kBustNextHand = 1.1;
inline constexpr double kCharlieBadge = 1.0;
inline constexpr double kCharlieSpacing = 0.7;
inline constexpr double kDoubleCardDelay = 0.5;
inline constexpr double kSplitSlide = 0.5;
inline constexpr double kSplitNewBet = 0.5;
inline constexpr double kSplitCards = 0.3;
inline constexpr double kSplitSettle = 0.5;
inline constexpr double kSplitCardMove = 0.3;
inline constexpr double kDealerHandOver = 0.7;
inline constexpr double kDealerDrawWait = 1.0;
inline constexpr double kDealerCardPause = 1.0;
inline constexpr double kSettleSpacing = 0.5;
inline constexpr double kRoundEndSpacing = 0.5;
inline constexpr double kEarlyEndAfterBlackjacks = 0.45;
inline constexpr double kEarlyEndNoLiveHand = 1.0;
inline constexpr double kChipMove = 0.35;
inline constexpr double kPayoutDrop = 0.4;
inline constexpr double kPayoutLabelDelay = 0.35;
inline constexpr double kPayoutCollect = 0.6;
inline constexpr double kPanelSlide = 0.5;

/// The kit's pieces with this table's constants.
inline table_kit::TableConstants tableConstants() {
    table_kit::TableConstants c;
    c.scene = sceneBlackjack;
    c.atlases.push_back("BJ_wrenfold_Template.plist");
    c.atlases.push_back("BJ_Game-hd.plist");
    // The felt is a frame of the table's template atlas.
    c.extras.background = "bj-wrenfold_background-gp.png";
    c.extras.backgroundIsFrame = true;
    // The award comes only at the end of a round settled against the dealer's hand; the table
    // switches it on for that moment.
    c.extras.tenthGameAward = false;
    c.extras.game = gameBlackjack;
    c.extras.totalWinningsBoard = "total_win_bj";
    c.topBar.left = 0.02f;
    c.topBar.top = 0.98f;
    c.topBar.payoutsPanel = false;  // the table has its own three panels
    c.tags = {kBackMenuTag,         kCoinsMenuTag,    kSoundMenuTag,   0, 0,
              kInstructionsMenuTag, kTenHandsMenuTag, kBalancePanelTag};
    c.instructions.scale = 0.8f;
    c.instructions.menuZ = 12;
    c.instructionsText = {"BJ_INSTRUCTIONS1", "BJ_INSTRUCTIONS2", &GameManager::getDescribedBJ,
                          &GameManager::setDescribedBJ};
    c.coinFlight.tagBase = kCoinTagBase;
    c.betStack = {0, 301, 1.f, table_kit::kMaxStackSprites};
    c.payoutStack = {0, 321, 1.f, table_kit::kMaxStackSprites};
    c.betLabelPop = c.winLabelPop;  // a bet's label pops as a win's does
    return c;
}

}  // namespace bj::layout
