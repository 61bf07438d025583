#pragma once
#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/Facebook.h"

class GameManager;

/// The free-rewards coin screen the one-hand Let It Ride table lays over itself. It zooms in when
/// built, offers the one-time social-page reward, and asks the table to close it through
/// GameManager::setHideStore(true); the table removes it.
class StoreSceneLIR1Hand : public engine::Layer, public plugins::AdMobListener, public plugins::FacebookListener {
public:
    static engine::Scene* createScene();
    static StoreSceneLIR1Hand* create();
    bool init() override;
    ~StoreSceneLIR1Hand() override;

    /// The close button: ignored while a reward is pending, else the tap sound and the close request.
    void menuGoBack(engine::MenuItem* sender);
    /// The like button: opens the maker's social page and pays the reward 1.5 s later.
    void menuGoBuyFREE(engine::MenuItem* sender);
    void addFBCoins(float dt);

    /// Coins of the one-time social-page reward.
    static constexpr int kLikeReward = 50;
    /// Seconds between the like tap and the reward.
    static constexpr float kLikeRewardDelay = 1.5f;
    static constexpr const char* kSocialPageURL = "https://www.facebook.com/quenmoorgames";

    bool isRewardPending() const { return rewardPending; }
    engine::MenuItem* getCloseButton() const { return closeButton; }
    engine::MenuItem* getLikeButton() const { return likeButton; }

private:
    void loadMenuItems();
    void loadMenuBack();

    engine::Size visibleSize;
    engine::Menu* closeMenu = nullptr;
    engine::MenuItem* closeButton = nullptr;
    engine::Sprite* earnHeader = nullptr;
    engine::Sprite* likePanel = nullptr;
    engine::Label* likeTitleLabel = nullptr;
    engine::Label* likeRewardLabel = nullptr;
    engine::Sprite* pulloutBackground = nullptr;
    engine::Sprite* likeIcon = nullptr;
    engine::Menu* likeMenu = nullptr;
    engine::MenuItem* likeButton = nullptr;
    bool rewardPending = false;
    GameManager* gameManager = nullptr;
};
