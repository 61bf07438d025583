#pragma once
// The flight of coins to the balance panel that shows the tenth-game award.
#include <functional>

#include "engine/Node.h"
#include "engine/Types.h"

namespace screen_kit {

struct CoinFlightStyle {
    const char* image = "coin1.png";
    int tagBase = 6000;  ///< coin i carries tagBase + i, in launch order
    int z = 101;
    float coinScale = 0.85f;
    /// Target T = (panel x + targetX x panel width, panel y - targetY x panel height), unscaled panel size.
    float targetX = 0.07f, targetY = 0.5f;
    /// The near point before T: T.x -/+ nearX x W x r (by the start x side), T.y -/+ nearY x H x r.
    float nearX = 0.02f, nearY = 0.025f;
    /// Shrink every coin, not only those that do not spin.
    bool alwaysShrink = false;
};

/// Launches `count` coins (1 to 25) as children of `layer` with the award's flight: start points
/// drawn by the engine's random reals (ranges by count), spin draws from lrand48; coin k (from 1)
/// waits 0.1 k s + 1.2 s, eases in to the near point in 1 s, then the midpoint in 0.25 s and T in
/// 0.15 s, then calls `onCoinLanded` (the table's removeAnimatedCoin, which removes the coin with
/// tag tagBase + the coins removed so far). Returns the coins launched (the table's coinsToAnimate).
int launchCoinFlight(engine::Node* layer, engine::Size visible, engine::Node* balancePanel, int count,
                     const CoinFlightStyle& style, std::function<void()> onCoinLanded);

/// The tenth-game award's flight (the table's animateCoins): coinsInFlightFor GameManager's average
/// bet per hand, launched as launchCoinFlight does. Returns the coins launched.
int launchAwardCoins(engine::Node* layer, engine::Size visible, engine::Node* balancePanel,
                     const CoinFlightStyle& style, std::function<void()> onCoinLanded);
/// A coin of the flight landed (the table's removeAnimatedCoin): the coin tagged tagBase +
/// `coinsRemoved` leaves `layer` (with clean-up) and `coinsRemoved` grows by one.
void removeLandedCoin(engine::Node* layer, const CoinFlightStyle& style, int& coinsRemoved);

}  // namespace screen_kit
