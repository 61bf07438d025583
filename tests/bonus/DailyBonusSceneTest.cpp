// The daily bonus screen: a card after the video it showed, once a visit, its coins held from the
// moment it is chosen until they land, and the download offer that triples the bonus.
#include "BonusFixture.h"
#include "shell/CardText.h"

using namespace bonustest;

namespace {

// The base fixture keeps a video on screen until it is closed, so each test decides when the close
// call-back arrives. Either ad network may supply the video, so the helpers ask both.
class DailyBonus : public BonusTest {
  protected:
    // Looked up on each call because open() switches scenes: a pointer kept from an earlier visit
    // no longer belongs to the running screen.
    DailyBonusScene* screen() const { return runningLayer<DailyBonusScene>(); }

    /// Opens the screen and waits until DEAL opens.
    DailyBonusScene* openReady() {
        open(sceneDailyBonus);
        // open() has already let 0.6 s pass; 0.2 s more makes 0.8 s, just beyond the 0.75 s that
        // DEAL waits.
        advance(0.2);
        return screen();
    }
    static bool videoOnScreen() { return plugins::AdMob::isShowing() || plugins::Chartboost::isShowing(); }
    // Does nothing when no video is showing, so a test that needs one must check videoOnScreen()
    // first.
    static void closeVideo() {
        if (plugins::AdMob::isShowing()) plugins::AdMob::closeVideo();
        if (plugins::Chartboost::isShowing()) plugins::Chartboost::closeVideo();
    }
    // A click leaves the video open. The card comes only after closeVideo().
    static void clickVideo() {
        if (plugins::AdMob::isShowing()) plugins::AdMob::clickVideo();
        if (plugins::Chartboost::isShowing()) plugins::Chartboost::clickVideo();
    }
    /// DEAL, the video and its close: the card is chosen 0.25 s after the close.
    void dealThroughVideo(DailyBonusScene* s) {
        tap(s->getDealButton());
        advance(0.1);
        ASSERT_TRUE(videoOnScreen());
        closeVideo();
        // Passes the 0.25 s wait by 0.1 s: the card and payout are settled, but the coins have not
        // landed, so callers can still look at the held credit.
        advance(0.35);
    }
    /// Until the coins have landed and the count-up has ended.
    static void untilPaid(DailyBonusScene* s) {
        runUntil([s] { return !s->getAward().inProgress(); }, 15);
    }
};

TEST_F(DailyBonus, aVisitDealsOneCardAfterTheVideoAndFliesItsValueTimesTheMultipleToTheBalance) {
    open(sceneDailyBonus);
    DailyBonusScene* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->getDealButton()->isEnabled()) << "DEAL waits 0.75 s";
    // Brings the time since opening from 0.6 s to 0.8 s, across the 0.75 s limit.
    advance(0.2);
    EXPECT_TRUE(s->getDealButton()->isEnabled());
    EXPECT_FALSE(s->isOfferShown()) << "a new install never shows the offer";

