#include <filesystem>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempDir;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clock::setFixed(1700000000);
        Settings::instance().close();
    }
    void TearDown() override {
        Settings::instance().close();
        Files::instance().setWritablePath("");
        Clock::useSystem();
        EngineTest::TearDown();
    }
    std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    TempDir dir;
};

}  // namespace

TEST_F(SettingsTest, BoolIntAndDoubleRoundTripWithTheirTypes) {
    Settings& s = Settings::instance();
    const std::string file = dir.file("UserSettings.json");
    s.open(file);
    EXPECT_FALSE(s.hasKey("coins"));
    s.setBool("sound", true);
    s.setBool("music", false);
    s.setInt("coins", 2147483647);
    s.setInt("debt", -5);
    s.setDouble("whole", 3.0);  // must read back as a double, not an int
    s.setDouble("tenth", 0.1);
    s.setDouble("tiny", 1e-300);
    ASSERT_TRUE(s.flush());
    s.clear();
    s.open(file);
    EXPECT_TRUE(s.getBool("sound"));
    EXPECT_FALSE(s.getBool("music", true));
    EXPECT_EQ(s.getInt("coins"), 2147483647);
    EXPECT_EQ(s.getInt("debt"), -5);
    EXPECT_EQ(s.getDouble("whole", -1), 3.0);
    EXPECT_EQ(s.getDouble("tenth"), 0.1);
    EXPECT_EQ(s.getDouble("tiny"), 1e-300);
    EXPECT_EQ(s.values().size(), 7u);
    EXPECT_EQ(s.quarantinedPath(), "");
    // Only the settings file is left: the temp file was renamed over it.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"UserSettings.json"});
}

TEST_F(SettingsTest, AKeyReadWithTheWrongTypeGivesTheDefault) {
    Settings& s = Settings::instance();
    s.open(dir.file("UserSettings.json"));
    s.setInt("n", 3);
    s.setDouble("d", 2.5);
    s.setBool("b", true);
    EXPECT_TRUE(s.getBool("n", true));
    EXPECT_EQ(s.getDouble("n", 9.5), 9.5);
    EXPECT_EQ(s.getInt("d", 7), 7);
    EXPECT_EQ(s.getInt("b", 4), 4);
    EXPECT_EQ(s.getInt("missing", 11), 11);
    EXPECT_TRUE(s.hasKey("n"));
    s.remove("n");
    EXPECT_FALSE(s.hasKey("n"));
}

TEST_F(SettingsTest, AFileThatCannotBeParsedIsKeptAsideAndTheStoreStartsNew) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"corrupt", "\x01\x02garbage{"},
        {"truncated", "{\n  \"coins\": 500,\n  \"sound\": tr"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"wrongly typed", "{\"coins\": \"five hundred\"}"},
        {"null value", "{\"coins\": null}"},
        {"too large", "{\"coins\": 5000000000}"},
        {"trailing data", "{\"coins\": 5} {\"coins\": 6}"},
    };
    for (const Case& c : cases) {
        TempDir folder;
        const std::string file = folder.file("UserSettings.json");
        folder.write("UserSettings.json", c.bytes);
        Settings& s = Settings::instance();
        clearLog();
        s.open(file);
        EXPECT_TRUE(s.values().empty()) << c.name;
        const std::string aside = s.quarantinedPath();
        EXPECT_EQ(aside, file + ".corrupt-1700000000") << c.name;
        EXPECT_EQ(enginetest::readFile(aside), c.bytes) << c.name;
        EXPECT_FALSE(fs::exists(file)) << c.name;
        EXPECT_TRUE(logHas(".corrupt-")) << c.name;
        // The app carries on as a new install and saves a fresh file; the kept copy stays.
        s.setInt("coins", 1000);
        ASSERT_TRUE(s.flush()) << c.name;
        EXPECT_EQ(enginetest::readFile(aside), c.bytes) << c.name;
    }
}

TEST_F(SettingsTest, AFileKeptAsideIsNeverOverwrittenByALaterOne) {
    const std::string file = dir.file("UserSettings.json");
    Settings& s = Settings::instance();
    dir.write("UserSettings.json", "first bad");
    s.open(file);
    const std::string firstAside = s.quarantinedPath();
    dir.write("UserSettings.json", "second bad");
    s.open(file);  // same fixed clock, so the same timestamp
    const std::string secondAside = s.quarantinedPath();
    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(enginetest::readFile(firstAside), "first bad");
    EXPECT_EQ(enginetest::readFile(secondAside), "second bad");
}

TEST_F(SettingsTest, WithoutOpenTheStoreUsesTheDataFolder) {
    Files::instance().setWritablePath(dir.file("data"));
    Settings& s = Settings::instance();
    s.setInt("coins", 42);
    EXPECT_EQ(s.filePath(), dir.file("data") + "/UserSettings.json");
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::exists(dir.file("data/UserSettings.json")));
    EXPECT_NE(s.toJson().find("\"coins\":42"), std::string::npos);
}

TEST_F(SettingsTest, AFlushThatCannotWriteSaysSo) {
    dir.write("blocker", "a file where a folder should be");
    Settings& s = Settings::instance();
    s.open(dir.file("blocker/UserSettings.json"));
    s.setBool("x", true);
    clearLog();
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logHas("Settings"));
}

TEST_F(SettingsTest, TheDataFolderComesFromTheOverrideThenTheEnvironment) {
    Files& f = Files::instance();
    const char* oldHt = std::getenv("HT_DATA_DIR");
    const std::string keepHt = oldHt ? oldHt : "";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    ::unsetenv("HT_DATA_DIR");
    EXPECT_EQ(f.getWritablePath(), dir.file("xdg") + "/housetables");
    EXPECT_TRUE(fs::is_directory(dir.file("xdg/housetables")));
    ::setenv("HT_DATA_DIR", dir.file("env").c_str(), 1);
    EXPECT_EQ(f.getWritablePath(), dir.file("env"));
    f.setWritablePath(dir.file("flag"));
    EXPECT_EQ(f.getWritablePath(), dir.file("flag"));
    if (oldHt) ::setenv("HT_DATA_DIR", keepHt.c_str(), 1); else ::unsetenv("HT_DATA_DIR");
    if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}
