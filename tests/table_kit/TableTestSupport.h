#pragma once
// What the table tests share over test_support: a sandbox in memory-backed storage holding stand-ins
// of every listed asset, a phone-sized screen, a fixed clock and both random sources seeded, and
// the ways a test plays a table (taps, presses, frames of game time, cards from text).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RulesTestSupport.h"
#include "engine/Engine.h"
#include "shell/CardText.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"
#include "support/Assets.h"
#include "support/Sandbox.h"
#include "support/ShellTest.h"

namespace tabletest {

namespace fs = std::filesystem;

inline constexpr double kFrame = 1.0 / 60.0;

/// How a table's tests set the process up.
struct TableSetUp {
    const char* folderPrefix = "table_";
    engine::Size screen{1024.f, 768.f};
    int64_t clock = testsupport::kMarch15Noon;
    uint64_t randomSeed = 7;  ///< the engine's random source
    long lrand48Seed = 7;
};

using testsupport::layerOf;

/// The layer of type T of the running scene, or nullptr.
template <class T>
T* runningLayer() {
    return layerOf<T>(engine::Director::instance().getRunningScene());
}

/// The node a tag path reaches when every step is unambiguous: each tag searched below the last
/// match, as the scripted host does, and found on exactly one node there. nullptr otherwise.
inline engine::Node* uniquePath(engine::Node* root, const std::vector<int>& path) {
    std::function<int(const engine::Node*, int)> count = [&](const engine::Node* n, int tag) {
        int c = 0;
        for (const engine::Node* child : n->getChildren()) c += (child->getTag() == tag) + count(child, tag);
        return c;
    };
    for (int tag : path) {
        if (!root || count(root, tag) != 1) return nullptr;
        root = root->findDescendantByTag(tag);
    }
    return root;
}

/// Cards from space-separated text ("Kh Ks 2d"), in order; a word that is not a card fails the test.
inline std::vector<PlayingCard> cardsFromText(std::string_view text) { return rulestest::cards(text); }

/// What the round still open pays when its player leaves it now: what its table's finisher makes
/// of the saved record (0 when no round is open).
inline int64_t openRoundReturns() {
    const shell::OpenRound& open = GameManager::sharedGameManager()->getOpenRound();
    const shell::RoundFinisher finish = shell::roundFinisher(open.table);
    return open.isOpen() && finish ? shell::returnsOf(finish(open.words)).value_or(0) : 0;
}

/// Taps chips for `amount`, largest first: `chip(i)` is the button of chipDenominations[i] and
/// `press` a player's press of it. False when a chip does not answer.
template <class Chip, class Press>
bool tapChipsFor(int64_t amount, const std::array<int, 7>& denominations, Chip chip, Press press) {
    for (int i = 6; i >= 0 && amount > 0;) {
        if (denominations[i] > amount) {
            --i;
            continue;
        }
        if (!press(chip(i))) return false;
        amount -= denominations[i];
    }
    return true;
}

/// A node that counts its instances: put on a table, it shows the table's tree is really gone.
class Sentinel : public engine::Node {
  public:
    static inline int live = 0;
    Sentinel() { ++live; }
    ~Sentinel() override { --live; }
    static Sentinel* create() { return engine::createAutoreleased<Sentinel>(); }
};

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const TableSetUp setUp = tableSetUp();
        sandbox_.emplace(testsupport::currentTestFolderName(setUp.folderPrefix),
                         testsupport::Sandbox::Options{testsupport::memoryBackedTempRoot(), {}});
        testsupport::writeExpectedAssets(resourceRoot());
        engine::Director::instance().setView(std::make_unique<engine::View>("test", setUp.screen));
        engine::Clock::setFixed(setUp.clock);
        engine::Random::seed(setUp.randomSeed);
        engine::srand48Seed(setUp.lrand48Seed);
        engine::clearLog();
    }
    void TearDown() override { sandbox_.reset(); }

    /// The table's choice of folder, screen, clock and seed.
    virtual TableSetUp tableSetUp() const { return {}; }

    std::string settingsFile() const { return sandbox_->settingsFile(); }
    fs::path resourceRoot() const { return sandbox_->resourceRoot(); }
    const fs::path& dir() const { return sandbox_->dir(); }
    /// The app ends and starts again: a fresh GameManager over what the store wrote to disk.
    GameManager* relaunch() { return sandbox_->relaunch(); }

    static engine::Director& director() { return engine::Director::instance(); }

    /// A finger on the centre of a node, as a player would tap it.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        director().tap(node->convertToWorldSpace({0.5f * s.width, 0.5f * s.height}));
    }
    /// A player's press: only an item that is visible and enabled answers.
    static bool press(engine::MenuItem* item) {
        if (!item || !item->isVisibleInTree() || !item->isEnabled()) return false;
        item->activate();
        return true;
    }
    /// Runs frames until `done` holds, at most `seconds` of game time; true when it holds.
    static bool runUntil(const std::function<bool()>& done, double seconds = 30, double step = kFrame) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            director().tick(step);
        }
        return done();
    }
    /// Runs `seconds` of game time in frames of `step`.
    static void run(double seconds, double step = kFrame) {
        for (double t = 0; t + 1e-9 < seconds; t += step) director().tick(step);
    }
    /// A tick of no time (so what was asked in the last frame takes effect), then `seconds` in whole frames.
    static void advance(double seconds) {
        const int ticks = static_cast<int>(std::lround(seconds * 60));
        director().tick(0);
        for (int i = 0; i < ticks; ++i) director().tick(kFrame);
    }
    /// How often a sound file was played.
    static int playedCount(const std::string& file) {
        int n = 0;
        for (const auto& p : engine::Audio::instance().played()) n += p.file == file;
        return n;
    }
    /// Log lines of art, atlases or sounds asked for and not found.
    static std::vector<std::string> missingAssets() {
        std::vector<std::string> out;
        for (const auto& line : engine::logLines())
            if (line.find("not found") != std::string::npos || line.find("missing") != std::string::npos)
                out.push_back(line);
        return out;
    }

    std::optional<testsupport::Sandbox> sandbox_;
};

/// A test of one table screen: the GameManager, the table once it is open, and the balance.
template <class T>
class ScreenTest : public TableTest {
  protected:
    void TearDown() override {
        table = nullptr;
        TableTest::TearDown();
    }

    void setBalance(int n) {
        gm->setNumberOfCoins(n);
        gm->saveUserDefaults();
    }
    int64_t balance() const { return gm->getNumberOfCoins(); }

    /// Builds the table's scene as the running scene and finds the table in it.
    T* openTable() {
        engine::Scene* scene = T::createScene();
        director().runWithScene(scene);
        director().tick(0);
        table = layerOf<T>(scene);
        return table;
    }

    GameManager* gm = nullptr;
    T* table = nullptr;
};

}  // namespace tabletest
