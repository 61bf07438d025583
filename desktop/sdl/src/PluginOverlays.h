#pragma once
// What the plug-in stand-ins look like in the window: a video ad with its countdown, and the
// leaderboard or achievements list the game service was asked to show.
#include <cstddef>
#include <string>

namespace desktop {

class SdlRenderer;

class PluginOverlays {
  public:
    PluginOverlays();
    /// True while a video plays or a list is open.
    bool active();
    /// A click: closes an open list (or a video that waits to be closed); true when taken.
    bool click();
    void draw(SdlRenderer& r);

  private:
    enum class Panel { None, Leaderboard, Achievements };
    void poll();
    Panel panel_ = Panel::None;
    std::string board_;
    std::size_t seenBoards_ = 0;
    int seenAllBoards_ = 0;
    int seenAchievements_ = 0;
};

}  // namespace desktop
