/*
 * Flies a burst of coins from low on the screen to a balance panel and calls back as each one
 * lands. Each coin is a child of the layer under its own tag, and its whole flight is queued as
 * actions at launch. The caller keeps a count of removed coins, starting at 0, and passes it to
 * removeLandedCoin once per call-back. Coins land in launch order, so that count leads to the tag
 * of the coin that has just landed.
 */
#include "screen_kit/CoinFlight.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "screen_kit/Balance.h"
#include "shell/GameManager.h"

namespace screen_kit {

int launchCoinFlight(engine::Node* layer, engine::Size visible, engine::Node* balancePanel, int count,
                     const CoinFlightStyle& style, std::function<void()> onCoinLanded) {
    if (!layer || !balancePanel) return 0;
    // A count of 0 or less still launches one coin and 40 becomes 25, so callers should go by the
    // returned number.
    count = std::clamp(count, 1, 25);
    const float W = visible.width, H = visible.height;
    const engine::Vec2 pp = balancePanel->getPosition();
    const engine::Size ps = balancePanel->getContentSize();
    const engine::Vec2 target{pp.x + style.targetX * ps.width, pp.y - style.targetY * ps.height};

    // Start areas widen with the number of coins.
    double x0 = 0.4, x1 = 0.6, y0 = 0.12, y1 = 0.25;
    if (count == 1) {
        x0 = 0.45, x1 = 0.55, y0 = 0.12, y1 = 0.2;
    } else if (count > 10) {
        x0 = 0.35, x1 = 0.65, y0 = 0.1, y1 = 0.25;
    }

    int launched = 0;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* coin = engine::Sprite::create(style.image);
        // A missing image still flies as an empty sprite, so every landing call-back comes.
        if (!coin) coin = engine::Sprite::createEmpty();
        coin->setScale(style.coinScale);
        float r = static_cast<float>(engine::lrand48Next() * (1.0 / 2147483648.0));
        const float fx = static_cast<float>(engine::Random::realRange(x0, x1));
        const float fy = static_cast<float>(engine::Random::realRange(y0, y1));
        coin->setPosition(fx * W, fy * H);
        coin->setRotation(static_cast<float>(engine::Random::realRange(0.35, 0.65) * 360.0));
        layer->addChild(coin, style.z, style.tagBase + launched);
        ++launched;

        // The coin first heads for a point beside the target, on the side it started from: with W
        // 1000, nearX 0.2 and r 0.5, a coin from the left half aims 100 to the left of it.
        const engine::Vec2 nearPoint{
            fx <= 0.5f ? target.x - style.nearX * W * r : target.x + style.nearX * W * r,
            fy <= 0.5f ? target.y - style.nearY * H * r : target.y + style.nearY * H * r};
        const engine::Vec2 mid{(nearPoint.x + target.x) * 0.5f, (nearPoint.y + target.y) * 0.5f};
        if (count == 1) r = 0.8f;  // a lone coin always spins
        // launched is already 1 for the first coin, so it lands at 0.1 + 1.2 + 1.0 + 0.25 + 0.15 =
        // 2.7 s; a 25th lands at 5.1 s.
        const double d = 0.1 * launched;

        coin->runAction(engine::sequence(
            engine::delayTime(d), engine::delayTime(1.2), engine::easeIn(engine::moveTo(1.0, nearPoint), 2.f),
            engine::moveTo(0.25, mid), engine::moveTo(0.15, target), engine::callFunc(onCoinLanded)));
        // Narrowing to a tenth and widening tenfold cancel out, so the flips end at the width they
        // began with. At r 0.8 each of the four steps takes 1.2 s.
        if (r > 0.1f) {
            const double t = r * 1.5;
            coin->runAction(
                engine::spawn(engine::rotateBy(t, r * 500.f),
                              engine::sequence(engine::delayTime(0.2), engine::scaleBy(t, 0.1f, 1.f),
                                               engine::scaleBy(t, 10.f, 1.f), engine::scaleBy(t, 0.1f, 1.f),
                                               engine::scaleBy(t, 10.f, 1.f))));
        }
        if (r <= 0.1f || style.alwaysShrink)
            coin->runAction(engine::sequence(engine::delayTime(d), engine::scaleBy(2.0, 0.8f)));
    }
    return launched;
}

int launchAwardCoins(engine::Node* layer, engine::Size visible, engine::Node* balancePanel,
                     const CoinFlightStyle& style, std::function<void()> onCoinLanded) {
    const int count = coinsInFlightFor(GameManager::sharedGameManager()->getAverageBetPerHand());
    return launchCoinFlight(layer, visible, balancePanel, count, style, std::move(onCoinLanded));
}

void removeLandedCoin(engine::Node* layer, const CoinFlightStyle& style, int& coinsRemoved) {
    if (layer) layer->removeChildByTag(style.tagBase + coinsRemoved, true);
    ++coinsRemoved;
}

}  // namespace screen_kit
