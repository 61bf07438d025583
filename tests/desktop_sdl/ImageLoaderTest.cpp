// Images decoded ahead of the frame: the same pixels as SDL_image's decode, whatever the kind of PNG and
// however the decoding threads are timed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "../../desktop/sdl/src/ImageLoader.h"
#include "../../desktop/sdl/src/LargePages.h"

namespace {

namespace fs = std::filesystem;

/// A PNG of w x h with noise in every channel (alpha too, when it has one), in the surface format given.
void writeNoise(const fs::path& p, int w, int h, Uint32 format, unsigned seed) {
    std::mt19937 random(seed);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    ASSERT_NE(s, nullptr);
    if (s->format->palette) {
        SDL_Color colours[256];
        for (SDL_Color& c : colours)
            c = {static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                 255};
        SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
    }
    auto* bytes = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < s->pitch; ++x) bytes[y * s->pitch + x] = static_cast<Uint8>(random());
    ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0);
    SDL_FreeSurface(s);
}

/// SDL_image's decode converted to the frame's format: what the frames drew before decoding moved ahead.
SDL_Surface* referenceDecode(const fs::path& p) {
    SDL_Surface* loaded = IMG_Load(p.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
}

/// Pixels that differ between two ARGB8888 surfaces of the same size.
long differing(const SDL_Surface* a, const SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto* ra =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            n += ra[x] != rb[x];
        }
    return n;
}

class ImageLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("desktop_sdl_loader_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(ImageLoaderTest, DecodesEveryKindOfPngToThePixelsSdlImageGives) {
    struct Case {
        const char* name;
        int w, h;
        Uint32 format;
        bool sheet;
    };
    // Sizes off the tile grid; the last is large enough to be packed as it is read.
    for (const Case& c : {Case{"rgba", 203, 131, SDL_PIXELFORMAT_RGBA32, false},
                          Case{"rgb", 130, 67, SDL_PIXELFORMAT_RGB24, false},
                          Case{"palette", 75, 90, SDL_PIXELFORMAT_INDEX8, false},
                          Case{"small sheet", 150, 140, SDL_PIXELFORMAT_RGBA32, true},
                          Case{"large sheet", 1530, 1470, SDL_PIXELFORMAT_RGBA32, true},
                          Case{"large rgb sheet", 1500, 1500, SDL_PIXELFORMAT_RGB24, true}}) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir_ / (std::string(c.name) + ".png");
        writeNoise(p, c.w, c.h, c.format, static_cast<unsigned>(c.w));
        SDL_Surface* expected = referenceDecode(p);
        ASSERT_NE(expected, nullptr);
        desktop::DecodedImage d = desktop::decodeImage(p.string(), c.sheet);
        EXPECT_TRUE(d.error.empty()) << d.error;
        const bool large = static_cast<std::size_t>(c.w) * c.h * 4 > desktop::kPackedSheetBytes;
        SDL_Surface* got = nullptr;
        if (c.sheet && large) {
            ASSERT_NE(d.packed, nullptr);
            EXPECT_EQ(d.pixels, nullptr);
            got = d.packed->cut({0, 0, c.w, c.h});
            // Packed, the noise is held raw: never more than the decoded image and its tile bookkeeping.
            EXPECT_LT(d.packed->bytes(), static_cast<std::size_t>(c.w) * c.h * 4 * 11 / 10);
        } else {
            EXPECT_EQ(d.packed, nullptr);
            got = d.pixels;
            d.pixels = nullptr;
        }
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->w, c.w);
        ASSERT_EQ(got->h, c.h);
        EXPECT_EQ(differing(got, expected), 0);
        SDL_FreeSurface(got);
        SDL_FreeSurface(expected);
    }
}

TEST_F(ImageLoaderTest, TheBuildsArtDecodesToThePixelsSdlImageGives) {
    int images = 0;
    for (const char* folder : {"iPhone", "Tablet"}) {
        const fs::path dir = fs::path(HT_BINARY_DIR) / "resources" / folder;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            if (e.path().extension() != ".png") continue;
            SCOPED_TRACE(e.path().string());
            SDL_Surface* expected = referenceDecode(e.path());
            ASSERT_NE(expected, nullptr);
            desktop::DecodedImage d = desktop::decodeImage(e.path().string(), false);
            ASSERT_NE(d.pixels, nullptr) << d.error;
            EXPECT_EQ(differing(d.pixels, expected), 0);
            SDL_FreeSurface(d.pixels);
            SDL_FreeSurface(expected);
            ++images;
        }
    }
    if (images == 0) GTEST_SKIP() << "no art built";
}

TEST_F(ImageLoaderTest, AMissingOrBrokenFileIsAnErrorNotAnImage) {
    std::ofstream(dir_ / "broken.png") << "\x89PNG\r\n\x1a\nnot really";
    for (const char* name : {"missing.png", "broken.png"})
        for (bool sheet : {false, true}) {
            SCOPED_TRACE(std::string(name) + (sheet ? " as a sheet" : ""));
            desktop::DecodedImage d = desktop::decodeImage((dir_ / name).string(), sheet);
            EXPECT_EQ(d.pixels, nullptr);
            EXPECT_EQ(d.packed, nullptr);
            EXPECT_FALSE(d.error.empty());
        }
}

