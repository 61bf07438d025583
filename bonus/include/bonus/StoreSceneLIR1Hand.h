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

/// The overlay's other half, kept by the screen it lies over: a dimmer under it that takes the
/// touches it leaves, so the screen below cannot be played blind, a new overlay for each opening,
/// and its close request noticed through GameManager's hide flag.
class StoreOverlay {
  public:
    struct Placement {
        int dimmerZ = 0;
        int overlayZ = 0;
        int overlayTag = 0;
    };
    StoreOverlay(engine::Node& host, Placement placement) : host_(host), placement_(placement) {}

    /// The dimmer (built at the first call, then reused) and a new overlay on the host, both hidden.
    void load();
    /// The tap sound, the dimmer and the overlay shown; false, with nothing shown, when no overlay
    /// could be built.
    bool open();
    /// When the overlay has asked to close: the request is taken, the dimmer hidden, the overlay
    /// removed, and true comes back.
    bool closeIfAsked();

    bool isOpen() const { return open_; }
    engine::Sprite* dimmer() const { return dimmer_; }

  private:
    engine::Node& host_;
    Placement placement_;
    engine::Sprite* dimmer_ = nullptr;
    bool open_ = false;
};
