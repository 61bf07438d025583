#pragma once
// The shared table kit. What differs between tables is data: each table writes one
// TableConstants (plus any stack styles of its own) in one place and hands its parts to the kit.
#include <string>
#include <vector>

#include "screen_kit/Award.h"
#include "screen_kit/Balance.h"
#include "screen_kit/CoinFlight.h"
#include "screen_kit/Colours.h"
#include "screen_kit/Fallbacks.h"
#include "screen_kit/Panels.h"
#include "screen_kit/RoundCoins.h"
#include "table_kit/AntePlay.h"
#include "table_kit/AreaLabels.h"
#include "table_kit/BetGrid.h"
#include "table_kit/BettingAreas.h"
#include "table_kit/Cards.h"
#include "table_kit/ChipRow.h"
#include "table_kit/ChipStack.h"
#include "table_kit/Chips.h"
#include "table_kit/DecisionButtons.h"
#include "table_kit/HandPanels.h"
#include "table_kit/ScreenStyle.h"

namespace table_kit {

/// The constants of one table. Defaults are the values the tables share; a table spells out the rest.
struct TableConstants {
    ChipRowConstants chipRow{kChipArc, 2};
    StackStyle betStack{30000, 301, 1.2f, kMaxStackSprites};
    StackStyle payoutStack{33000, 321, 1.f, kMaxStackSprites};
    screen_kit::LabelPop betLabelPop{1.5f, 0.9, 1.2};
    screen_kit::LabelPop winLabelPop{1.2f, 0.8, 1.2};
    screen_kit::BalanceScales balanceScales{0.9f, 0.8f};
    screen_kit::CountUpRule countUp = screen_kit::CountUpRule::Thousands;
    screen_kit::CoinFlightStyle coinFlight{};
    screen_kit::PullOutStyle instructions{};
    screen_kit::PullOutStyle tenHandsNotice = screen_kit::kTenHandsNotice;
    screen_kit::SoundToggleStyle soundToggle{};
    screen_kit::PayoutsPanelStyle payoutsPanel{};

    // What the table screen base builds (TableScreen.h).
    int scene = 0;  ///< the table's scene number; names its saved open round
    std::vector<std::string> atlases{screen_kit::kTableAtlases.begin(), screen_kit::kTableAtlases.end()};
    ScreenExtras extras{};
    TopBarStyle topBar{};
    ScreenTags tags{};
    InstructionsStyle instructionsText{};
    PlayButtonsStyle playButtons{};
};

/// The award's part of a table's constants.
inline screen_kit::AwardStyle awardStyle(const TableConstants& t,
                                         const char* countUpKey = "updateCoinBalanceSched") {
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
