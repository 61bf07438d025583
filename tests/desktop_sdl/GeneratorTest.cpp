// The placeholder-art generator run on a small list: what it writes, and what it leaves alone.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// Atlas frames and images carry a width and a height in tablet pixels, while fonts and sounds are
// bare paths. RealArtIsKeptAndPlaceholdersFollowTheList cuts the deal button out by its exact
// text, comma and spaces included, so respacing this list breaks that test.
const char* kList = R"({
  "atlases": {
    "cards.plist": { "frames": { "hearts_ace.png": [120, 168], "spades_ace.png": [120, 168], "lir_gp-btn_deal1.png": [240, 96] } }
  },
  "images": { "bj_background.png": [1024, 768], "feature_lir.jpg": [300, 150] },
  "fonts": [ "fonts/arial.ttf" ],
  "sounds": [ "sound/deal.mp3" ]
})";

// Opened as binary so that contents compare byte for byte. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets a scratch folder holding the list, the log and the output, runs the generator
// there as a separate process, and reads the result back through the engine's own file and sprite
// caches. Those caches are shared by the whole process, so tests must point them at the right
// folder before looking a frame up.
class GeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests running side by side out of each other's
        // folders; leftovers under a reused id are cleared before anything is written.
        dir_ = fs::temp_directory_path() /
               ("placeholder_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "out");
        writeList(kList);
        engine::Director::instance().reset();
        engine::Files::instance().setResourceRoot((dir_ / "out").string());
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // With an error code the removal reports failure instead of throwing, so a stubborn file
        // does not fail a test that passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // following run() reads it.
    void writeList(const std::string& json) { std::ofstream(dir_ / "list.json", std::ios::trunc) << json; }
    /// Runs the generator over the list with `extra` arguments; what it printed lands in `printed`.
    int run(const std::string& extra = "", std::string* printed = nullptr) {
        const fs::path log = dir_ / "generator.log";
        // The paths are quoted for the shell but `extra` is spliced in as it stands, so callers
        // quote their own arguments. The error output is redirected after the log is opened, which
        // sends both streams to it.
        const std::string cmd = std::string("\"") + PLACEHOLDER_GENERATOR + "\" --list \"" +
                                (dir_ / "list.json").string() + "\" --out \"" + (dir_ / "out").string() +
                                "\" " + extra + " > \"" + log.string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        // Each run truncates the log, so this holds the latest run's output only.
        if (printed) *printed = slurp(log);
        return status;
    }
    fs::path out(const std::string& rel) const { return dir_ / "out" / rel; }

    /// Counts red-dominant and dark pixels inside a frame of the sheet.
    void inkOf(SDL_Surface* sheet, const engine::Rect& r, int& red, int& black) {
        // Zeroed here, so one pair of counters can serve several frames. A failed assertion below
        // leaves only this helper; the calling test carries on with zeros.
        red = black = 0;
        // RGBA32 fixes the byte order as red, green, blue, alpha whatever the file's own format,
        // which the indexing below relies on. The copy is freed here, while `sheet` stays the
        // caller's.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(s, nullptr);
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
            for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // Transparent and half-faded pixels are passed over, since a clear pixel may well
                // be stored as black and would count as ink.
                if (p[3] < 200) continue;
                // The two ranges leave a gap: (200, 30, 30) is red, (40, 40, 40) is black, and
                // (120, 60, 60) is neither. White paper fails both on its green.
                if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++red;
                if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++black;
            }
        SDL_FreeSurface(s);
    }

    /// Share of a frame's pixels that are opaque.
    static double opaqueShare(SDL_Surface* sheet, const engine::Rect& r) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGBA32, 0);
        if (!s) return 0;
        long opaque = 0, all = 0;
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
            for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x, ++all)
                opaque += static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] > 200;
        SDL_FreeSurface(s);
        // An empty frame gives 0 rather than a division by zero, and so fails a minimum-share
        // check.
        return all ? static_cast<double>(opaque) / static_cast<double>(all) : 0;
    }

    /// The pixels of one frame of a sheet, row by row.
    static std::string framePixels(const fs::path& sheetFile, const engine::Rect& r) {
        // Rows are copied without the surface's padding, so two results are equal when the
        // pictures are, wherever the frame sits in its sheet. A 100 by 136 frame gives 54400
        // bytes; an unreadable sheet gives an empty string.
        SDL_Surface* sheet = IMG_Load(sheetFile.c_str());
        if (!sheet) return "";
        SDL_Surface* s = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(sheet);
        std::string out;
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
            out.append(static_cast<const char*>(s->pixels) + y * s->pitch + static_cast<int>(r.minX()) * 4,
                       static_cast<size_t>(r.size.width) * 4);
        SDL_FreeSurface(s);
        return out;
    }

    // Both folders use the same plist and frame names, so the cache is emptied to make the answer
    // come from `folder`. Treat the returned pointer as good only until the next call, which
    // empties the cache again. Null means the plist did not load or has no such frame.
    const engine::SpriteFrame* frame(const char* folder, const char* plist, const char* name) {
        engine::Files::instance().setSearchPaths({folder});
        engine::SpriteFrameCache::instance().removeAll();
        if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plist)) return nullptr;
        return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }

    fs::path dir_;
};

