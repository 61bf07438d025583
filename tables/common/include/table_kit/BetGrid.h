#pragma once
// The betting areas of a three-hand Ante table as one grid: each hand's Ante, Play and two side bets,
// their labels, the bets and the last round's bets, and the bet and payout stacks on them. The
// area tag of hand h (0-based) and slot s is 100 x (h + 1) + s. What differs between tables (frames,
// slots, places, turns, label offsets, stack x, the chip rule) is a BetGridLayout.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Types.h"
#include "screen_kit/RoundCoins.h"
#include "table_kit/AnteTableLayout.h"
#include "table_kit/BettingAreas.h"
#include "table_kit/ChipRow.h"
#include "table_kit/ChipStack.h"

namespace table_kit {

using ante_layout::areaTag;

/// Where a hand's four areas stand (Ante, Play, the two side bets) and their z-orders in the menu.
struct HandAreas {
    std::array<engine::Vec2, 4> position;
    std::array<int, 4> z;
};

/// A sprite laid on the centre of one kind of area.
struct AreaDecoration {
    int index;  ///< 0 Ante, 1 Play, 2 and 3 the side bets
    const char* frame;
    int z;
    int tag;
    bool visible;
    bool tinted;  ///< takes the layout's playTint
};

struct BetGridLayout {
    static constexpr int kHands = 3;
    /// Kinds of area a hand has: the Ante, the Play and one or two side bets.
    int areas = 4;
    /// Slot numbers of the Ante, the Play and the side bets; a bet array is indexed by slot.
    std::array<int, 4> slots{ante_layout::kAnteSlot, ante_layout::kPlaySlot, ante_layout::kFirstSideSlot,
                             ante_layout::kSecondSideSlot};
    std::array<const char*, 4> frames{};
    /// Kinds whose picture is an image file rather than an atlas frame.
    std::array<bool, 4> imageFiles{};
    /// The order the kinds of a hand join the areas' menu.
    std::array<int, 4> menuOrder{0, 1, 2, 3};
    float areaScale = ante_layout::kAreaScale;
    int menuZ = ante_layout::kBettingAreasZ;
    int menuTag = ante_layout::kBettingAreasMenuTag;
    /// Hand 0's, 1's and 2's areas from their unscaled sizes (hand 0's Ante, Play, first side bet).
    std::function<std::array<HandAreas, 3>(engine::Size visible, engine::Size ante, engine::Size play,
                                           engine::Size side)>
        place;
    std::array<float, 3> rotation = kThreeHandRotation;
    std::array<AreaDecoration, 3> decorations{{
        {0, "symbol-ante_shadow.png", 2, ante_layout::kAreaDecorationTag, true, false},
        {1, "symbol-play_diamond.png", 2, ante_layout::kAreaDecorationTag, true, true},
        {2, "symbol-bonus_on.png", 5, ante_layout::kBonusOnMarkTag, false, false},
    }};
    engine::Color3B playTint = ante_layout::kPlayDiamondTint;
    /// Each hand's bet labels stand at these fractions of their area's size.
    std::array<engine::Vec2, 3> labelAt{{{-0.2f, 1.1f}, {-0.2f, 1.1f}, {1.2f, 1.f}}};
    /// When set, the labels stand on the table itself, upright, at this point from their area's
    /// position and size (by hand and kind), and labelAt is not used.
    engine::Vec2 (*labelBeside)(int hand, int index, engine::Vec2 at, engine::Size size) = nullptr;
    /// Label size: half the middle hand's Play height (else its width).
    bool labelSizeFromHeight = false;
    int labelTag = ante_layout::kBetLabelTag;
    int labelZ = ante_layout::kBetLabelZ;
    /// Per-chip x fractions of a bet stack by hand; `leaningSlot`'s stacks use kLeaningSideBetStackX.
    std::array<std::array<float, 7>, 3> stackX{};
    int leaningSlot = -1;
    /// The rules' test of an Ante that is dealt (side bets need one).
    bool (*anteIsDealt)(int64_t) = nullptr;
    /// The chip rule is antePlayChipRule on an Ante; with reserveOnSideBets side-bet chips also leave
    /// the antes' Plays in the balance, else they follow the balance alone.
    bool reserveOnSideBets = false;
    /// Before an area is chosen, the chips follow the balance alone (else the area's rule).
    bool openingChipsByBalance = false;
    /// REBET's deal waits this long, for its stacks to show.
    double rebetDealDelay = ante_layout::kRebetDealDelay;
};

class BetGrid {
  public:
    static constexpr int kHands = BetGridLayout::kHands;
    static constexpr int kSlots = 6;