    dealThroughVideo(s);
    EXPECT_FALSE(s->getDealButton()->isVisible());
    const int64_t payout = s->getPayout();
    // Without the offer the lowest card pays 4 x 10 = 40, and a ten or picture pays 10 x 10 = 100.
    EXPECT_GE(payout, 40);
    EXPECT_LE(payout, 100);
    EXPECT_EQ(payout, bonus::countedValue(s->getRank()) * 10);
    // From the moment the card is chosen the day is taken and the coins are held, both stored.
    EXPECT_EQ(storedInt("TODAY"), testsupport::kToday);
    EXPECT_EQ(storedInt("TODAY_DATE"), 20240315);
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), static_cast<double>(payout));
    // The balance must not move yet: until the landing the bonus exists only as pending credit,
    // and adding it to both would pay it twice.
    EXPECT_EQ(balance(), 120);
    EXPECT_FALSE(gm->showDailyBonus());

    advance(0.5);
    ASSERT_NE(s->getFaceCard(), nullptr);
    EXPECT_TRUE(s->getFaceCard()->isVisible());
    const std::string face = s->getFaceCard()->getFrameName();
    // Below ten the picture must match the rank exactly. From ten up any of the four ten-valued
    // cards of the drawn suit will do, since they pay the same.
    if (s->getRank() < 10) {
        EXPECT_EQ(face, shell::cardImageName(s->getSuit(), s->getRank()));
    } else {  // a ten or a picture card, all counted 10
        bool tenValued = false;
        for (int r = 10; r <= 13; ++r) tenValued = tenValued || face == shell::cardImageName(s->getSuit(), r);
        EXPECT_TRUE(tenValued) << face;
    }
    EXPECT_TRUE(s->getWinningsLabel()->isVisible());
    EXPECT_EQ(s->getWinningsLabel()->getString(),
              std::to_string(s->getRank()) + " x 10 = " + std::to_string(payout));

    untilPaid(s);
    EXPECT_EQ(balance(), 120 + payout);
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 120 + payout);
    // Checked together with the new balance, since a credit left here after the landing would be
    // paid again at the next launch.
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0.0);
    EXPECT_TRUE(engine::Settings::instance().getBool("DISPLAY_BONUS", false))
        << "the offer may come from now on";
    EXPECT_EQ(s->getBalanceLabel()->getString(), std::to_string(120 + payout));
    EXPECT_EQ(playedCount("sound/coins.mp3"), 1);

    tap(s->getBackButton());
    advance(0.6);
    EXPECT_EQ(runningSceneNumber(), sceneMainMenu2);
    // The plug-ins keep their listener outside the screen, so a screen that left without clearing
    // it would be called after its destruction.
    EXPECT_EQ(plugins::AdMob::getListener(), nullptr) << "the gone screen hears no call-backs";
    EXPECT_EQ(plugins::Chartboost::getListener(), nullptr);
}

TEST_F(DailyBonus, aRepeatedCloseOrTheCloseOfAnAdItDidNotShowDealsNothingMore) {
    DailyBonusScene* s = openReady();
    // Close call-backs of videos this screen never showed.
    s->adViewDidDismissScreen("video");
    s->onChartboostClose(plugins::Chartboost::kLocationDefault);
    // Longer than the 0.25 s between a close and its card, so a card wrongly started by the stray
    // closes would be visible by now.
    advance(1);
    EXPECT_EQ(s->getFaceCard(), nullptr);
    EXPECT_TRUE(s->getDealButton()->isEnabled());

    dealThroughVideo(s);
    const int64_t payout = s->getPayout();
    // The video's close arrives again, from both networks.
    s->adViewDidDismissScreen("video");
    s->onChartboostClose(plugins::Chartboost::kLocationDefault);
    advance(0.5);
    // Sent once more half a second after the card was chosen, so that a repeat is also tried while
    // the award is running.
    s->adViewDidDismissScreen("video");
    untilPaid(s);
    // Leaves time for a second award to land, which the balance and the single deal sound would
    // then reveal.
    advance(3);
    EXPECT_EQ(balance(), 120 + payout);
    EXPECT_EQ(playedCount("sound/deal.mp3"), 1);
}

TEST_F(DailyBonus, withoutAVideoNoCardIsDealtAndTheBonusStaysDue) {
    // Both networks must be empty, since a video from either one would lead to a card.
    plugins::AdMob::setFillAvailable(false);
    plugins::Chartboost::setFillAvailable(false);
    DailyBonusScene* s = openReady();
    tap(s->getDealButton());
    advance(3);
    // DEAL is used up for this visit even though no video came. The day is not taken, so the bonus
    // is still due back at the menu.
    EXPECT_FALSE(s->getDealButton()->isVisible());
    EXPECT_EQ(s->getFaceCard(), nullptr);
    EXPECT_EQ(balance(), 120);
    EXPECT_EQ(gm->getToday(), 0);
    tap(s->getBackButton());
    advance(0.6);
    EXPECT_EQ(runningSceneNumber(), sceneMainMenu2);
    EXPECT_TRUE(gm->showDailyBonus());
}

TEST_F(DailyBonus, anAppEndedAfterTheCardIsChosenPaysTheBonusAtTheNextLaunchOnce) {
    DailyBonusScene* s = openReady();
    dealThroughVideo(s);
    const int64_t payout = s->getPayout();
    ASSERT_GT(payout, 0);

    GameManager* next = relaunch();  // the process ends here: no screen code runs
    // The new launch moves the stored pending credit into the balance and clears it, so the coins
    // arrive although the flight never ended.
    EXPECT_EQ(next->getNumberOfCoins(), 120 + payout);
    EXPECT_FALSE(next->showDailyBonus());
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0.0);
    // Destroys the old screen only after the new launch has paid. Its clean-up must find nothing
    // left to credit, or the bonus would count twice.
    sandbox_->clearScenes();
    EXPECT_EQ(GameManager::sharedGameManager()->getNumberOfCoins(), 120 + payout) << "paid once";
}

