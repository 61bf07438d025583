// The free-coins video on its four-hour clock, the download offer and the coin-screen overlay.
#include "OneHandFixture.h"

using namespace one_hand_test;

namespace {

// Either ad network may have supplied the video, so the tests close both and need not know which
// one is playing.
void closeVideo() {
    plugins::AdMob::closeVideo();
    plugins::Chartboost::closeVideo();
}
bool videoOnScreen() { return plugins::AdMob::isShowing() || plugins::Chartboost::isShowing(); }

// Counts direct children only, with both ends of the tag range included. Each comparison adds 0 or
// 1, so passing the same tag twice counts the nodes that carry exactly that tag.
int childrenTagged(const engine::Node* parent, int from, int to) {
    int n = 0;
    for (const engine::Node* c : parent->getChildren()) n += c->getTag() >= from && c->getTag() <= to;
    return n;
}

/// Seconds from a video's close until its last coin has landed and the count-up has ended.
constexpr double kAwardSeconds = 0.25 + 25 * 0.1 + 2.6 + 3.0;

}  // namespace

// The clock side of the offer is ready at once, yet the button still has to be armed. The early
// tap comes before the three seconds are up, and the second wait brings the total to 3.1 seconds,
// which is why other tests advance by 3.1 before they tap.
TEST_F(LetItRideOneHand, aFirstLaunchShowsCollectNowOnlyOnceTheButtonAnswersThreeSecondsAfterOpening) {
    Table* t = openPlaying();
    EXPECT_TRUE(t->isFreeCoinsReady());
    // Until the offer is armed a tap does nothing, and the button does not say otherwise.
    EXPECT_FALSE(t->getFreeCoinsLabel()->isVisible());
    EXPECT_EQ(t->getFreeCoinsButton()->getColor(), screen_kit::kGreyedButton);
    tap(t->getFreeCoinsButton());
    advance(0.1);
    EXPECT_FALSE(videoOnScreen()) << "the button waits for the offer to be armed";
    advance(3.0);
    EXPECT_TRUE(t->getFreeCoinsLabel()->isVisible());
    EXPECT_EQ(t->getFreeCoinsLabel()->getString(), "Collect\nNow");
    EXPECT_EQ(t->getFreeCoinsButton()->getColor(), screen_kit::kWhite);
    tap(t->getFreeCoinsButton());
    advance(0.1);
    EXPECT_TRUE(videoOnScreen());
    EXPECT_FALSE(t->getArea(0, 0)->isEnabled()) << "betting waits while the video plays";
    EXPECT_FALSE(t->getFreeCoinsButton()->isEnabled());
}

// These expectations rely on advance() running frames without moving engine::Clock. More than
// eight seconds of frames pass after the close and the label still reads 4:00:00, so wall-clock
// time has to be moved separately with engine::Clock::advance.
TEST_F(LetItRideOneHand, theFreeCoinsVideoPaysSixtyAndTheNextWaitsFourHoursFromItsClose) {
    Table* t = openPlaying();
    advance(3.1);
    const int64_t t0 = engine::Clock::now();
    tap(t->getFreeCoinsButton());
    advance(0.1);
    ASSERT_TRUE(videoOnScreen());
    // Thirty seconds pass between the tap and the close, so a wait counted from the start of the
    // video would store t0 and fail the checks for t0 + 30.
    engine::Clock::advance(30);
    closeVideo();
    advance(0.1);
    EXPECT_EQ(static_cast<int64_t>(gm->getLastWatchedVideo()), t0 + 30);
    EXPECT_EQ(engine::Settings::instance().getDouble("LAST_WATCHED"), static_cast<double>(t0 + 30));
    EXPECT_EQ(t->getCoinsToAward(), 60);
    EXPECT_EQ(coins::pending(), 60) << "the award is safe from the moment the video closed";
    advance(0.3);
    // About 0.4 seconds after the close the five coins are in flight and none has been removed
    // yet. Tags 6000 to 6024 leave room for 25 coins, the number a clicked-through offer sends.
    EXPECT_EQ(childrenTagged(t, 6000, 6024), 5) << "five coins fly for a plain video";
    advance(kAwardSeconds);
    // The player starts with 120, so one plain video gives 120 + 60 = 180. By now the pending
    // amount must be back at 0, or the same award would be counted twice.
    EXPECT_EQ(balance(), 180);
    EXPECT_EQ(coins::pending(), 0);
    EXPECT_EQ(childrenTagged(t, 6000, 6024), 0);
    EXPECT_EQ(t->getBalanceLabel()->getString(), "180");
    EXPECT_EQ(t->getCoinWinningsLabel()->getString(), "+ 60");
    EXPECT_EQ(t->getFreeCoinsLabel()->getString(), "4:00:00");
    EXPECT_TRUE(t->getArea(0, 0)->isEnabled());

    // Before the four hours are up a tap is refused.
    engine::Clock::advance(14399);
    // With 14400 - 14399 = 1 second left the offer must still be closed. The extra 1.1 seconds of
    // frames let the label catch up with the clock that was just moved.
    advance(1.1);
    EXPECT_EQ(t->getFreeCoinsLabel()->getString(), "0:00:01");
    tap(t->getFreeCoinsButton());
    advance(0.1);
    EXPECT_FALSE(videoOnScreen());
    EXPECT_EQ(playedCount("sound/MenuSoundNotEnoughCoin.wav"), 1);

    // One second later it can be collected again, and pays again.
    engine::Clock::advance(1);
    advance(1.1);
    EXPECT_EQ(t->getFreeCoinsLabel()->getString(), "Collect\nNow");
    advance(0.6);
    tap(t->getFreeCoinsButton());
    advance(0.6);
    // The first video allowed download offers; one may come before the video now.
    if (t->isDownloadOfferShown()) tap(t->getDownloadPanel());
    // Whether or not an offer panel came first, the video must be up by now. It is closed without
    // a click, so it pays the plain 60 again: 180 + 60 = 240.
    advance(0.1);
    ASSERT_TRUE(videoOnScreen());
    closeVideo();
    advance(kAwardSeconds);
    EXPECT_EQ(balance(), 240);
}

