// The download-bonus offer and the choice of network for a video; the odds are set to their ends so
// that each case takes one branch whatever the roll.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "screen_kit/VideoOffer.h"

namespace {

using screen_kit::VideoOffer;
using screen_kit::VideoOfferStyle;
using screen_kit::VideoSource;

// The two ends of the odds: any roll the offer makes is below 11 and none is below 0, so the
// outcome does not depend on the random seed.
constexpr int kAlways = 11;
constexpr int kNever = 0;

// The first threshold decides which network the bonus offer names, the second which network a
// video without the offer tries first. The rest only places and labels the panel.
VideoOfferStyle oddsStyle(int chartboostOfferBelow, int chartboostVideoBelow, bool cacheFirst = false) {
    VideoOfferStyle style;
    style.considerAtMost = 10;
    style.chartboostOfferBelow = chartboostOfferBelow;
    style.chartboostVideoBelow = chartboostVideoBelow;
    style.cacheChartboostFirst = cacheFirst;
    style.position = {0.5f, 0.55f};
    style.menuZ = 115;
    style.menuTag = 9011;
    style.panelScale = 0.8f;
    style.textKey = "DOWNLOAD";
    return style;
}

class VideoOfferTest : public kit_test::KitFixture {
  protected:
    /// Loads a video on each network named, and on no other.
    static void load(bool chartboost, bool admob) {
        // Availability has to be set before the request, because the request is what loads a
        // video. A network set to false still receives a request, which counts among its cached
        // requests.
        plugins::Chartboost::setFillAvailable(chartboost);
        plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
        plugins::AdMob::setFillAvailable(admob);
        plugins::AdMob::cache(screen_kit::kVideoPlacement);
    }
    // Reads the answer from the plugins themselves, so a test can compare it with what showVideo
    // claims to have shown.
    static VideoSource onScreen() {
        if (plugins::Chartboost::isShowing()) return VideoSource::chartboost;
        if (plugins::AdMob::isShowing()) return VideoSource::admob;
        return VideoSource::none;
    }
};

TEST_F(VideoOfferTest, noOfferOutOfSeasonNorBeforeAVideoWithoutItWasAskedFor) {
    load(true, true);
    VideoOffer offer(oddsStyle(kAlways, kAlways));
    // The season is on and both networks have a video, but the download flag is not yet set. The
    // plain video shown next sets it, and only then can decide(true) succeed.
    EXPECT_FALSE(offer.decide(true)) << "a new install";
    EXPECT_EQ(offer.showVideo(), VideoSource::chartboost);
    EXPECT_TRUE(gm->getDisplayBonusDownload());
    EXPECT_FALSE(offer.decide(false));
    EXPECT_TRUE(offer.decide(true));
}

// One row: what is loaded and which way the roll goes, then what is expected. The video is not
// checked in rows where no offer is shown.
struct OfferCase {
    bool chartboostLoaded, admobLoaded;
    int chartboostOfferBelow;
    bool shown, viaChartboost;
    VideoSource video;
};

class VideoOfferNetworks : public VideoOfferTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(VideoOfferNetworks, theOfferComesFromTheNetworkItsRollNamesOrElseFromAdMobWhenThatHasAVideo) {
    const OfferCase c = GetParam();
    // Set by hand to get past the refusal a new install meets, so that only the roll and the
    // loaded videos decide.
    gm->setDisplayBonusDownload(true);
    load(c.chartboostLoaded, c.admobLoaded);
    VideoOffer offer(oddsStyle(c.chartboostOfferBelow, kAlways));
    EXPECT_EQ(offer.decide(true), c.shown);
    EXPECT_EQ(offer.shown(), c.shown);
    EXPECT_EQ(offer.viaChartboost(), c.viaChartboost);
    // Without an offer there is no bonus video to check, and showVideo would take its other path,
    // by the second threshold.
    if (!c.shown) return;
    EXPECT_EQ(offer.showVideo(), c.video);
    EXPECT_EQ(onScreen(), c.video);
}

// The fallback runs one way: when Chartboost is named but empty, AdMob takes over, as in the third
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoOfferNetworks,
    ::testing::Values(OfferCase{true, true, kAlways, true, true, VideoSource::chartboost},
                      OfferCase{true, true, kNever, true, false, VideoSource::admob},
                      OfferCase{false, true, kAlways, true, false, VideoSource::admob},
                      // Chartboost's video is not offered on a roll that names AdMob.
                      OfferCase{true, false, kNever, false, false, VideoSource::none},
                      OfferCase{false, false, kAlways, false, false, VideoSource::none}));