TEST_F(ImageLoaderTest, TakingGivesTheSamePixelsWhetherTheWorkIsDoneQueuedOrNotAskedFor) {
    const fs::path p = dir_ / "noise.png";
    writeNoise(p, 300, 200, SDL_PIXELFORMAT_RGBA32, 7);
    SDL_Surface* expected = referenceDecode(p);
    ASSERT_NE(expected, nullptr);
    struct Case {
        const char* name;
        int threads;
        bool prepare, finish;
    };
    for (const Case& c : {Case{"ready", 2, true, true}, Case{"under way or queued", 1, true, false},
                          Case{"not asked for", 2, false, false}, Case{"no threads", 0, true, false}}) {
        SCOPED_TRACE(c.name);
        desktop::ImageLoader loader(c.threads);
        if (c.prepare) loader.prepare(p.string(), false);
        if (c.finish) {
            loader.finish();
            EXPECT_EQ(loader.readyCount(), 1u);
            EXPECT_GT(loader.readyBytes(), 0u);
        }
        desktop::DecodedImage d = loader.take(p.string(), false);
        ASSERT_NE(d.pixels, nullptr);
        EXPECT_EQ(differing(d.pixels, expected), 0);
        SDL_FreeSurface(d.pixels);
        EXPECT_EQ(loader.readyCount(), 0u);
    }
    SDL_FreeSurface(expected);
}

TEST_F(ImageLoaderTest, WhatNoSceneWantsAnyMoreIsDropped) {
    const fs::path a = dir_ / "a.png", b = dir_ / "b.png";
    writeNoise(a, 40, 30, SDL_PIXELFORMAT_RGBA32, 1);
    writeNoise(b, 40, 30, SDL_PIXELFORMAT_RGBA32, 2);
    desktop::ImageLoader loader(2);
    loader.prepare(a.string(), false);
    loader.prepare(b.string(), false);
    loader.finish();
    ASSERT_EQ(loader.readyCount(), 2u);
    const std::size_t both = loader.readyBytes();
    loader.want({{b.string(), false}});
    EXPECT_EQ(loader.readyCount(), 1u);
    // The dropped pixels are freed by a worker: once it is done, only b's are held.
    loader.finish();
    EXPECT_EQ(loader.readyBytes(), both / 2);
    // The next scene's list drops b and queues a again.
    loader.want({{a.string(), false}});
    loader.finish();
    EXPECT_TRUE(loader.isReady(a.string(), false));
    EXPECT_FALSE(loader.isReady(b.string(), false));
    EXPECT_EQ(loader.readyBytes(), both / 2);
    desktop::DecodedImage d = loader.take(a.string(), false);
    EXPECT_NE(d.pixels, nullptr);
    SDL_FreeSurface(d.pixels);
    EXPECT_EQ(loader.readyCount(), 0u);
}

}  // namespace

namespace {

// SDL's allocations once large blocks are mapped apart: every size keeps its bytes through realloc, both
// ways across the large-block size, and calloc's blocks are zero.
TEST(LargePages, BlocksOfEverySizeKeepTheirBytesThroughReallocAndCallocZeroes) {
    desktop::mapLargeBuffersInLargePages();
    struct Case {
        const char* name;
        std::size_t from, to;
    };
    for (const Case& c : {Case{"small to small", 100, 4000}, Case{"small to large", 1000, 5u << 20},
                          Case{"large to larger", 3u << 20, 9u << 20}, Case{"large to small", 4u << 20, 512},
                          Case{"frame sized", 1280 * 800 * 4, 1280 * 800 * 4 + 64}}) {
        SCOPED_TRACE(c.name);
        auto* p = static_cast<unsigned char*>(SDL_malloc(c.from));
        ASSERT_NE(p, nullptr);
        for (std::size_t i = 0; i < c.from; i += 997) p[i] = static_cast<unsigned char>(i * 7);
        p[c.from - 1] = 0xAB;
        auto* q = static_cast<unsigned char*>(SDL_realloc(p, c.to));
        ASSERT_NE(q, nullptr);
        const std::size_t kept = std::min(c.from, c.to);
        for (std::size_t i = 0; i < kept; i += 997) ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << i;
        if (c.to >= c.from) {
            EXPECT_EQ(q[c.from - 1], 0xAB);
        }
        q[c.to - 1] = 1;
        SDL_free(q);
        // A block for threads to fill is freed like the others, and calloc's next comes zeroed.
        auto* f = static_cast<unsigned char*>(desktop::mallocFilledByThreads(c.to));
        ASSERT_NE(f, nullptr);
        std::memset(f, 0x5A, c.to);
        SDL_free(f);
        auto* z = static_cast<unsigned char*>(SDL_calloc(c.to, 1));
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z[0] | z[c.to / 2] | z[c.to - 1], 0);
        SDL_free(z);
    }
    // A surface the size of a frame is made, drawn on and freed through them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF112233);
    EXPECT_EQ(static_cast<const Uint32*>(s->pixels)[1280 * 800 - 1], 0xFF112233u);
    SDL_FreeSurface(s);
}

}  // namespace
