// The coin screen: the follow reward once, the share reward once a day and ten times at most, each
// saved with what guards it, and back.
#include <fstream>

#include "BonusFixture.h"

using namespace bonustest;

namespace {

// The tests reopen the screen through openStore() or open() to see a changed offer. The balance
// starts at 120 and the fixture's day is 2024-03-15, which is stored as 20240315.
class CoinScreenTest : public BonusTest {
  protected:
    StoreScene* screen() const { return runningLayer<StoreScene>(); }
    StoreScene* openStore() {
        open(sceneStore);
        return screen();
    }
    // A missing sprite reads as "(none)", so the comparison fails with a readable message and no
    // null is dereferenced.
    static std::string frameOf(engine::Sprite* s) { return s ? s->getFrameName() : "(none)"; }
    void setDate(const char* iso) {
        // strptime sets only the date fields, so the rest must start at zero; the clock is then
        // fixed at noon, read as UTC by timegm.
        struct tm t = {};
        strptime(iso, "%Y-%m-%d", &t);
        t.tm_hour = 12;
        engine::Clock::setFixed(timegm(&t));
    }
};

TEST_F(CoinScreenTest, bothOffersStandUnderOneHeaderTheLikeRowInTheMiddleFrame) {
    StoreScene* s = openStore();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->isShareShown());
    EXPECT_EQ(frameOf(s->getEarnHeader()), "bj_store-item_category-earn.png");
    EXPECT_EQ(frameOf(s->getLikePanel()), "bj_store-item_middle.png");
    EXPECT_EQ(frameOf(s->getSharePanel()), "bj_store-item_bottom.png");
    EXPECT_GT(s->getEarnHeader()->getPositionY(), s->getLikePanel()->getPositionY());
    EXPECT_GT(s->getLikePanel()->getPositionY(), s->getSharePanel()->getPositionY());
    EXPECT_EQ(s->getShareCountLabel()->getString(), LanguageManager::getString("ONCE_PER_DAY") + "10x");
    EXPECT_EQ(s->getBalanceLabel()->getString(), "120");
}

TEST_F(CoinScreenTest, withNothingToOfferTheColumnIsEmpty) {
    gm->setShowFacebook(false);
    // The share guard is kept as two values, a day and a full date; both are set to the fixed
    // clock's day so that today's share counts as used.
    gm->setLastShareDay(testsupport::kToday);
    gm->setLastShareDate(20240315);
    StoreScene* s = openStore();
    EXPECT_EQ(s->getEarnHeader(), nullptr);
    EXPECT_EQ(s->getLikeButton(), nullptr);
    EXPECT_EQ(s->getShareButton(), nullptr);
    EXPECT_NE(s->getBackButton(), nullptr);
}

TEST_F(CoinScreenTest, onlyTheShareOfferSitsUnderTheHeaderInTheBottomFrame) {
    gm->setShowFacebook(false);
    StoreScene* s = openStore();
    ASSERT_NE(s->getSharePanel(), nullptr);
    EXPECT_EQ(s->getLikePanel(), nullptr);
    EXPECT_EQ(frameOf(s->getSharePanel()), "bj_store-item_bottom.png");
    // With the like row gone, the share row stands directly under the header, 1.1 header heights
    // below the header's position.
    const float headerBottom =
        s->getEarnHeader()->getPositionY() - 1.1f * s->getEarnHeader()->getContentSize().height;
    EXPECT_FLOAT_EQ(s->getSharePanel()->getPositionY(), headerBottom);
}