const char* kCardList = R"({
  "atlases": {
    "cards.plist": { "frames": { "hearts_ace.png": [100, 136], "spades_king.png": [100, 136],
                                 "joker.png": [100, 136], "lir_gp-card.png": [100, 136] } }
  }
})";

TEST_F(GeneratorTest, WritesEveryListedAssetForBothFoldersAtTheirSizes) {
    ASSERT_EQ(run(), 0);
    // Sizes in the list are the tablet's; the phone's art is drawn for 640 rows instead of 768.
    for (auto [folder, k] : {std::pair{"Tablet", 1.0f}, std::pair{"iPhone", 640.f / 768.f}}) {
        SCOPED_TRACE(folder);
        auto bg = engine::imagePixelSize(out(std::string(folder) + "/bj_background.png").string());
        ASSERT_TRUE(bg.has_value());
        // The phone's 1024 * 640 / 768 is 853.33, so the one-pixel tolerance accepts rounding
        // either way.
        EXPECT_NEAR(bg->width, 1024 * k, 1);
        EXPECT_NEAR(bg->height, 768 * k, 1);
        auto jpg = engine::imagePixelSize(out(std::string(folder) + "/feature_lir.jpg").string());
        ASSERT_TRUE(jpg.has_value());
        EXPECT_NEAR(jpg->width, 300 * k, 1);

        engine::Files::instance().setSearchPaths({folder});
        engine::SpriteFrameCache::instance().removeAll();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("cards.plist"));
        const engine::SpriteFrame* ace =
            engine::SpriteFrameCache::instance().getSpriteFrameByName("hearts_ace.png");
        const engine::SpriteFrame* deal =
            engine::SpriteFrameCache::instance().getSpriteFrameByName("lir_gp-btn_deal1.png");
        ASSERT_NE(ace, nullptr);
        ASSERT_NE(deal, nullptr);
        EXPECT_NEAR(ace->rect.size.width, 120 * k, 1);
        EXPECT_NEAR(ace->originalSize.height, 168 * k, 1);
        EXPECT_NEAR(deal->rect.size.width, 240 * k, 1);
        // The pixel helpers read a frame's rectangle straight from the sheet, which is right only
        // for frames stored upright.
        EXPECT_FALSE(ace->rotated);
        // Frames do not overlap in the sheet.
        const engine::Rect a = ace->rect, d = deal->rect;
        // Two rectangles are apart when one ends before the other begins on either axis; frames
        // that merely touch pass.
        EXPECT_TRUE(a.maxX() <= d.minX() || d.maxX() <= a.minX() || a.maxY() <= d.minY() ||
                    d.maxY() <= a.minY());
    }
    // Fonts go to the output root, not to each device's folder, and the Japanese one is written
    // although the list does not name it.
    EXPECT_TRUE(fs::exists(out("fonts/arial.ttf")));
    EXPECT_TRUE(fs::exists(out("fonts/japanese.ttf")));
}

