#pragma once
#include "engine/Node.h"

class GameManager;

/// The table's screen. For now an empty layer: the table's rules and screen come later.
class Blackjack : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Blackjack* create();
    bool init() override;

private:
    [[maybe_unused]] GameManager* gameManager = nullptr;
};
