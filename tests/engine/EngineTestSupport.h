#pragma once
// Shared set-up for the engine's tests: a fresh director, a quiet log and a temp folder per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"

namespace enginetest {

/// A folder of its own for the test; removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        const auto p = std::filesystem::path(file(name));
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

  private:
    std::string path_;
};

/// The first bytes of a PNG of the given size (all the engine reads).
inline std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Resets every engine seam the tests touch, before and after each test.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().setLanguagePrefix("");
        engine::setLogEcho(false);
        engine::clearLog();
        engine::Files::instance().setResourceRoot(".");
        engine::Files::instance().setSearchPaths({});
        engine::Audio::instance().clearPlayed();
    }

    static bool logHas(const std::string& part) {
        for (const auto& l : engine::logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    /// A running scene to put nodes in.
    engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::instance().runWithScene(s);
        return s;
    }
};

}  // namespace enginetest
