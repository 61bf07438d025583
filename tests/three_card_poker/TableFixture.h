#pragma once
// A fresh process for each test with the Three Card Poker table on screen: own data folder, stand-ins
// of every listed asset, fixed clock, seeded randomness, a phone frame, and a scene list that builds
// the table for scene 11 and an empty tagged scene for anything else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../shell/TestAssets.h"
#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "three_card_poker/ThreeCardPokerGameplayScene.h"

namespace tcp_test {

namespace fs = std::filesystem;
using tcp::layout::kAnteSlot;
using tcp::layout::kPairPlusSlot;
using tcp::layout::kPlaySlot;
using tcp::layout::kSixCardSlot;

inline constexpr int64_t kMarch15Noon = 1710504000;
inline constexpr double kFrame = 1.0 / 60.0;

inline engine::Scene* testScenes(int number) {
    if (number == sceneThreeCardPoker) return ThreeCardPokerGameplayScene::createScene();
    engine::Scene* other = engine::Scene::create();
    other->setTag(number);
    return other;
}

/// Cards from text, in deal order ("Kh Ks 2d ...").
inline std::vector<PlayingCard> cardsFromText(const std::string& text) {
    std::vector<PlayingCard> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        if (end > pos) {
            auto card = tcp::cardFromText(text.substr(pos, end - pos));
            EXPECT_TRUE(card.has_value()) << text.substr(pos, end - pos);
            if (card) out.push_back(*card);
        }
        pos = end;
    }
    return out;
}

/// The deal order of a round: for each of three rounds, a card to every dealt hand, then the dealer's.
inline std::vector<PlayingCard> dealOrder(const std::vector<std::string>& hands /*"" for a hand not dealt*/,
                                          const std::string& dealer) {
    std::vector<std::vector<PlayingCard>> h;
    for (const auto& text : hands) h.push_back(cardsFromText(text));
    const auto d = cardsFromText(dealer);
    std::vector<PlayingCard> out;
    for (std::size_t round = 0; round < 3; ++round) {
        for (const auto& cards : h)
            if (cards.size() == 3) out.push_back(cards[round]);
        out.push_back(d[round]);
    }
    return out;
}

/// Memory-backed when the machine has it: the table saves several times a round, each with an fsync.
inline fs::path tempRoot() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

class TableFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = tempRoot() / ("tcp_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                             std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "res");
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setView(std::make_unique<engine::View>("test", engine::Size(1280, 800)));
        plugins::resetAll();
        shelltest::writeExpectedAssets(dir_ / "res");
        engine::Files::instance().setResourceRoot((dir_ / "res").string());
        engine::Files::instance().setSearchPaths({});
        engine::Files::instance().setWritablePath(dir_.string());
        engine::Settings::instance().clear();
        engine::Settings::instance().open(settingsFile());
        engine::Clock::setFixed(kMarch15Noon);
        engine::Random::seed(7);
        engine::srand48Seed(7);
        engine::Device::setLanguage(engine::LanguageType::English);
        engine::Audio::instance().clearPlayed();
        engine::clearLog();
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&testScenes);
        gm->setDescribed3C(false);
        setBalance(1000);
    }

    void TearDown() override {
        table = nullptr;
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        plugins::resetAll();
        engine::Settings::instance().clear();
        engine::Clock::useSystem();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string settingsFile() const { return (dir_ / "settings.json").string(); }

    void setBalance(int n) {
        gm->setNumberOfCoins(n);
        gm->saveUserDefaults();
    }
    int64_t balance() const { return gm->getNumberOfCoins(); }

    /// Builds scene 11 as the running scene and finds its table.
    ThreeCardPokerGameplayScene* openTable() {
        engine::Scene* scene = ThreeCardPokerGameplayScene::createScene();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick(0);
        table = nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<ThreeCardPokerGameplayScene*>(child)) table = t;
        return table;
    }

    /// A player's tap: only an item that is visible and enabled answers.
    static bool press(engine::MenuItem* item) {
        if (!item || !item->isVisibleInTree() || !item->isEnabled()) return false;
        item->activate();
        return true;
    }
    bool tapArea(int hand, int slot) { return press(table->getBettingArea(hand, slot)); }
    bool tapChip(int value) { return press(table->getChipButton(table_kit::chipIndexOf(value))); }
    /// Selects an area and taps chips onto it (largest first for `amount`); false when a chip is refused.
    bool bet(int hand, int slot, int64_t amount) {
        if (table->getSelectedArea() != tcp::layout::areaTag(hand, slot) && !tapArea(hand, slot))
            return false;
        for (int i = 6; i >= 0 && amount > 0;) {
            const int v = table_kit::chipDenominations[i];
            if (v > amount) {
                --i;
                continue;
            }
            if (!tapChip(v)) return false;
            amount -= v;
        }
        return true;
    }

    /// Ticks frames until `done` holds or `seconds` have passed; true when it holds.
    static bool runUntil(const std::function<bool()>& done, double seconds = 30, double step = kFrame) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            engine::Director::instance().tick(step);
        }
        return done();
    }
    static void run(double seconds, double step = kFrame) {
        for (double t = 0; t + 1e-9 < seconds; t += step) engine::Director::instance().tick(step);
    }

    /// Waits for the decision of `hand` and takes it.
    bool decide(int hand, bool play) {
        if (!runUntil([&] { return table->getCurrentHand() == hand && table->getFoldButton()->isEnabled(); }))
            return false;
        return press(play ? table->getPlayButton() : table->getFoldButton());
    }
    /// Waits for the end-of-round reset.
    bool waitForReset() {
        return runUntil([&] { return !table->isRoundInProgress(); }, 60);
    }

    static bool unlocked(const std::string& id) {
        for (const auto& a : plugins::GameService::unlockedAchievements())
            if (a == id) return true;
        return false;
    }
    /// Log lines of art, atlases or sounds the table asked for and did not find.
    static std::vector<std::string> missingAssets() {
        std::vector<std::string> out;
        for (const auto& line : engine::logLines())
            if (line.find("not found") != std::string::npos || line.find("missing") != std::string::npos)
                out.push_back(line);
        return out;
    }
    static int storedInt(const std::string& key) { return engine::Settings::instance().getInt(key); }
    static double storedDouble(const std::string& key) { return engine::Settings::instance().getDouble(key); }
    /// What the store holds on disk, as the next launch would read it.
    void reloadStoreFromDisk() { engine::Settings::instance().open(settingsFile()); }

    GameManager* gm = nullptr;
    ThreeCardPokerGameplayScene* table = nullptr;
    fs::path dir_;
};

}  // namespace tcp_test
