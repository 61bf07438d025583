/*
 * Gives each test a private folder and puts the engine's singletons, the plug-ins and both
 * managers into a known state before and after it. SetUp builds the folder first, then points
 * files and settings into it; TearDown undoes this and deletes it. Tests share state only through
 * those singletons, so a new one needs a reset in both places.
 */
#pragma once
// A fresh process for each test: own data folder, fixed clock, seeded randomness, English device,
// empty director and plug-ins, no GameManager or string table yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace shelltest {

namespace fs = std::filesystem;

// Friday 15 March 2024, 12:00 UTC: day of the month 15.
inline constexpr int64_t kMarch15Noon = 1710504000;
// Must change together with kMarch15Noon: 1710504000 / 86400 is 19797.5 days, so the half day is
// noon UTC.
inline constexpr int kToday = 15;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs of the same test apart; the removal below clears what
        // an earlier process with that id left.
        dir_ = fs::temp_directory_path() /
               ("shell_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "res");
        engine::Director::instance().reset();
        plugins::resetAll();
        engine::Files::instance().setResourceRoot((dir_ / "res").string());
        engine::Files::instance().setSearchPaths({});
        engine::Files::instance().setWritablePath(dir_.string());
        engine::Settings::instance().clear();
        engine::Settings::instance().open(settingsFile());
        engine::Clock::setFixed(kMarch15Noon);
        engine::Random::seed(7);
        engine::Device::setLanguage(engine::LanguageType::English);
        engine::Audio::instance().clearPlayed();
        engine::clearLog();
        GameManager::resetForTests();
        // Comes after the language is set, since the manager picks its table at first use.
        LanguageManager::resetForTests();
    }

    void TearDown() override {
        engine::Director::instance().reset();
        // Drained after the director's reset, so that what the scenes released goes too.
        engine::AutoreleasePool::instance().drain();
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        plugins::resetAll();
        engine::Settings::instance().clear();
        engine::Clock::useSystem();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string settingsFile() const { return (dir_ / "settings.json").string(); }
    fs::path resourceRoot() const { return dir_ / "res"; }

    /// The app ends and starts again: a fresh GameManager over what the store wrote to disk.
    GameManager* relaunch() {
        GameManager::resetForTests();
        engine::Settings::instance().open(settingsFile());
        return GameManager::sharedGameManager();
    }

    // Matches whole lines only, not parts of them.
    static bool logged(const std::string& line) {
        for (const auto& l : engine::logLines())
            if (l == line) return true;
        return false;
    }
    static int countLogged(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::logLines()) n += l == line;
        return n;
    }

    fs::path dir_;
};

}  // namespace shelltest