// One stored video and what the table must show for it at opening. A negative secondsAgo puts the
// stored time in the future, as happens when the device clock is set back after a video.
struct StoredVideoCase {
    int64_t secondsAgo;
    bool ready;
    const char* label;
};

class LetItRideOneHandStoredVideo : public LetItRideOneHand,
                                    public ::testing::WithParamInterface<StoredVideoCase> {};

TEST_P(LetItRideOneHandStoredVideo, theTimerAtOpeningCountsFromTheStoredVideoAndZeroLeftIsReady) {
    const StoredVideoCase c = GetParam();
    const int64_t now = engine::Clock::now();
    // setLastWatchedVideo takes no time argument and stamps the current clock, so the clock is
    // moved to the wanted moment, the stamp is made and the clock is put back. This has to happen
    // before the table opens, because the test is about what the table reads at opening.
    engine::Clock::setFixed(now - c.secondsAgo);
    gm->setLastWatchedVideo();
    engine::Clock::setFixed(now);
    Table* t = openPlaying();
    EXPECT_EQ(t->isFreeCoinsReady(), c.ready);
    EXPECT_EQ(t->getFreeCoinsLabel()->getString(), c.label);
    advance(3.1);
    // The button is armed by now, so the stored time alone decides whether the tap brings up a
    // video.
    tap(t->getFreeCoinsButton());
    advance(0.1);
    EXPECT_EQ(videoOnScreen(), c.ready);
}

// The values sit on both sides of the limit: 14400 seconds ago is ready, 14399 leaves one second.
// For 100 seconds ago, 14300 seconds remain, which is 3:58:20. For -5000 the plain difference
// would be 19400 seconds, and the wait is held at 14400.
INSTANTIATE_TEST_SUITE_P(Clock, LetItRideOneHandStoredVideo,
                         ::testing::Values(StoredVideoCase{14400, true, "Collect\nNow"},
                                           StoredVideoCase{20000, true, "Collect\nNow"},
                                           StoredVideoCase{14399, false, "0:00:01"},
                                           StoredVideoCase{100, false, "3:58:20"},
                                           // A clock set back never makes the wait longer than four hours.
                                           StoredVideoCase{-5000, false, "4:00:00"}));

