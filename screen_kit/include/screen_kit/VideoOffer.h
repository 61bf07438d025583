#pragma once
// The download-bonus offer a screen may put up before a video it shows, and the choice between the
// two ad networks for that video. The screens differ only in numbers, so each hands its own style.
#include "engine/Engine.h"

namespace screen_kit {

/// The AdMob placement every video plays from.
inline constexpr const char* kVideoPlacement = "video";

/// The network a video comes from; none when neither has one to show.
enum class VideoSource { none, chartboost, admob };

struct VideoOfferStyle {
    /// The offer is considered when a roll of 0..10 is at most this.
    int considerAtMost = 10;
    /// Once considered, a roll of 0..10 below this tries Chartboost for the offer first.
    int chartboostOfferBelow = 0;
    /// A video without the offer: a roll of 0..10 below this tries Chartboost first.
    int chartboostVideoBelow = 0;
    /// Chartboost is asked to cache before it is tried for a video without the offer.
    bool cacheChartboostFirst = false;

    // ---- the panel: its menu's place (fractions of the visible size), z-order and tag on the screen
    engine::Vec2 position{0.5f, 0.5f};
    int menuZ = 0;
    int menuTag = 0;
    float panelScale = 1.f;
    /// The language key of the panel's text and its font size, a fraction of the panel's width.
    const char* textKey = "";
    float fontSize = 0.033f;
};

class VideoOffer {
  public:
    explicit VideoOffer(const VideoOfferStyle& style) : style_(style) {}

    /// Decides afresh whether the next video comes with the offer: never out of season, nor before
    /// the player has once watched a video without it; then by the style's odds, on a network that
    /// has a video.
    bool decide(bool inSeason);
    /// Shows the offer's video, or without the offer one by the style's odds (which allows later
    /// offers); none when neither network has a video.
    VideoSource showVideo();
    /// A click through the ad counts while the offer is up.
    void noteClick() {
        if (shown_) clicked_ = true;
    }

    /// The panel on `parent`, built at the first call and reused after, shown or hidden. A tap on it
    /// calls `onTap`.
    engine::MenuItem* loadPanel(engine::Node* parent, engine::Size visible, engine::MenuItem::Callback onTap,
                                bool show);
    /// The hidden panel pops up.
    void popPanel();
    /// The panel hidden and shut (its tap).
    void hidePanel();

    /// The offer is up, was clicked through, plays a Chartboost video; its panel (null until built).
    bool shown() const { return shown_; }
    bool clicked() const { return clicked_; }
    bool viaChartboost() const { return viaChartboost_; }
    engine::MenuItem* panel() const { return panel_; }

    /// Whether either network has a video on screen.
    static bool videoOnScreen();

  private:
    VideoOfferStyle style_;
    bool shown_ = false;
    bool clicked_ = false;
    bool viaChartboost_ = false;
    engine::MenuItem* panel_ = nullptr;
};

}  // namespace screen_kit
