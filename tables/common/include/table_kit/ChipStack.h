#pragma once
// Bet stacks and payout stacks: chip sprites, children of a betting-area item, built greedily
// from the largest value at the bottom. A stack keeps its own sprites, so clearing it removes
// exactly the chips it placed, whatever tags other stacks on the same area use.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "table_kit/Chips.h"

namespace table_kit {

/// Tags, z-orders and look of one kind of stack at a table.
struct StackStyle {
    int tagBase = 30000;                ///< tag of the bottom chip; chip i carries tagBase + i
    int zBase = 301;                    ///< z-order of the bottom chip; chip i has zBase + i
    float chipScale = 1.2f;             ///< bet stacks 1.2, payout stacks 1
    int maxSprites = kMaxStackSprites;  ///< sprites shown at most (the amount stays exact)
};

/// Where the chips of a bet stack stand, in the area's coordinates: chip i of value v at
/// (x[index of v], whole part of (baseY + stepY x i)).
struct StackLayout {
    std::array<float, 7> x{};  ///< indexed like chipDenominations
    float baseY = 0;           ///< usually the whole part of 0.49 x a base height
    float stepY = 0;           ///< usually chipStackStep()
};
/// The x fractions of a side-bet stack that leans (its 1, 5, 25 and 100 chips stand apart), by hand
/// of a three-hand table; indexed like chipDenominations.
inline constexpr std::array<std::array<float, 7>, 3> kLeaningSideBetStackX{{
    {0.46f, 0.49f, 0.52f, 0.5f, 0.46f, 0.46f, 0.46f},
    {0.52f, 0.49f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    {0.54f, 0.49f, 0.48f, 0.5f, 0.54f, 0.54f, 0.54f},
}};

/// The whole part of a coordinate, truncated toward zero: stack heights are whole pixels. Computed in
/// the precision of the argument, as the layouts state it (51.8f + 3.2f is 55, not 54.999).
inline float whole(float v) { return std::trunc(v); }
inline float whole(double v) { return static_cast<float>(std::trunc(v)); }

/// A layout with the same x for every chip.
StackLayout uniformStackLayout(float x, float baseY, float stepY);

/// How a payout stack drops in: chip k starts at (startX, y_k) with y_0 = startY and
/// y_k = whole part of (y_(k-1) + riseStep x k), then moves in dropSeconds to
/// (dropX, whole part of (dropBaseY + dropStepY x k)).
struct PayoutLayout {
    float startX = 0, startY = 0, riseStep = 0;
    float dropX = 0, dropBaseY = 0, dropStepY = 0;
    double dropSeconds = 0.3;
};

class ChipStack {
  public:
    ChipStack() = default;
    ChipStack(const ChipStack&) = delete;
    ChipStack& operator=(const ChipStack&) = delete;
    ~ChipStack() = default;

    /// Replaces the stack by the chips of `amount` on `area` (cleared first; nothing for 0).
    /// Returns the number of sprites placed.
    int build(engine::Node* area, int64_t amount, const StackStyle& style, const StackLayout& layout);
    /// Builds a payout stack of `amount` above the screen and drops it in. Returns the sprites placed.
    int buildPayout(engine::Node* area, int64_t amount, const StackStyle& style, const PayoutLayout& layout);
    /// Removes the stack's sprites (with clean-up) from wherever they are; count and amount become 0.
    void clear();

    /// Moves chip i in `seconds` to (x, whole part of (baseY + stepY x i)), or to the exact height
    /// when `wholeHeights` is false: a collection, a returned bet, a pull back.
    void slideTo(float x, float baseY, float stepY, double seconds, bool wholeHeights = true);
    /// Moves every chip in `seconds` to one point (a lost bet leaving for the dealer).
    void slideAllTo(engine::Vec2 point, double seconds);

    /// Sprites in the stack (the table's stack-count field).
    int count() const { return static_cast<int>(chips_.size()); }
    /// Coins the stack stands for (exact, also when the sprites are bounded).
    int64_t amount() const { return amount_; }
    bool empty() const { return chips_.empty(); }
    /// Chip i from the bottom, or nullptr.
    engine::Sprite* chip(int i) const;
    /// Value of chip i from the bottom, or 0.
    int chipValue(int i) const;

  private:
    void place(engine::Node* area, int64_t amount, const StackStyle& style);
    std::vector<engine::RefPtr<engine::Sprite>> chips_;
    std::vector<int> values_;
    int64_t amount_ = 0;
};

/// Where a win's payout drops in on its area at the three-hand tables: from above the screen to
/// beside the bet stack of `betChips` chips, stacked by `chipStep`.
PayoutLayout payoutBesideBet(engine::Size area, engine::Size visible, int betChips, float chipStep);
/// The x fractions of w a win's chips leave to at the three-hand tables: hand 3's main bets go right,
/// everything else left.
inline constexpr float kCollectRightX = 0.1f;
inline constexpr float kCollectLeftX = -0.7f;
/// A win is collected: bet stack and payout stack on top of it slide in `seconds` to x (a fraction of
/// w) below the screen.
void collectWin(ChipStack& bet, ChipStack& payout, float xFraction, engine::Size visible, float chipStep,
                double seconds = 0.3);

}  // namespace table_kit
