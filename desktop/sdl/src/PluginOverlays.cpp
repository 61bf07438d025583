#include "PluginOverlays.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "desktop/SdlRenderer.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/GameService.h"

namespace desktop {

namespace {

bool videoShowing() { return plugins::AdMob::isShowing() || plugins::Chartboost::isShowing(); }

}  // namespace

// Starting from the present counts keeps requests made before this object existed from opening a
// panel.
PluginOverlays::PluginOverlays()
    : seenBoards_(plugins::GameService::shownLeaderboards().size()),
      seenAllBoards_(plugins::GameService::allLeaderboardsShownCount()),
      seenAchievements_(plugins::GameService::achievementsShownCount()) {}

void PluginOverlays::poll() {
    const auto& boards = plugins::GameService::shownLeaderboards();
    const int allBoards = plugins::GameService::allLeaderboardsShownCount();
    const int achievements = plugins::GameService::achievementsShownCount();
    // The stand-ins may be reset under us (tests): start counting again from there.
    if (boards.size() < seenBoards_) seenBoards_ = boards.size();
    if (allBoards < seenAllBoards_) seenAllBoards_ = allBoards;
    if (achievements < seenAchievements_) seenAchievements_ = achievements;
    // Requests that arrive between two polls leave one panel, since a later check overwrites an
    // earlier one: after a new board and a new achievements request both are marked seen, and
    // Achievements opens.
    if (allBoards > seenAllBoards_) {
        panel_ = Panel::Leaderboard;
        // An empty board_ tells draw() to list every board, so a name left from a single board
        // must go.
        board_.clear();
        seenAllBoards_ = allBoards;
    }
    if (boards.size() > seenBoards_) {
        panel_ = Panel::Leaderboard;
        board_ = boards.back();
        seenBoards_ = boards.size();
    }
    if (achievements > seenAchievements_) {
        panel_ = Panel::Achievements;
        seenAchievements_ = achievements;
    }
}

bool PluginOverlays::active() {
    poll();
    return videoShowing() || panel_ != Panel::None;
}

bool PluginOverlays::click() {
    poll();
    if (videoShowing()) {
        // A video without a length of its own waits for the viewer to close it.
        if (plugins::AdMob::isShowing() && plugins::AdMob::showingSecondsLeft() < 0)
            plugins::AdMob::closeVideo();
        // Taken even when a countdown keeps the video up, so the click cannot close a panel hidden
        // underneath.
        return true;
    }
    if (panel_ != Panel::None) {
        panel_ = Panel::None;
        return true;
    }
    return false;
}

void PluginOverlays::draw(SdlRenderer& r) {
    poll();
    const float w = static_cast<float>(r.targetWidth()), h = static_cast<float>(r.targetHeight());
    // Text follows the target's height down to a floor: 720 pixels give 57 and 25, while 200 give
    // 16 and, by the floor, 10.
    const int big = std::max(12, static_cast<int>(h * 0.08f));
    const int small = std::max(10, static_cast<int>(h * 0.035f));
    const SDL_Color white{255, 255, 255, 255}, grey{190, 190, 190, 255}, gold{238, 201, 0, 255};

    if (videoShowing()) {
        r.fillRect({0, 0, w, h}, {16, 16, 24, 255});
        r.fillRect({w * 0.1f, h * 0.15f, w * 0.8f, h * 0.7f}, {40, 40, 60, 255});
        r.drawText("Video ad", big, white, w / 2, h * 0.3f);
        std::string line;
        if (plugins::AdMob::isShowing()) {
            const double left = plugins::AdMob::showingSecondsLeft();
            // Rounded up, so 0.2 seconds left still reads as 1.
            line = left < 0 ? std::string("Click to close")
                            : "Closes in " +
                                  std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0)))) + " s";
            r.drawText(plugins::AdMob::showingName(), small, grey, w / 2, h * 0.45f);
        } else {
            line = "Closes by itself";
        }
        r.drawText(line, small, gold, w / 2, h * 0.6f);
        return;
    }
    if (panel_ == Panel::None) return;

    std::vector<std::string> lines;
    std::string title;
    if (panel_ == Panel::Leaderboard) {
        title = board_.empty() ? std::string("Leaderboards") : "Leaderboard " + board_;
        // The last score submitted to each board, in the order the boards were first used.
        for (const auto& s : plugins::GameService::lastScores())
            if (board_.empty() || s.leaderboard == board_)
                lines.push_back(s.leaderboard + ": " + std::to_string(s.score));
        if (lines.empty()) lines.push_back("No score submitted yet");
    } else {
        title = "Achievements";
        lines = plugins::GameService::achievementsUnlocked();
        if (lines.empty()) lines.push_back("No achievement unlocked yet");
    }

    r.fillRect({0, 0, w, h}, {0, 0, 0, 170});
    r.fillRect({w * 0.15f, h * 0.1f, w * 0.7f, h * 0.8f}, {30, 60, 40, 245});
    r.drawText(title, small * 3 / 2, gold, w / 2, h * 0.13f);
    const float lineStep = static_cast<float>(small) * 1.3f;
    // At 720 pixels a row takes 32.5, so 13 fit in the 432 set aside; of 20 lines, 12 show and the
    // last row becomes "...". At least one row is kept however small the target.
    const std::size_t fit = static_cast<std::size_t>(std::max(1.f, (h * 0.6f) / lineStep));
    for (std::size_t i = 0; i < lines.size() && i < fit; ++i)
        r.drawText(i + 1 == fit && lines.size() > fit ? "..." : lines[i], small, white, w * 0.2f,
                   h * 0.24f + lineStep * static_cast<float>(i), engine::HAlign::Left);
    r.drawText("Click to close", small, grey, w / 2, h * 0.84f);
}

}  // namespace desktop
