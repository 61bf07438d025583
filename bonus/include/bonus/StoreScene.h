#pragma once
#include "bonus/CoinScreen.h"

/// The coin screen (scene 4): the balance, and under one earn section the one-time follow reward and
/// the daily share reward (once a day, ten times at most). Back returns to the settled title menu.
class StoreScene : public CoinScreen {
  public:
    static engine::Scene* createScene();
    static StoreScene* create();
    bool init() override;

    /// Back: a follow reward on its way is paid first; the video placement is cached, the settings
    /// saved, then the title menu.
    void menuGoBack(engine::MenuItem* sender);
    /// Writes the balance into the panel.
    void updateCoinsStatus();

    engine::MenuItem* getBackButton() const { return backButton; }
    engine::Label* getBalanceLabel() const { return balanceLabel; }

    StoreScene();

  private:
    void onRewardCredited() override { updateCoinsStatus(); }

    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    bool leaving_ = false;
};