TEST_F(CoinScreenTest, theFollowRewardIsSavedWithItsFlagAtTheTapAndPaidOnceASecondLater) {
    StoreScene* s = openStore();
    tap(s->getLikeButton());
    tap(s->getLikeButton());  // a second tap opens the page again and pays nothing more
    ASSERT_EQ(app.openedURLs().size(), 2u);
    EXPECT_EQ(app.openedURLs()[0], "https://www.facebook.com/quenmoorgames");
    EXPECT_FALSE(engine::Settings::instance().getBool("SHOW_FB", true));
    // Until it lands the reward is only a stored credit of 50, and the offer flag is already off,
    // so a restart neither loses it nor offers it twice.
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 50.0);
    EXPECT_EQ(balance(), 120);
    // Passes the one second: 120 + 50 = 170, and the credit is back at 0.
    advance(1.1);
    EXPECT_EQ(balance(), 170);
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 170);
    EXPECT_EQ(storedDouble("PENDING_CREDIT"), 0.0);
    EXPECT_EQ(s->getBalanceLabel()->getString(), "170");
    EXPECT_FALSE(s->getLikePanel()->isVisible());
    EXPECT_FALSE(s->getEarnHeader()->isVisible());
    EXPECT_TRUE(s->getSharePanel()->isVisible()) << "the share row stays where it is";
    // Three more seconds would bring out a payment from the second tap.
    advance(3);
    EXPECT_EQ(balance(), 170);

    tap(s->getBackButton());
    advance(0.6);
    open(sceneStore);
    EXPECT_EQ(screen()->getLikeButton(), nullptr) << "never offered again";
}

TEST_F(CoinScreenTest, leavingBeforeTheFollowRewardLandsPaysItOnTheWayOut) {
    StoreScene* s = openStore();
    tap(s->getLikeButton());
    // 0.3 s is short of the one-second delay, so the payment has to come from the back button,
    // before any further time passes.
    advance(0.3);
    tap(s->getBackButton());
    EXPECT_EQ(balance(), 170);
    // Runs past the moment the reward was due, to show that it is not paid a second time.
    advance(2);
    EXPECT_EQ(runningSceneNumber(), sceneMainMenu2);
    EXPECT_EQ(balance(), 170);
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), 170);
}

TEST_F(CoinScreenTest, anAppEndedBeforeTheFollowRewardLandsPaysItAtTheNextLaunch) {
    StoreScene* s = openStore();
    tap(s->getLikeButton());
    // No time passes between tap and relaunch, so the 170 comes from the stored credit: 120 + 50.
    GameManager* next = relaunch();
    EXPECT_EQ(next->getNumberOfCoins(), 170);
    EXPECT_FALSE(next->getShowFacebook());
    // Takes down the old screen, which still had its reward waiting; that must not add another 50
    // to the new manager's balance.
    sandbox_->clearScenes();
    EXPECT_EQ(GameManager::sharedGameManager()->getNumberOfCoins(), 170);
}

// One answer of the share dialog and whether it pays; what also becomes the test name's suffix, so
// it may hold only letters, digits and underscores.
struct ShareCase {
    const char* what;
    plugins::Facebook::Answer answer;
    bool paid;
};

class ShareAnswers : public CoinScreenTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareAnswers, aPostedOrCancelledShareIsPaidAndSavedWithItsDayAndCountAFailedOneIsNot) {
    const ShareCase& c = GetParam();
    plugins::Facebook::setLoggedIn(true);
    plugins::Facebook::setShareAnswer(c.answer);
    StoreScene* s = openStore();
    tap(s->getShareButton());
    advance(0.1);
    ASSERT_EQ(plugins::Facebook::shares().size(), 1u);
    const plugins::ShareInfo& post = plugins::Facebook::shares()[0];
    EXPECT_EQ(post.type, plugins::ShareInfo::kLinkShare);
    EXPECT_EQ(post.title, "Vellatra FREE");
    EXPECT_EQ(post.text, "3 Card Poker, 4 Card Poker, Let It Ride, Blackjack, Red Dog Poker");
    EXPECT_EQ(post.link, "https://play.google.com/store/apps/details?id=com.quenmoor.vellatra");
    EXPECT_FALSE(post.image.empty());

