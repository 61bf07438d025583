#pragma once
// The GoogleTest fixture over a Sandbox named after the running test, with what its tests use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "plugins/Plugins.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "support/Sandbox.h"

namespace testsupport {

/// "<prefix><suite>_<test>", with the slashes of parameterised names made safe for a folder.
inline std::string currentTestFolderName(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + info->test_suite_name() + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

/// The first child of `scene` of type T, or nullptr.
template <class T>
T* layerOf(engine::Node* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override { sandbox_.emplace(currentTestFolderName("shell_")); }
    void TearDown() override { sandbox_.reset(); }

    std::string settingsFile() const { return sandbox_->settingsFile(); }
    std::filesystem::path resourceRoot() const { return sandbox_->resourceRoot(); }
    const std::filesystem::path& dir() const { return sandbox_->dir(); }
    GameManager* relaunch() { return sandbox_->relaunch(); }

    static bool logged(const std::string& line) { return testsupport::logged(line); }
    static int countLogged(const std::string& line) { return testsupport::countLogged(line); }

    std::optional<Sandbox> sandbox_;
};

}  // namespace testsupport