TEST_F(VideoOfferTest, aVideoWithoutTheOfferTriesChartboostByItsRollAndFallsBackToAdMob) {
    load(false, true);
    // The roll names Chartboost, which has nothing loaded, so AdMob's video is shown.
    EXPECT_EQ(VideoOffer(oddsStyle(kNever, kAlways)).showVideo(), VideoSource::admob);
    plugins::AdMob::closeVideo();
    // The single request is the one made by load; this style must not add another.
    EXPECT_EQ(plugins::Chartboost::cachedRequests().size(), 1u) << "no cache request of its own";

    // A style that caches Chartboost first finds the video that request loads.
    load(false, true);
    // Turned on only after load's request went unfilled, so Chartboost still has no video at this
    // point. It can show one only because this style makes a new request before it looks.
    plugins::Chartboost::setFillAvailable(true);
    EXPECT_EQ(VideoOffer(oddsStyle(kNever, kAlways, true)).showVideo(), VideoSource::chartboost);
    plugins::Chartboost::closeVideo();

    // Chartboost could fill a request here too, but the roll is against it, so the AdMob video
    // left over from the last load is shown.
    EXPECT_EQ(VideoOffer(oddsStyle(kNever, kNever, true)).showVideo(), VideoSource::admob);
    plugins::AdMob::closeVideo();
    load(false, false);
    EXPECT_EQ(VideoOffer(oddsStyle(kNever, kAlways)).showVideo(), VideoSource::none);
    EXPECT_EQ(onScreen(), VideoSource::none);
}

TEST_F(VideoOfferTest, aClickCountsOnlyWhileTheOfferIsUpAndTheNextDecisionForgetsIt) {
    gm->setDisplayBonusDownload(true);
    load(true, true);
    VideoOffer offer(oddsStyle(kAlways, kAlways));
    // No offer has been decided yet, so this click must not be remembered and counted for a later
    // one.
    offer.noteClick();
    EXPECT_FALSE(offer.clicked());
    ASSERT_TRUE(offer.decide(true));
    offer.noteClick();
    EXPECT_TRUE(offer.clicked());
    // Any new decision clears the click, even one that ends without an offer, so a reward cannot
    // carry over to the next round.
    EXPECT_FALSE(offer.decide(false));
    EXPECT_FALSE(offer.clicked());
}

TEST_F(VideoOfferTest, onePanelServesEveryOfferAndPopsBackToItsScale) {
    VideoOffer offer(oddsStyle(kAlways, kAlways));
    int taps = 0;
    engine::MenuItem* panel = offer.loadPanel(
        layer, kit_test::kVisible, [&](engine::MenuItem*) { ++taps; }, false);
    ASSERT_NE(panel, nullptr);
    engine::Node* menu = layer->getChildByTag(9011);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 115);
    // The style's position is a fraction of the visible size: 0.5 * 1024 = 512 across and 0.55 *
    // 768 = 422.4 up.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(512.f, 0.55f * 768.f));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_EQ(panel->getChildren().size(), 4u)
        << "its two states, the badge (standing in without its picture), the text";

    offer.popPanel();
    EXPECT_TRUE(panel->isVisible());
    // Long enough for the pop to end; the panel must settle on the style's 0.8 and not on 1.
    run(0.6);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.8f);
    panel->activate();
    EXPECT_EQ(taps, 1);

    // A second load returns the same panel and only changes whether it is enabled, so the layer
    // still has one child, the menu, at the end.
    EXPECT_EQ(offer.loadPanel(layer, kit_test::kVisible, nullptr, true), panel);
    EXPECT_TRUE(panel->isEnabled());
    offer.hidePanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(layer->getChildren().size(), 1u);
}

}  // namespace
