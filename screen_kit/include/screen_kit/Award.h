#pragma once
// An award paid with a coin flight to the balance panel and a count-up of the balance label:
// the tenth-game award and the free-coins videos.
//
//   start / startTenthGame   held as pending credit (saved) at once; the flight waits its delay
//   animateCoins             the coins take off ("animateCoins" schedule of the layer)
//   removeAnimatedCoin       one coin landed; after the last: landed (or showCoinWinningsLabelSmall)
//   awardCoins               the held award reaches the balance, "sound/coins.mp3", saved
//   updateCoinBalanceSched   one count-up tick every kCountUpInterval; the end floats "+ N"
//
// The count-up never shows more than the balance (chips placed meanwhile lower it) and ends on
// the balance exactly (coins bought meanwhile raise it).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "screen_kit/Balance.h"
#include "screen_kit/CoinFlight.h"
#include "screen_kit/RoundCoins.h"

namespace screen_kit {

struct AwardStyle {
    CoinFlightStyle coinFlight{};
    CountUpRule countUp = CountUpRule::Thousands;
    BalanceScales balanceScales{};
    const char* countUpKey =
        "updateCoinBalanceSched";  ///< the count-up's schedule key, as the table names its step
};

/// The label floatAwardLabel moves, waiting hidden behind the balance panel: "$5" in the "FONT" font of
/// `size`, white, opacity 244, anchor (1, 0.5), at (panel x + 0.9 x panel width x panel x-scale,
/// panel y - 0.5 x panel height), added to `layer` at `z`. Null when it cannot be made.
engine::Label* buildAwardLabel(engine::Node* layer, engine::Node* balancePanel, float size, int z);

class Award {
  public:
    struct Hooks {
        /// The last coin landed (a tenth-game award has cleared the average bet already). Unset:
        /// showCoinWinningsLabelSmall().
        std::function<void()> landed;
        /// A tenth-game award started while GameManager's ten-hands notice is due.
        std::function<void()> tenHandsNotice;
    };

    /// `layer` runs the schedules and carries the coins; `coins` holds the award. Both outlive this.
    Award(engine::Node& layer, RoundCoins& coins, const AwardStyle& style);
    /// A tenth-game award still held when the table goes is paid at the next launch: its average
    /// bet must not pay a second time.
    ~Award();
    Award(const Award&) = delete;
    Award& operator=(const Award&) = delete;

    /// The screen parts, once the table has built them (any may be null).
    void bind(engine::Size visible, engine::Node* balancePanel, engine::Label* balanceLabel,
              engine::Label* winningsLabel);
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    /// The tenth-game award: GameManager's average bet per hand decides amount and coins; the
    /// average is cleared when the coins land. False (nothing happens) while coins are in the air
    /// or when the award cannot be held.
    bool startTenthGame(float flightDelay);
    /// Any other award of `amount` coins with `coins` coins flying. False as startTenthGame.
    bool start(int64_t amount, int coins, float flightDelay);

    void animateCoins();
    void removeAnimatedCoin();
    /// awardCoins and the count-up.
    void showCoinWinningsLabelSmall();
    void awardCoins();
    void beginCountUp();
    void updateCoinBalanceSched();

    /// Shows the balance at once (the count-up, if any, goes on from there).
    void showBalance();

    /// Held, coins not all landed.
    bool inFlight() const { return inFlight_; }
    /// The count-up runs.
    bool countingUp() const { return counting_; }
    /// From the start until the count-up ends.
    bool inProgress() const { return inFlight_ || counting_; }
    int64_t amount() const { return amount_; }
    int64_t shown() const { return shown_; }

  private:
    bool begin(int64_t amount, int coins, bool tenthGame, float flightDelay);
    void allLanded();
    void endCountUp();

    engine::Node& layer_;
    RoundCoins& coins_;
    AwardStyle style_;
    Hooks hooks_;
    engine::Size visible_{};
    engine::Node* balancePanel_ = nullptr;
    engine::Label* balanceLabel_ = nullptr;
    engine::Label* winningsLabel_ = nullptr;

    int64_t amount_ = 0;
    int64_t counted_ = 0;
    int64_t shown_ = 0;
    int coinsToFly_ = 0;  ///< 0: by the average bet when the coins take off
    int coinsToAnimate_ = 0;
    int coinsRemoved_ = 0;
    bool tenthGame_ = false;
    bool inFlight_ = false;
    bool counting_ = false;
};

}  // namespace screen_kit
