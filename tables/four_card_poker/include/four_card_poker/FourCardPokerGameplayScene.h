#pragma once
#include "engine/Node.h"

class GameManager;

/// The table's screen. For now an empty layer: the table's rules and screen come later.
class FourCardPokerGameplayScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static FourCardPokerGameplayScene* create();
    bool init() override;

private:
    [[maybe_unused]] GameManager* gameManager = nullptr;
};
