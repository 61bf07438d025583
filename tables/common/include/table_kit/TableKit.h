#pragma once
// The shared table kit. What differs between tables is data: each table writes one
// TableConstants (plus any stack styles of its own) in one place and hands its parts to the kit.
#include <string>
#include <vector>

#include "table_kit/AntePlay.h"
#include "table_kit/AreaLabels.h"
#include "table_kit/Award.h"
#include "table_kit/Balance.h"
#include "table_kit/BetGrid.h"
#include "table_kit/BettingAreas.h"
#include "table_kit/Cards.h"
#include "table_kit/ChipRow.h"
#include "table_kit/ChipStack.h"
#include "table_kit/Chips.h"
#include "table_kit/CoinFlight.h"
#include "table_kit/Colours.h"
#include "table_kit/DecisionButtons.h"
#include "table_kit/Fallbacks.h"
#include "table_kit/HandPanels.h"
#include "table_kit/Panels.h"
#include "table_kit/RoundCoins.h"
#include "table_kit/ScreenStyle.h"

namespace table_kit {

/// The constants of one table. Defaults are the values the tables share; a table spells out the rest.
struct TableConstants {
    ChipRowConstants chipRow{kChipArc, 2};
    StackStyle betStack{30000, 301, 1.2f, kMaxStackSprites};
    StackStyle payoutStack{33000, 321, 1.f, kMaxStackSprites};
    LabelPop betLabelPop{1.5f, 0.9, 1.2};
    LabelPop winLabelPop{1.2f, 0.8, 1.2};
    BalanceScales balanceScales{0.9f, 0.8f};
    CountUpRule countUp = CountUpRule::Thousands;
    CoinFlightStyle coinFlight{};
    PullOutStyle instructions{};
    PullOutStyle tenHandsNotice = kTenHandsNotice;
    SoundToggleStyle soundToggle{};
    PayoutsPanelStyle payoutsPanel{};

    // What the table screen base builds (TableScreen.h).
    int scene = 0;  ///< the table's scene number; names its saved open round
    std::vector<std::string> atlases{kTableAtlases.begin(), kTableAtlases.end()};
    ScreenExtras extras{};
    TopBarStyle topBar{};
    ScreenTags tags{};
    InstructionsStyle instructionsText{};
    PlayButtonsStyle playButtons{};
};

/// The award's part of a table's constants.
inline AwardStyle awardStyle(const TableConstants& t, const char* countUpKey = "updateCoinBalanceSched") {
    return {t.coinFlight, t.countUp, t.balanceScales, countUpKey};
}

namespace ante_layout {

/// What an Ante table on the shared tags starts from: scene `scene`, its top bar, DEAL and REBET and
/// its coins' tags as AnteTableLayout.h gives them.
inline TableConstants baseConstants(int scene) {
    TableConstants c;
    c.scene = scene;
    c.extras.backgroundZ = kBackgroundZ;
    c.topBar.z = kTopControlsZ;
    c.topBar.awardLabelZ = kCoinWinningsLabelZ;
    c.tags = kScreenTags;
    c.playButtons = playButtons();
    c.coinFlight.tagBase = kCoinTagBase;
    return c;
}

}  // namespace ante_layout

}  // namespace table_kit
