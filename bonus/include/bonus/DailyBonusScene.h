#pragma once
#include "engine/Node.h"

class GameManager;

/// For now an empty layer: the screen itself comes later.
class DailyBonusScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DailyBonusScene* create();
    bool init() override;

private:
    [[maybe_unused]] GameManager* gameManager = nullptr;
};