TEST_F(LetItRideOneHand, aClickedThroughOfferedVideoPaysTwoHundredFiftyWithTwentyFiveCoins) {
    gm->setDisplayBonusDownload(true);
    // With Chartboost empty the video has to come from AdMob, which is the network the test clicks
    // further down.
    plugins::Chartboost::setFillAvailable(false);
    Table* t = nullptr;
    // Whether a download offer appears depends on the random generator, so the table is reopened
    // with a new seed until one shows. The assertion after the loop catches the case where none of
    // the 39 seeds gives an offer.
    for (int seed = 1; seed < 40; ++seed) {
        engine::Random::seed(static_cast<uint64_t>(seed));
        t = openPlaying();
        advance(3.1);
        if (t->isDownloadOfferShown()) break;
    }
    ASSERT_TRUE(t->isDownloadOfferShown());
    engine::MenuItem* panel = t->getDownloadPanel();
    ASSERT_NE(panel, nullptr);
    // The panel already exists once the offer is chosen, but it stays hidden until the free-coins
    // button is tapped. That tap shows the panel, and a tap on the panel starts the video.
    EXPECT_FALSE(panel->isVisible());

    tap(t->getFreeCoinsButton());
    advance(0.6);
    EXPECT_TRUE(panel->isVisible()) << "the offer comes before the video";
    EXPECT_FALSE(videoOnScreen());
    tap(panel);
    advance(0.1);
    ASSERT_TRUE(videoOnScreen());
    EXPECT_FALSE(panel->isVisible());
    // The click must reach the table while the video is still open, because the amount is settled
    // when it closes: 250 after a click against 60 without one.
    plugins::AdMob::clickVideo();
    advance(0.1);
    EXPECT_TRUE(t->isDownloadOfferClicked());
    const int64_t before = balance();
    closeVideo();
    advance(0.4);
    EXPECT_EQ(t->getCoinsToAward(), 250);
    EXPECT_EQ(t->getFreeCoinsLabel()->getString(), "Enjoy\nBonus!");
    EXPECT_EQ(childrenTagged(t, 6000, 6024), 25);
    // The wait is 2.5 seconds longer than for a plain video, to let the larger award finish before
    // the balance is read.
    advance(kAwardSeconds + 2.5);
    EXPECT_EQ(balance(), before + 250);

    // The next offer reuses the same panel.
    engine::Clock::advance(14400);
    advance(1.7);
    EXPECT_EQ(t->getDownloadPanel(), panel);
}

TEST_F(LetItRideOneHand, withNoVideoToShowTheTapIsRefusedAndTheTableStaysPlayable) {
    plugins::AdMob::setFillAvailable(false);
    plugins::Chartboost::setFillAvailable(false);
    Table* t = openPlaying();
    advance(3.1);
    // Selecting an area first enables its chips. The refused tap must bring that state back as
    // well, not just the free-coins button.
    tap(t->getArea(0, 0));
    ASSERT_TRUE(t->getChipButton(1)->isEnabled());
    // The second attempt shows that a refusal leaves no request behind that would block the next
    // tap. Each refusal plays the sound once and asks AdMob to cache a video again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        tap(t->getFreeCoinsButton());
        advance(0.1);
        EXPECT_FALSE(videoOnScreen());
        EXPECT_EQ(playedCount("sound/MenuSoundNotEnoughCoin.wav"), attempt);
        EXPECT_TRUE(t->getFreeCoinsButton()->isEnabled());
        EXPECT_FALSE(t->isVideoRequested());
        EXPECT_TRUE(t->getArea(0, 0)->isEnabled());
        EXPECT_TRUE(t->getChipButton(1)->isEnabled()) << "the chips of the selected area answer again";
        EXPECT_EQ(plugins::AdMob::cachedRequests().back(), "video");
    }
    tap(t->getChipButton(1));
    EXPECT_EQ(t->getBet(0, 0), 5);
    EXPECT_TRUE(t->getDealButton()->isEnabled());
}

// The award and the round overlap here: the video opens after the deal and closes before the first
// decision. Closing it must bring back the decision buttons but not betting, which stays off until
// the round is reset.
TEST_F(LetItRideOneHand, aVideoClosingDuringARoundKeepsTheBetsAsDealtUntilTheReset) {
    Table* t = openPlaying();
    advance(3.1);
    betMain(t, 5);
    deal(t);
    tap(t->getFreeCoinsButton());
    advance(0.1);
    ASSERT_TRUE(videoOnScreen());
    tap(t->getLetItRideButton());
    advance(0.3);
    EXPECT_TRUE(t->isFirstDecision()) << "the video covers the table";
    closeVideo();
    advance(0.2);
    EXPECT_FALSE(t->getArea(0, 0)->isEnabled()) << "the round is still on";
    const int64_t before = balance();
    tap(t->getArea(0, 0));
    tap(t->getChipButton(1));
    EXPECT_EQ(t->getBet(0, 0), 5);
    EXPECT_EQ(balance(), before);
    // Both decisions let the bet ride, so all three circles still hold 5 when the oracle works out
    // the expected result.
    decide(t, true);
    decide(t, true);
    const lir::HandSettlement expected = oracle(t, 5, {5, 5, 5}, false, 0);
    settle(t);
    advance(kAwardSeconds);
    EXPECT_TRUE(t->getArea(0, 0)->isEnabled());
    // Starting from 120, the three bets of 5 take 15, the settlement returns its total and the
    // video adds 60. The wait before this covers the flight of the award.
    EXPECT_EQ(balance(), 120 - 15 + expected.totalReturned + 60);
}

