/*
 * Checks how the shared Files object turns names into paths and bytes, and how Audio resolves
 * sound names through it. Each test writes its files into a TempDir, points the resource root
 * there and only then asks for names, because a lookup depends on the root and search paths in
 * force at that moment. Those settings outlive a test, so the fixture puts them back; the audio
 * backend and the recording switch are outside that reset, and the audio test returns them itself.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempDir;

TEST_F(EngineTest, ANameIsTriedInEachSearchPathInOrderThenAtTheRoot) {
    TempDir dir;
    dir.write("hd/x.png", "hd");
    dir.write("sd/x.png", "sd");
    dir.write("sd/y.png", "sd-y");
    dir.write("x.png", "root");
    dir.write("z.txt", "root-z");
    Files& f = Files::instance();
    f.setResourceRoot(dir.path());
    f.setSearchPaths({"hd", "sd"});
    EXPECT_EQ(f.fullPathForFilename("x.png"), dir.file("hd/x.png"));
    EXPECT_EQ(f.fullPathForFilename("y.png"), dir.file("sd/y.png"));
    EXPECT_EQ(f.fullPathForFilename("z.txt"), dir.file("z.txt"));
    EXPECT_EQ(f.fullPathForFilename("w.txt"), "");
    // A new list replaces the old one completely.
    f.setSearchPaths({"sd"});
    EXPECT_EQ(f.fullPathForFilename("x.png"), dir.file("sd/x.png"));
    f.setSearchPaths({});
    EXPECT_EQ(f.fullPathForFilename("x.png"), dir.file("x.png"));
    EXPECT_EQ(f.getStringFromFile("x.png"), "root");
    EXPECT_EQ(f.getStringFromFile("w.txt"), "");
    EXPECT_TRUE(f.isFileExist("sd/y.png"));
    // Absolute names are used as they are.
    EXPECT_EQ(f.fullPathForFilename(dir.file("sd/y.png")), dir.file("sd/y.png"));
}

TEST_F(EngineTest, AFileIsReadWholeByteForByte) {
    TempDir dir;
    std::string binary;
    // 7 shares no factor with 256, so 256 steps in a row yield each byte value once; a read that
    // stopped at a NUL or converted line ends would change the result.
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>(i * 7 % 256);  // NULs and high bytes
    const std::pair<const char*, std::string> files[] = {
        {"empty.txt", ""}, {"one.txt", "x"}, {"big.bin", binary}};
    Files& f = Files::instance();
    f.setResourceRoot(dir.path());
    for (const auto& [name, bytes] : files) {
        dir.write(name, bytes);
        EXPECT_EQ(f.getStringFromFile(name), bytes) << name;
    }
}

TEST_F(EngineTest, NamesThatClimbOutOfTheResourcesAreRefused) {
    TempDir dir;
    dir.write("res/a/inside.txt", "in");
    dir.write("secret.txt", "out");
    Files& f = Files::instance();
    f.setResourceRoot(dir.file("res"));
    f.setSearchPaths({"a"});
    // The second name goes down one folder and up two, so its net effect is to leave the root
    // although it starts inside.
    for (const char* bad : {"../secret.txt", "a/../../secret.txt", "./../secret.txt"}) {
        clearLog();
        EXPECT_EQ(f.fullPathForFilename(bad), "") << bad;
        EXPECT_EQ(f.getStringFromFile(bad), "") << bad;
        EXPECT_TRUE(logHas("outside")) << bad;
    }
    // Only the net result counts: this name has a ".." but stays inside, and the path comes back
    // with the detour removed.
    EXPECT_EQ(f.fullPathForFilename("a/../a/inside.txt"), dir.file("res/a/inside.txt"));
    // A relative search path that climbs out is passed over; an absolute one is used as it is.
    for (const char* climbing : {"..", "a/../..", "./.."}) {
        // The good path comes second, so finding inside.txt proves that only the climbing entry is
        // skipped, not the whole list.
        f.setSearchPaths({climbing, "a"});
        EXPECT_EQ(f.fullPathForFilename("secret.txt"), "") << climbing;
        EXPECT_EQ(f.fullPathForFilename("inside.txt"), dir.file("res/a/inside.txt")) << climbing;
    }
    f.setSearchPaths({dir.path()});
    EXPECT_EQ(f.fullPathForFilename("secret.txt"), dir.file("secret.txt"));
}

TEST_F(EngineTest, AudioRecordsEveryRequestAndLogsEachMissingFileOnce) {
    TempDir dir;
    dir.write("sound/deal.mp3", "x");
    Files::instance().setResourceRoot(dir.path());
    // Records the path it receives, to show that a backend gets the full path while played() keeps
    // the name as requested.
    struct Backend : Audio::Backend {
        std::vector<std::string> plays;
        void preload(const std::string&) override {}
        void play(const std::string& path, bool, float, float, float) override { plays.push_back(path); }
        void stopAll() override {}
    } backend;
    Audio& a = Audio::instance();
    a.setBackend(&backend);
    a.setRecording(true);
    clearLog();
    EXPECT_NE(a.playEffect("sound/deal.mp3", false, 1.f, 0.f, 0.5f), 0u);
    EXPECT_EQ(a.playEffect("sound/none.mp3"), 0u);
    EXPECT_EQ(a.playEffect("sound/none.mp3"), 0u);
    // The backend is a local object, so it is detached before the next ASSERT can leave the test
    // early.
    a.setBackend(nullptr);
    ASSERT_EQ(a.played().size(), 3u);
    EXPECT_EQ(a.played()[0].file, "sound/deal.mp3");
    EXPECT_FLOAT_EQ(a.played()[0].gain, 0.5f);
    EXPECT_EQ(backend.plays, std::vector<std::string>{dir.file("sound/deal.mp3")});
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("none.mp3") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // Unless a test asks for them, no record is kept: a long session does not grow.
    a.setRecording(false);
    EXPECT_TRUE(a.played().empty());
    a.preloadEffect("sound/deal.mp3");
    EXPECT_NE(a.playEffect("sound/deal.mp3"), 0u);
    EXPECT_TRUE(a.played().empty());
    EXPECT_TRUE(a.preloaded().empty());
}
