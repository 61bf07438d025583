// The sounds the build makes, heard through the mixer the window plays them with: every listed sound
// is there and decodes, is short (a win's fanfare longer), and none is much louder than another.
// SDL's dummy audio driver stands in for a sound card.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/SdlAudio.h"
#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// A list that cannot be opened or parsed gives an empty result, not a failure. The levelling test
// asserts that the result is not empty, whereas the format test would loop over nothing and pass.
// The entries have to be JSON strings, since GetString asserts on any other type.
std::vector<std::string> listedSounds() {
    std::ifstream in(HT_ASSET_LIST);
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document d;
    d.Parse(ss.str().c_str());
    std::vector<std::string> out;
    if (d.IsObject() && d.HasMember("sounds") && d["sounds"].IsArray())
        for (const auto& s : d["sounds"].GetArray()) out.emplace_back(s.GetString());
    return out;
}

// Case-sensitive, and the name must be longer than the extension: ".mp3" on its own is four
// characters and does not count.
bool isMp3(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".mp3"; }

struct Heard {
    double seconds = 0;
    double peak = 0;      // of full scale
    double loudness = 0;  // RMS of the loudest 50 ms, of full scale
};

class SoundFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        // SDL reads the variable when its audio subsystem starts, so it has to be set before
        // open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = desktop::SdlAudio::open();
        ASSERT_NE(audio_, nullptr) << "the dummy audio driver should open";
        // Mix_QuerySpec returns 0 when no device is open. The rate and channel count it fills in
        // are what hear() uses to turn bytes into seconds.
        ASSERT_NE(Mix_QuerySpec(&rate_, &format_, &channels_), 0);
    }
    void TearDown() override {
        // The engine was given a raw pointer to the object audio_ owns, so it is detached before
        // that object is destroyed.
        engine::Audio::instance().setBackend(nullptr);
        audio_.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    /// Decodes a file as the window does (to the opened device's format) and measures it.
    bool hear(const fs::path& file, Heard& h) {
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) return false;
        // The cast below reads the buffer as signed 16-bit samples, so the figures mean something
        // only if the device opened in that format.
        EXPECT_EQ(format_, AUDIO_S16SYS);
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        // alen counts bytes, and one frame holds a sample for each channel: 176400 bytes of 16-bit
        // stereo are 44100 frames, one second at 44100 Hz.
        const size_t frames = c->alen / sizeof(int16_t) / static_cast<size_t>(channels_);
        h.seconds = static_cast<double>(frames) / rate_;
        const size_t window = static_cast<size_t>(0.05 * rate_);
        double sum = 0;
        for (size_t f = 0; f < frames; ++f) {
            // Only the first channel is measured. Dividing by 32768 maps the lowest sample,
            // -32768, to exactly -1.
            const double v = s[f * channels_] / 32768.0;
            h.peak = std::max(h.peak, std::fabs(v));
            sum += v * v;
            // Once the window is full, the square of the sample that leaves it is subtracted, so
            // the sum covers the last 50 ms without being added up again for each frame. At 44100
            // Hz the window is 2205 frames.
            if (f >= window) {
                const double gone = s[(f - window) * channels_] / 32768.0;
                sum -= gone * gone;
            }
            // Adding and subtracting can leave the sum a hair below zero in silence, and max()
            // keeps sqrt from returning NaN. The divisor is the full window even while it is still
            // filling, so a sound shorter than 50 ms measures quieter than it would over its own
            // length.
            h.loudness = std::max(h.loudness, std::sqrt(std::max(0.0, sum) / window));
        }
        Mix_FreeChunk(c);
        return true;
    }

    std::unique_ptr<desktop::SdlAudio> audio_;
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
};

