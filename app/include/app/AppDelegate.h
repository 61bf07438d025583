#pragma once
#include <string>
#include <vector>

#include "engine/Director.h"

/// The program's application object: plug-ins, screen layout, resource folders, first scene.
class AppDelegate : public engine::Application {
  public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    engine::GLContextAttributes glContextAttributes() override;

    /// What launch derives from a frame size.
    struct Layout {
        engine::Size frame;            ///< the frame the numbers were computed from
        bool tablet = false;           ///< width / height below 1.5
        float layoutHeight = 0;        ///< 768 on a tablet, 640 on a phone
        float scaleYofGame = 0;        ///< frame height / layout height
        float contentScaleFactor = 0;  ///< layout height / frame height
        std::vector<std::string> searchPaths;
    };
    /// The layout of a frame. A frame without a positive, finite width and height is replaced by
    /// kDefaultFrame (with a log line) rather than divided by.
    static Layout layoutFor(engine::Size frame);

    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    static constexpr const char* kWindowTitle = "House Tables";
    static constexpr engine::Size kDefaultFrame{1024, 768};

  private:
    std::vector<std::string> searchPaths;
};