TEST_F(GeneratorTest, HeartsAreRedAndSpadesBlack) {
    ASSERT_EQ(run(), 0);
    engine::Files::instance().setSearchPaths({"Tablet"});
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("cards.plist"));
    SDL_Surface* sheet = IMG_Load(out("Tablet/cards.png").string().c_str());
    ASSERT_NE(sheet, nullptr);
    int red = 0, black = 0;
    inkOf(sheet, engine::SpriteFrameCache::instance().getSpriteFrameByName("hearts_ace.png")->rect, red,
          black);
    EXPECT_GT(red, 500);
    // A few dark pixels are allowed beside the red, up to a tenth of it, whereas the spade below
    // may have no red at all.
    EXPECT_LT(black, red / 10);
    inkOf(sheet, engine::SpriteFrameCache::instance().getSpriteFrameByName("spades_ace.png")->rect, red,
          black);
    EXPECT_GT(black, 500);
    EXPECT_EQ(red, 0);
    SDL_FreeSurface(sheet);
}

TEST_F(GeneratorTest, RealArtIsKeptAndPlaceholdersFollowTheList) {
    ASSERT_EQ(run(), 0);
    // Real art replaces one placeholder; another placeholder is deleted; the atlas's sheet is replaced.
    std::ofstream(out("Tablet/bj_background.png"), std::ios::binary | std::ios::trunc) << "real art";
    fs::remove(out("iPhone/bj_background.png"));
    std::ofstream(out("iPhone/cards.png"), std::ios::binary | std::ios::trunc) << "real sheet";
    // Taken before the second run, to show afterwards that the plist was not rewritten.
    const std::string phonePlist = slurp(out("iPhone/cards.plist"));
    std::ofstream(out("Tablet/unlisted.png"), std::ios::binary) << "someone's file";

    // Next build: the deal button is gone from the list.
    std::string list = kList;
    // Were the text not found, replace() would throw, so the test cannot go on quietly with an
    // unchanged list.
    list.replace(list.find(", \"lir_gp-btn_deal1.png\": [240, 96]"),
                 std::string(", \"lir_gp-btn_deal1.png\": [240, 96]").size(), "");
    writeList(list);
    ASSERT_EQ(run(), 0);

    EXPECT_EQ(slurp(out("Tablet/bj_background.png")), "real art");
    EXPECT_TRUE(engine::imagePixelSize(out("iPhone/bj_background.png").string()).has_value());
    // An atlas with real art in it is left whole, plist included.
    EXPECT_EQ(slurp(out("iPhone/cards.png")), "real sheet");
    // The phone's plist still names the deal button, because its rectangles belong with the sheet
    // that was kept.
    EXPECT_EQ(slurp(out("iPhone/cards.plist")), phonePlist);
    // The tablet's atlas is ours and follows the list.
    EXPECT_EQ(slurp(out("Tablet/cards.plist")).find("lir_gp-btn_deal1.png"), std::string::npos);
    EXPECT_EQ(slurp(out("Tablet/unlisted.png")), "someone's file");

    // A name dropped from the list takes its placeholder with it, but never real art.
    writeList(R"({ "images": {} })");
    // The phone's background was made afresh by the second run, so it counts as a placeholder and
    // goes, while the tablet's replaced one stays.
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists(out("iPhone/bj_background.png")));
    EXPECT_FALSE(fs::exists(out("Tablet/cards.plist")));
    EXPECT_TRUE(fs::exists(out("Tablet/bj_background.png")));
    EXPECT_TRUE(fs::exists(out("iPhone/cards.png")));
}

TEST_F(GeneratorTest, CardsComeFromTheDeckAtTheirFramesSizesFillingThem) {
    if (std::string(HT_CARD_DECK).empty())
        GTEST_SKIP() << "no card deck (gnome-cards-data) or no librsvg (librsvg2-dev) in this build";
    writeList(kCardList);
    ASSERT_EQ(run(), 0);
    std::map<std::string, std::string> drawn;
    for (const char* card : {"hearts_ace.png", "spades_king.png", "joker.png", "lir_gp-card.png"}) {
        const engine::SpriteFrame* f = frame("Tablet", "cards.plist", card);
        ASSERT_NE(f, nullptr) << card;
        // Copied out now, because the next run overwrites the sheet. These hand-drawn cards are
        // what the deck's are compared with.
        drawn[card] = framePixels(out("Tablet/cards.png"), f->rect);
    }
    std::string printed;
    // Only the deck argument differs from the first run, so placeholders already in place must be
    // redrawn for it even though the list is unchanged.
    ASSERT_EQ(run(std::string("--deck \"") + HT_CARD_DECK + "\"", &printed), 0);
    EXPECT_EQ(printed.find("warning"), std::string::npos) << printed;
    for (auto [folder, k] : {std::pair{"Tablet", 1.0f}, std::pair{"iPhone", 640.f / 768.f}}) {
        SCOPED_TRACE(folder);
        SDL_Surface* sheet = IMG_Load(out(std::string(folder) + "/cards.png").c_str());
        ASSERT_NE(sheet, nullptr);
        for (const char* card : {"hearts_ace.png", "spades_king.png", "joker.png", "lir_gp-card.png"}) {
            SCOPED_TRACE(card);
            const engine::SpriteFrame* f = frame(folder, "cards.plist", card);
            ASSERT_NE(f, nullptr);
            EXPECT_NEAR(f->rect.size.width, 100 * k, 1);
            EXPECT_NEAR(f->rect.size.height, 136 * k, 1);
            // The whole card fills its frame but for the deck's narrower proportions.
            EXPECT_GT(opaqueShare(sheet, f->rect), 0.8);
            // Only the tablet's drawn cards were kept; a phone frame, about 83 pixels wide instead
            // of 100, would differ by its size alone.
            if (std::string(folder) == "Tablet") {
                EXPECT_NE(framePixels(out("Tablet/cards.png"), f->rect), drawn[card]) << "the deck's picture";
            }
        }
        SDL_FreeSurface(sheet);
    }
}