TEST_F(SoundFiles, everySoundTheCodePlaysDecodesShortAndLevelled) {
    const auto sounds = listedSounds();
    ASSERT_FALSE(sounds.empty());
    // The limits start at the wrong ends so that the first sound heard replaces both; an RMS of
    // full scale cannot exceed 1.
    double loudest = 0, quietest = 1;
    std::string loudestName, quietestName;
    for (const auto& name : sounds) {
        SCOPED_TRACE(name);
        const fs::path file = fs::path(HT_RESOURCE_DIR) / name;
        // Only a missing MP3 is excused, and only in a build without the encoder. An MP3 that does
        // exist is still decoded and measured.
        if (!fs::exists(file) && isMp3(name) && !HT_MP3_ENCODER) {
            std::printf("%s skipped: this build has no MP3 encoder (libmp3lame-dev)\n", name.c_str());
            continue;
        }
        ASSERT_TRUE(fs::exists(file)) << "the build makes every sound the code plays";
        Heard h;
        ASSERT_TRUE(hear(file, h)) << Mix_GetError();
        // A win's fanfare may ring on; every other effect is over within a second.
        const bool fanfare =
            name.find("Win") != std::string::npos || name.find("winner") != std::string::npos;
        EXPECT_GT(h.seconds, 0.05);
        EXPECT_LT(h.seconds, fanfare ? 3.0 : 1.0);
        EXPECT_LT(h.peak, 0.99) << "not clipped";
        EXPECT_GT(h.peak, 0.1) << "audible";
        if (h.loudness > loudest) loudest = h.loudness, loudestName = name;
        if (h.loudness < quietest) quietest = h.loudness, quietestName = name;
    }
    // Within 6 dB of each other.
    if (loudest > 0) {
        // A ratio of 2 between RMS values is 20·log10(2), about 6.02 dB: 0.20 against 0.12 passes,
        // 0.20 against 0.09 fails. The check above also keeps a run in which all sounds were
        // skipped from comparing the starting values.
        EXPECT_LT(loudest / quietest, 2.0) << loudestName << " against " << quietestName;
    }
}

TEST_F(SoundFiles, aFileNamedForItsFormatIsThatFormat) {
    // Both containers begin with a four-byte chunk name and a four-byte size, which puts the form
    // type at byte 8.
    const struct {
        const char* extension;
        const char* magic;
        size_t at;
    } formats[] = {{".wav", "WAVE", 8}, {".aiff", "AIFF", 8}};
    for (const auto& name : listedSounds()) {
        const fs::path file = fs::path(HT_RESOURCE_DIR) / name;
        // A missing file is left to the levelling test, which knows when its absence is allowed.
        if (!fs::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        // Filled with zero bytes beforehand, so a file shorter than 12 bytes fails the comparison
        // while substr(8, 4) stays in range.
        std::string head(12, '\0');
        in.read(head.data(), 12);
        if (isMp3(name)) {
            // An MPEG audio frame's sync word, or an ID3 tag before it.
            const auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
            // The sync word is eleven set bits: all of the first byte and the top three of the
            // second. FF FB passes; FF 1B does not.
            EXPECT_TRUE((b0 == 0xff && (b1 & 0xe0) == 0xe0) || head.rfind("ID3", 0) == 0) << name;
            continue;
        }
        bool known = false;
        for (const auto& f : formats) {
            // The length is compared first because the subtraction in the next condition is
            // unsigned and would wrap for a name shorter than the extension.
            if (name.size() < std::strlen(f.extension) ||
                name.compare(name.size() - std::strlen(f.extension), std::string::npos, f.extension) != 0)
                continue;
            known = true;
            EXPECT_EQ(head.substr(f.at, 4), f.magic) << name;
        }
        EXPECT_TRUE(known) << name << " has an extension this test does not know";
    }
}

TEST_F(SoundFiles, theEnginesEffectsReachTheMixer) {
    engine::Files::instance().setResourceRoot(HT_RESOURCE_DIR);
    engine::Files::instance().setSearchPaths({"iPhone"});
    // The engine now plays through the device opened in SetUp, so Mix_Playing(-1), which counts
    // the busy channels of the whole mixer, sees its effects.
    engine::Audio::instance().setBackend(audio_.get());
    EXPECT_NE(engine::Audio::instance().playEffect("sound/MenuSound1.wav"), 0u);
    EXPECT_GE(Mix_Playing(-1), 1) << "the tap sound is playing";
    engine::Audio::instance().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A plain TEST, because the SoundFiles fixture asserts that a device opens and here none may.
TEST(SoundWithoutDevice, theGameRunsSilentlyWhenNoAudioOpens) {
    engine::setLogEcho(false);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = desktop::SdlAudio::open();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio, nullptr);
    // With no backend the engine still answers a play without failing.
    engine::Audio::instance().setBackend(nullptr);
    engine::Files::instance().setResourceRoot(HT_RESOURCE_DIR);
    EXPECT_NE(engine::Audio::instance().playEffect("sound/MenuSound1.wav"), 0u);
}

}  // namespace
