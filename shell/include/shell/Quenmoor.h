#pragma once
#include "engine/Node.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"

class GameManager;

/// Splash screen: a full-screen picture that moves on to the one-hand Let It Ride table.
class Quenmoor : public engine::Layer, public plugins::AdMobListener, public plugins::ChartboostListener {
  public:
    static engine::Scene* createScene();
    static Quenmoor* create();
    bool init() override;
    void goNextPage(float dt);

    /// Seconds the picture shows before the switch.
    static constexpr float kShowSeconds = 1.25f;

  private:
    engine::Size visibleSize;
    GameManager* gameManager = nullptr;
};
