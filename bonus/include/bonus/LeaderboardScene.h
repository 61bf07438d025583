#pragma once
#include "engine/Node.h"

class GameManager;

/// For now an empty layer: the screen itself comes later.
class LeaderboardScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LeaderboardScene* create();
    bool init() override;

private:
    [[maybe_unused]] GameManager* gameManager = nullptr;
};