    // The share pays 88, so 120 becomes 208; balance, day, date and count must change together or
    // not at all.
    EXPECT_EQ(balance(), c.paid ? 208 : 120) << c.what;
    EXPECT_EQ(storedInt("NUMBER_OF_COINS"), c.paid ? 208 : 120) << "saved with the reward";
    EXPECT_EQ(storedInt("LAST_SHARE_DAY"), c.paid ? testsupport::kToday : 0);
    EXPECT_EQ(storedInt("LAST_SHARE_DATE"), c.paid ? 20240315 : 0);
    EXPECT_EQ(storedInt("TOTAL_SHARES"), c.paid ? 1 : 0);
    EXPECT_EQ(s->getSharePanel()->isVisible(), !c.paid);
    EXPECT_EQ(s->getShareButton()->isEnabled(), !c.paid);
    EXPECT_TRUE(s->getEarnHeader()->isVisible());
    EXPECT_EQ(s->getBalanceLabel()->getString(), c.paid ? "208" : "120");
}

INSTANTIATE_TEST_SUITE_P(Answers, ShareAnswers,
                         ::testing::Values(ShareCase{"posted", plugins::Facebook::Answer::Success, true},
                                           ShareCase{"cancelled", plugins::Facebook::Answer::Cancel, true},
                                           ShareCase{"failed", plugins::Facebook::Answer::Fail, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CoinScreenTest, aLoggedOutShareLogsInFirstAndOpensTheDialogWhateverTheLoginSaid) {
    for (bool loginOk : {false, true}) {
        plugins::Facebook::setLoggedIn(false);
        plugins::Facebook::setLoginAnswer(loginOk);
        // A failed share pays nothing and leaves the offer open, so the second pass finds the
        // share button again.
        plugins::Facebook::setShareAnswer(plugins::Facebook::Answer::Fail);
        // The record of shares grows over both passes, so each is compared with the count before
        // its tap.
        const std::size_t before = plugins::Facebook::shares().size();
        StoreScene* s = openStore();
        tap(s->getShareButton());
        EXPECT_TRUE(s->isShareWaitingForLogin());
        advance(0.1);
        EXPECT_FALSE(s->isShareWaitingForLogin());
        EXPECT_EQ(plugins::Facebook::shares().size(), before + 1) << loginOk;
    }
}

TEST_F(CoinScreenTest, aShareAnswerTheScreenDidNotAskForPaysNothing) {
    StoreScene* s = openStore();
    s->onSharedSuccess("");
    s->onSharedCancel();
    EXPECT_EQ(balance(), 120);
    EXPECT_EQ(gm->getTotalShares(), 0);
    EXPECT_TRUE(s->getSharePanel()->isVisible());
}

TEST_F(CoinScreenTest, aSecondAnswerOfTheSameDayPaysNothing) {
    plugins::Facebook::setLoggedIn(true);
    StoreScene* s = openStore();
    tap(s->getShareButton());
    advance(0.1);
    s->goShare();  // the dialog opened again by other means
    advance(0.1);
    EXPECT_EQ(balance(), 208);
    EXPECT_EQ(gm->getTotalShares(), 1);
}

TEST_F(CoinScreenTest, theShareComesBackOnALaterDayTheSameDayOfTheNextMonthIncluded) {
    plugins::Facebook::setLoggedIn(true);
    openStore();
    tap(screen()->getShareButton());
    advance(0.1);
    tap(screen()->getBackButton());
    advance(0.6);
    open(sceneStore);
    EXPECT_FALSE(screen()->isShareShown()) << "once a day";
    // The day of the month is 15 again, but the date is 20240415 against the stored 20240315;
    // comparing the day number alone would keep the offer shut.
    setDate("2024-04-15");
    tap(screen()->getBackButton());
    advance(0.6);
    open(sceneStore);
    EXPECT_TRUE(screen()->isShareShown());
}

TEST_F(CoinScreenTest, theTenthShareIsTheLast) {
    plugins::Facebook::setLoggedIn(true);
    // Nine shares already counted leave one, hence the label's 1x and the allowed tenth.
    for (int i = 0; i < 9; ++i) gm->incrementTotalShares();
    StoreScene* s = openStore();
    ASSERT_TRUE(s->isShareShown());
    EXPECT_EQ(s->getShareCountLabel()->getString(), LanguageManager::getString("ONCE_PER_DAY") + "1x");
    tap(s->getShareButton());
    advance(0.1);
    EXPECT_EQ(gm->getTotalShares(), 10);
    // On the next day the once-a-day rule no longer applies, so what hides the row is the count of
    // ten.
    setDate("2024-03-16");
    tap(s->getBackButton());
    advance(0.6);
    open(sceneStore);
    EXPECT_FALSE(screen()->isShareShown());
}

TEST_F(CoinScreenTest, noShareRowBeforeJune2016) {
    setDate("2016-05-20");
    EXPECT_FALSE(openStore()->isShareShown());
    setDate("2016-06-01");
    tap(screen()->getBackButton());
    advance(0.6);
    open(sceneStore);
    EXPECT_TRUE(screen()->isShareShown());
}

TEST_F(CoinScreenTest, backCachesTheVideoSavesAndReturnsToTheTitleMenu) {
    StoreScene* s = openStore();
    gm->setLargestSingleWin(5);
    tap(s->getBackButton());
    tap(s->getBackButton());
    EXPECT_EQ(storedInt("LARGEST_SINGLE"), 5);
    EXPECT_EQ(plugins::AdMob::cachedRequests().back(), "video");
    advance(0.6);
    EXPECT_EQ(runningSceneNumber(), sceneMainMenu2);
    EXPECT_EQ(plugins::Facebook::getListener(), nullptr);
}

TEST_F(CoinScreenTest, theBalanceTextGroupsThousandsAndShrinksForLargeBalances) {
    // The scale steps down as the number grows: full size at 999, 0.9 at 100000, and 0.8 at both
    // 1000000 and 123456789, with no further shrinking between those two.
    const struct {
        int balance;
        const char* text;
        float scale;
    } cases[] = {{999, "999", 1.f},
                 {100000, "100,000", 0.9f},
                 {1000000, "1,000,000", 0.8f},
                 {123456789, "123,456,789", 0.8f}};
    for (const auto& c : cases) {
        gm->setNumberOfCoins(c.balance);
        // The balance is set before the screen is built, and the old screen removed, so each case
        // reads a label made for its own number.
        sandbox_->clearScenes();
        StoreScene* s = openStore();
        EXPECT_EQ(s->getBalanceLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(s->getBalanceLabel()->getScaleX(), c.scale) << c.text;
    }
}

}  // namespace

namespace {

// A language that writes the rows long: each text of a row still ends before the row's FREE button.
TEST_F(CoinScreenTest, aLongLanguagesRowTextsEndBeforeTheFreeButton) {
    const std::string longText(30, 'W');
    // Replaces the English texts in the test's resource folder. The unnamed stream closes at the
    // end of the statement, so the file is complete before the language manager is reset to read
    // it again.
    std::ofstream(resourceRoot() / "en.json")
        << R"({"FONT": "fonts/arial.ttf", "30FREECOINS": ")" << longText << R"(", "LIKEUSONFACEBOOK": ")"
        << longText << R"(", "88FREECOINS": ")" << longText << R"(", "SHAREUSONFACEBOOK": ")" << longText
        << R"(", "ONCE_PER_DAY": ")" << longText << R"("})";
    LanguageManager::resetForTests();
    StoreScene* s = openStore();
    ASSERT_NE(s, nullptr);
    struct Row {
        engine::Sprite* panel;
        engine::MenuItem* button;
    };
    for (const Row& row :
         {Row{s->getLikePanel(), s->getLikeButton()}, Row{s->getSharePanel(), s->getShareButton()}}) {
        ASSERT_NE(row.panel, nullptr);
        ASSERT_NE(row.button, nullptr);
        // Takes the button's position as its right edge, so its left edge lies one scaled width
        // further left.
        const float buttonLeft =
            row.button->getPositionX() - row.button->getContentSize().width * row.button->getScaleX();
        // Counts the labels checked, since a panel without any would pass the loop unnoticed.
        int texts = 0;
        for (engine::Node* child : row.panel->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label) continue;
            ++texts;
            // Labels are measured from their left edge with their scale applied, so a text shrunk
            // to fit passes.
            EXPECT_LE(label->getPositionX() + label->getTextExtent().width * label->getScaleX(), buttonLeft)
                << label->getString();
        }
        EXPECT_GT(texts, 0);
    }
}

}  // namespace
