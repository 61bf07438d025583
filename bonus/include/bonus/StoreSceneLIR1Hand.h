#pragma once
#include "bonus/CoinScreen.h"

/// The free-rewards coin screen the one-hand Let It Ride table lays over itself (scene 5). It zooms in
/// when built and offers only the one-time follow reward; it shows no balance and never a share row.
/// Its close button asks the table through GameManager::setHideStore(true); the table polls the flag,
/// removes the overlay and shows the new balance. The overlay never removes itself.
class StoreSceneLIR1Hand : public CoinScreen {
  public:
    static engine::Scene* createScene();
    static StoreSceneLIR1Hand* create();
    bool init() override;

    /// The close button: ignored while the follow reward is on its way, else the tap sound and the
    /// close request.
    void menuGoBack(engine::MenuItem* sender);

    /// Coins of the one-time follow reward.
    static constexpr int kLikeReward = 50;
    /// Seconds between the like tap and the reward.
    static constexpr float kLikeRewardDelay = 1.5f;

    engine::MenuItem* getCloseButton() const { return closeButton; }
    engine::Sprite* getPulloutBackground() const { return pulloutBackground; }

    StoreSceneLIR1Hand();

  private:
    engine::Menu* closeMenu = nullptr;
    engine::MenuItem* closeButton = nullptr;
    engine::Sprite* pulloutBackground = nullptr;
};
