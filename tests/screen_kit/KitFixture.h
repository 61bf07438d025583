#pragma once
// A table-like test bed: a fresh GameManager over a settings file in its own temp folder, a chip
// atlas with 40 x 40 frames, and a running scene whose layer stands in for a table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace kit_test {

inline constexpr engine::Size kVisible{1024.f, 768.f};
inline constexpr float kChipSide = 40.f;

class KitFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            std::filesystem::temp_directory_path() / ("table_kit_" + std::string(info->test_suite_name()) +
                                                      "_" + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Director::instance().reset();
        plugins::resetAll();
        engine::Audio::instance().clearPlayed();
        engine::Audio::instance().setRecording(true);  // the panels' tests hear their taps
        engine::Random::seed(7);
        engine::srand48Seed(7);
        engine::Files::instance().setResourceRoot(dir_.string());
        engine::Files::instance().setSearchPaths({});
        writeAtlas();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("chipsAtlasBJ.plist"));
        engine::Settings::instance().open(settingsPath());
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        gm = GameManager::sharedGameManager();

        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick(0);
    }

    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        GameManager::resetForTests();
        LanguageManager::resetForTests();
        engine::Settings::instance().sync();  // the durable copy goes before its folder
        std::filesystem::remove_all(dir_);
    }

    /// A new process over the same settings file: the store is read again and GameManager rebuilt.
    void restart() {
        GameManager::resetForTests();
        engine::Settings::instance().open(settingsPath());
        gm = GameManager::sharedGameManager();
    }

    std::string settingsPath() const { return (dir_ / "settings.json").string(); }

    /// Runs the director for `seconds` in frames of 1/60 s.
    static void run(double seconds) { engine::Director::instance().runFor(seconds); }

    GameManager* gm = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;

  private:
    void writeAtlas() {
        std::ofstream out(dir_ / "chipsAtlasBJ.plist");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
               "version=\"1.0\"><dict><key>frames</key><dict>\n";
        int x = 0;
        for (const char* name :
             {"Chip_1.png", "Chip_5.png", "Chip_25.png", "Chip_100.png", "Chip_500.png", "Chip_1000.png",
              "Chip_5000.png", "lir_gp-pullout.png", "lir_gp-scrolldown_btn1.png",
              "lir_gp-scrolldown_btn2.png", "hearts_ace.png"}) {
            out << "<key>" << name << "</key><dict><key>frame</key><string>{{" << x << ",0},{40,40}}</string>"
                << "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                << "<key>sourceSize</key><string>{40,40}</string></dict>\n";
            x += 40;
        }
        out << "</dict><key>metadata</key><dict><key>textureFileName</key><string>chipsAtlasBJ.png</string>"
               "</dict></dict></plist>\n";
    }

    std::filesystem::path dir_;
};

}  // namespace kit_test