TEST_F(DailyBonus, leavingWhileTheCoinsFlyCreditsThemAtOnceAndOnlyOnce) {
    // Gives the average something to clear, so the zero after leaving proves that the early credit
    // does the landing's work too.
    gm->setAverageBetPerHand(40);
    DailyBonusScene* s = openReady();
    dealThroughVideo(s);
    const int64_t payout = s->getPayout();
    advance(1.5);
    // If the coins had already landed, the checks below would test the normal landing and not the
    // early leave.
    ASSERT_TRUE(s->getAward().inFlight());
    tap(s->getBackButton());
    // Read straight after the tap, with no time advanced: the credit may not wait for the scene to
    // fade.
    EXPECT_EQ(balance(), 120 + payout);
    EXPECT_EQ(gm->getAverageBetHands(), 0) << "cleared as the landing would";
    // Runs past the moment when the abandoned flight would have landed, so a second credit would
    // show in the balance.
    advance(5);
    EXPECT_EQ(runningSceneNumber(), sceneMainMenu2);
    EXPECT_EQ(balance(), 120 + payout);
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 120 + payout);
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0.0);
}

TEST_F(DailyBonus, theLandingClearsTheAverageBet) {
    gm->setAverageBetPerHand(40);
    DailyBonusScene* s = openReady();
    dealThroughVideo(s);
    // The card is chosen but the coins are still on their way; the average must stay until they
    // land.
    advance(1);
    EXPECT_EQ(gm->getAverageBetHands(), 1);
    untilPaid(s);
    EXPECT_EQ(gm->getAverageBetHands(), 0);
}

TEST_F(DailyBonus, afterTheFirstDealTheOfferCanComeAndAFollowedLinkTriplesAFourToNine) {
    gm->setDisplayBonusDownload(true);
    DailyBonusScene* s = nullptr;
    // The offer is considered four times in eleven: visit until it comes.
    for (int visit = 0; visit < 40; ++visit) {
        // No visit taps DEAL, so the day is never taken and the screen can be opened again and
        // again.
        s = openReady();
        if (s->isOfferShown()) break;
    }
    ASSERT_TRUE(s && s->isOfferShown());
    EXPECT_FALSE(s->getDealButton()->isEnabled()) << "the offer covers DEAL";
    tap(s->getOfferButton());
    EXPECT_FALSE(s->getOfferButton()->isVisible());
    // Tapping the offer only uncovers DEAL. The bonus is not tripled until the link in the video
    // is followed.
    EXPECT_TRUE(s->getDealButton()->isEnabled());

    tap(s->getDealButton());
    advance(0.1);
    ASSERT_TRUE(videoOnScreen());
    // The click has to come before the close, because the close starts the draw, and only a
    // followed link limits it to 4 to 9 and triples the pay.
    clickVideo();
    advance(0.1);
    EXPECT_TRUE(s->isOfferClicked());
    closeVideo();
    advance(1);
    EXPECT_GE(s->getRank(), 4);
    EXPECT_LE(s->getRank(), 9);
    // A 4 gives 3 x 10 x 4 = 120 and a 9 gives 270. Both are above the small amounts that the
    // payout step raises, so the balance grows by exactly this.
    EXPECT_EQ(s->getAmount(), 3 * 10 * s->getRank());
    EXPECT_NE(s->getWinningsLabel()->getString().find("  x 3 (BONUS) = "), std::string::npos);
    untilPaid(s);
    EXPECT_EQ(balance(), 120 + s->getAmount());
}

TEST_F(DailyBonus, aNewInstallNeverShowsTheOffer) {
    // None of these visits deals a card, so the landing that makes later offers possible never
    // happens. Many visits are needed because one without an offer could be chance.
    for (int visit = 0; visit < 30; ++visit) {
        DailyBonusScene* s = openReady();
        ASSERT_FALSE(s->isOfferShown()) << visit;
    }
}

}  // namespace