TEST_F(GeneratorTest, WithoutADeckTheCardsAreDrawnAndTheBuildWarns) {
    writeList(kCardList);
    // The inner quotes reach the shell: without them the empty path would vanish and leave --deck
    // with no value. The second pass runs over the first one's output, so the warning must come
    // even when the cards are already there.
    for (const std::string deck : {"\"\"", "\"/nonexistent/cards.svgz\""}) {
        SCOPED_TRACE(deck);
        std::string printed;
        // A deck that cannot be had is no failure: the exit status stays zero and the warning
        // alone tells of it.
        ASSERT_EQ(run("--deck " + deck, &printed), 0);
        EXPECT_NE(printed.find("warning"), std::string::npos) << printed;
        EXPECT_NE(printed.find("placeholders"), std::string::npos) << printed;
        const engine::SpriteFrame* ace = frame("Tablet", "cards.plist", "hearts_ace.png");
        ASSERT_NE(ace, nullptr);
        SDL_Surface* sheet = IMG_Load(out("Tablet/cards.png").c_str());
        ASSERT_NE(sheet, nullptr);
        int red = 0, black = 0;
        inkOf(sheet, ace->rect, red, black);
        EXPECT_GT(red, 500) << "the drawn ace of hearts";
        SDL_FreeSurface(sheet);
    }
}

TEST_F(GeneratorTest, SoundsAreMadeInTheirFormatsAndRealOnesKept) {
    writeList(R"({ "sounds": [ "sound/MenuSound1.wav", "sound/BigWin3.aiff", "sound/deal.mp3" ] })");
    std::string printed;
    ASSERT_EQ(run("", &printed), 0);
    // Both formats open with a four-byte tag and a four-byte length, then name their type at
    // offset 8. A missing file reads as empty, and substr() then throws, which fails the test.
    EXPECT_EQ(slurp(out("sound/MenuSound1.wav")).substr(8, 4), "WAVE");
    EXPECT_EQ(slurp(out("sound/BigWin3.aiff")).substr(8, 4), "AIFF");
    if (HT_MP3_ENCODER) {
        EXPECT_TRUE(fs::exists(out("sound/deal.mp3")));
    } else {
        EXPECT_NE(printed.find("warning"), std::string::npos) << "the missing encoder is told";
    }

    // A real sound dropped in stays; one that leaves the list goes, unless it is real.
    std::ofstream(out("sound/MenuSound1.wav"), std::ios::binary | std::ios::trunc) << "real sound";
    writeList(R"({ "sounds": [ "sound/MenuSound1.wav" ] })");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(slurp(out("sound/MenuSound1.wav")), "real sound");
    EXPECT_FALSE(fs::exists(out("sound/BigWin3.aiff")));
    // Holds with or without an encoder: the file was either never made or is removed with its
    // name.
    EXPECT_FALSE(fs::exists(out("sound/deal.mp3")));
}

TEST_F(GeneratorTest, AMalformedListFailsTheBuildStep) {
    // The text stops after a key, with no value and no closing brace, so it cannot parse.
    writeList("{ \"images\": ");
    EXPECT_NE(run(), 0);
}

}  // namespace