    /// Builds the areas (disabled) in a menu of `layer`, their decorations and labels.
    void build(engine::Node* layer, engine::Size visible, const BetGridLayout& layout,
               engine::MenuItem::Callback onTap);
    const BetGridLayout& layout() const { return layout_; }
    engine::Menu* menu() const { return menu_; }

    static int handOf(int tag) { return tag / 100 - 1; }
    static int slotOf(int tag) { return tag % 100; }
    int anteSlot() const { return layout_.slots[0]; }
    int playSlot() const { return layout_.slots[1]; }
    bool isSideSlot(int slot) const { return indexOf(slot) >= 2; }
    /// The side bets' slots.
    std::vector<int> sideSlots() const;
    /// A tag of an area a player bets on (an Ante or a side bet of a hand).
    bool takesBets(int tag) const;

    engine::MenuItem* area(int hand, int slot) const;
    engine::Label* label(int hand, int slot) const;
    void setEnabled(bool enabled) { setAreasEnabled(areas_, enabled); }
    /// Every area back to white.
    void whiten();
    int selected() const { return selected_; }
    void select(int tag) { selected_ = tag; }
    /// Every area white but `item`, which shows it is selected.
    void highlight(engine::MenuItem* item);

    int64_t bet(int hand, int slot) const { return valid(hand, slot) ? bets_[hand][slot] : 0; }
    int64_t lastBet(int hand, int slot) const { return valid(hand, slot) ? lastBets_[hand][slot] : 0; }
    void setBet(int hand, int slot, int64_t amount);
    bool anteDealt(int hand) const;
    /// The next hand after `hand` whose Ante is dealt, or kHands.
    int nextDealtHand(int hand) const;
    int64_t totalAntes() const;
    int64_t lastBetsTotal() const;
    /// The bets (or last bets) as the rules' per-hand bets: Ante, Play, then the side bets.
    template <class HandBets, int Areas = 4>
    std::array<HandBets, kHands> handBets(bool last = false) const {
        const auto& from = last ? lastBets_ : bets_;
        std::array<HandBets, kHands> out;
        const auto& s = layout_.slots;
        for (int h = 0; h < kHands; ++h) {
            if constexpr (Areas == 4)
                out[h] = {from[h][s[0]], from[h][s[1]], from[h][s[2]], from[h][s[3]]};
            else
                out[h] = {from[h][s[0]], from[h][s[1]], from[h][s[2]]};
        }
        return out;
    }
    /// Bets back to 0 with their stacks.
    void clearBets();
    /// Every bet and payout stack cleared; the bets stay.
    void clearStacks();
    /// The bets become the last bets (DEAL).
    void rememberBets();
    /// The last bets become the bets (REBET).
    void restoreLastBets();
    /// Bets and last bets back to 0 (no REBET).
    void forgetBets();
    /// The stacks REBET brings back, in the order it brings them: each hand's first side bet, its
    /// Ante when dealt, its second side bet (where there is one).
    void forEachRebetStack(const std::function<void(int hand, int slot)>& show) const;

    ChipStack& betStack(int hand, int slot) { return betStacks_[hand][slot]; }
    ChipStack& payoutStack(int hand, int slot) { return payoutStacks_[hand][slot]; }
    const ChipStack& betStack(int hand, int slot) const { return betStacks_[hand][slot]; }
    const ChipStack& payoutStack(int hand, int slot) const { return payoutStacks_[hand][slot]; }
    /// The bet stack of an area built again from its bet.
    void buildStack(int hand, int slot, float chipStep, const StackStyle& style);
    /// An undealt bet goes back through `coins` with its stack; false when there was none.
    bool refund(int hand, int slot, screen_kit::RoundCoins& coins);
    /// The chips an area may take now; `anteNeedsFive` keeps the small chips off an Ante not dealt.
    ChipRule chipRule(int tag, bool anteNeedsFive) const;

  private:
    static bool valid(int hand, int slot) { return hand >= 0 && hand < kHands && slot >= 0 && slot < kSlots; }
    int indexOf(int slot) const;

    BetGridLayout layout_;
    engine::Menu* menu_ = nullptr;
    std::array<std::array<engine::MenuItem*, 4>, kHands> areas_{};
    std::array<std::array<engine::Label*, 4>, kHands> labels_{};
    int selected_ = noBettingArea;
    int64_t bets_[kHands][kSlots]{};
    int64_t lastBets_[kHands][kSlots]{};
    ChipStack betStacks_[kHands][kSlots];
    ChipStack payoutStacks_[kHands][kSlots];
};

}  // namespace table_kit
