#pragma once
#include "engine/Engine.h"
#include "plugins/Chartboost.h"

/// A test screen with no scene number: picture, caption, table, one chip, a quit button and an ad test.
class HelloWorld : public engine::Layer, public plugins::ChartboostListener {
  public:
    static engine::Scene* createScene();
    static HelloWorld* create();
    bool init() override;
    ~HelloWorld() override;

    void menuCloseCallback(engine::MenuItem* sender);
    void showBannerAd(float dt);
    void showAd(float dt);
    void onChartboostClose(const std::string& location) override;
};