// The dismissal is sent straight to the table with no video requested. A payment of nothing or of
// 10 is accepted, and several seeds are tried; what must hold for each is that the button, the
// betting area and its chips still answer.
TEST_F(LetItRideOneHand, aStrayVideoDismissalOutsideTheOfferNeverLocksTheTable) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::seed(static_cast<uint64_t>(seed));
        Table* t = openPlaying();
        advance(3.1);
        const int64_t before = balance();
        t->adViewDidDismissScreen("video");
        advance(kAwardSeconds);
        EXPECT_TRUE(balance() == before || balance() == before + 10);
        EXPECT_TRUE(t->getFreeCoinsButton()->isEnabled());
        EXPECT_TRUE(t->getArea(0, 0)->isEnabled());
        tap(t->getArea(0, 0));
        EXPECT_TRUE(t->getChipButton(1)->isEnabled());
    }
}

// ---------------------------------------------------------------- coin-screen overlay

TEST_F(LetItRideOneHand, theCoinsButtonOpensOneOverlayWhoseRewardTheTableShowsWhenItCloses) {
    Table* t = openPlaying();
    tap(t->getBuyCoinsButton());
    advance(0.6);
    engine::Node* overlay = t->getChildByTag(Table::kStoreOverlayTag);
    ASSERT_NE(overlay, nullptr);
    auto* store = layerOf<StoreSceneLIR1Hand>(overlay);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(t->getStoreDimmer()->isVisible());
    // The ad listener moves to the coin screen while it is open, so ad call-backs go there and not
    // to the table underneath.
    EXPECT_EQ(plugins::AdMob::getListener(), store);
    EXPECT_FALSE(t->getBuyCoinsButton()->isEnabled());
    // A second tap must not stack another overlay. Counting the children with the overlay's tag
    // would give 2 if it did.
    tap(t->getBuyCoinsButton());
    advance(0.1);
    EXPECT_EQ(childrenTagged(t, Table::kStoreOverlayTag, Table::kStoreOverlayTag), 1);

    // The table under the overlay takes no taps.
    tap(t->getArea(0, 0));
    EXPECT_EQ(t->getSelectedArea(), table_kit::noBettingArea);
    tap(t->getFreeCoinsButton());
    advance(0.1);
    EXPECT_FALSE(videoOnScreen());

    ASSERT_NE(store->getLikeButton(), nullptr);
    tap(store->getLikeButton());
    advance(1.6);
    // The like reward adds 50 to the starting 120. The balance changes at once, while the table's
    // label is only brought up to date on closing.
    EXPECT_EQ(balance(), 170);
    EXPECT_EQ(t->getBalanceLabel()->getString(), "120") << "the label waits for the overlay to close";

    engine::Sprite* dimmer = t->getStoreDimmer();
    tap(store->getCloseButton());
    advance(0.6);
    EXPECT_EQ(t->getChildByTag(Table::kStoreOverlayTag), nullptr);
    EXPECT_FALSE(dimmer->isVisible());
    EXPECT_EQ(t->getBalanceLabel()->getString(), "170");
    EXPECT_TRUE(t->getBuyCoinsButton()->isEnabled());
    EXPECT_EQ(plugins::AdMob::getListener(), t) << "the table hears the ads again";
    EXPECT_EQ(plugins::Chartboost::getListener(), t);
    EXPECT_EQ(plugins::Facebook::getListener(), nullptr);
    EXPECT_FALSE(gm->getHideStore());

    tap(t->getBuyCoinsButton());
    advance(0.6);
    EXPECT_EQ(t->getStoreDimmer(), dimmer) << "each opening reuses the dimmer";
    EXPECT_EQ(childrenTagged(t, Table::kStoreOverlayTag, Table::kStoreOverlayTag), 1);
}

// The coin screen took over the ad listener, so the table is paid only if closing the screen
// handed it back. The result is 120 + 60 = 180.
TEST_F(LetItRideOneHand, aVideoAfterTheOverlayClosedPaysTheTable) {
    Table* t = openPlaying();
    advance(3.1);
    tap(t->getBuyCoinsButton());
    advance(0.6);
    auto* store = layerOf<StoreSceneLIR1Hand>(t->getChildByTag(Table::kStoreOverlayTag));
    ASSERT_NE(store, nullptr);
    tap(store->getCloseButton());
    advance(0.6);
    tap(t->getFreeCoinsButton());
    advance(0.1);
    ASSERT_TRUE(videoOnScreen());
    closeVideo();
    advance(kAwardSeconds);
    EXPECT_EQ(balance(), 180);
}
