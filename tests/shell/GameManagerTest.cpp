/*
 * Runs the shared GameManager against a real settings file: what a launch loads, repairs, writes
 * back and pays, then what the running manager does with coins, averages, totals, day stamps,
 * cards, sounds, banners and scene switches. Loading tests seed the store, through store() or as
 * JSON in settingsFile(), before the manager is built, because building it performs the load.
 * Reopening the file with store().open() shows what reached the disk instead of what is still in
 * memory. relaunch() returns a new manager, and the tests use that one from then on.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "plugins/GameService.h"
#include "shell/Coins.h"
#include "shell/GameManager.h"
#include "shell/OpenRound.h"
#include "shell/SettingsKeys.h"
#include "support/FullDisk.h"
#include "support/ShellTest.h"

using namespace testsupport;

namespace {

engine::Settings& store() { return engine::Settings::instance(); }
std::string key(Setting s) { return std::string(settingKey(s)); }

/// Puts the store in the state of an app that has launched before.
void markLaunchedBefore() { store().setBool(key(Setting::FirstRun), true); }

}  // namespace

// ---------------------------------------------------------------- loading and saving

class GameManagerSettings : public ShellTest {
  protected:
    /// A settings file as a hand or a damaged run wrote it, then a launch over it.
    GameManager* launchOver(const std::string& json) {
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // relaunch() reads it.
        std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << json;
        return relaunch();
    }
};

TEST_F(GameManagerSettings, aNewInstallStoresTheDefaultsAndNoneOfTheLaterMarkers) {
    GameManager::sharedGameManager();
    engine::Settings::instance().open(settingsFile());  // what reached the disk
    EXPECT_TRUE(store().getBool("firstRun"));
    // The two defaults are stored separately: the backup of a new install is 100 and is not
    // derived from the balance of 120.
    EXPECT_EQ(store().getInt("NUMBER_OF_COINS", -1), 120);
    EXPECT_EQ(store().getInt("COINS_BACKUP", -1), 100);
    EXPECT_EQ(store().getInt("DAILY_MULTIPLE", -1), 10);
    EXPECT_EQ(store().getInt("VALUE_BETWEEN_INTER_ADS", -1), 11);
    // A missing DISPLAY_BONUS loads as true, so the key itself has to be present for a new install
    // to keep its false. The fallback of true passed below would expose a key that is absent.
    ASSERT_TRUE(store().hasKey("DISPLAY_BONUS"));
    EXPECT_FALSE(store().getBool("DISPLAY_BONUS", true));
    for (const char* k :
         {"DESCRIBED_AP", "DESCRIBED_AD", "DESCRIBED_BJ", "DESCRIBED_LIR", "DESCRIBED_3C", "DESCRIBED_4C"}) {
        ASSERT_TRUE(store().hasKey(k)) << k;
        EXPECT_TRUE(store().getBool(k, false)) << k;
    }
    for (const char* k : {"TOTAL_LIR", "TOTAL_3C", "TOTAL_4C", "TOTAL_BJ", "TOTAL_RDP", "TOTAL_ASP"}) {
        ASSERT_TRUE(store().hasKey(k)) << k;
        EXPECT_EQ(store().getInt(k, -1), 0) << k;
    }
    // A first launch leaves these two markers out. The launch after it sees that they are missing,
    // does its one-time reset and then stores them.
    EXPECT_FALSE(store().hasKey("lastWatchedFirstTime"));
    EXPECT_FALSE(store().hasKey("averageUsed"));
    for (const SettingSpec& row : kSettings) {
        if (row.use == SettingUse::Saved) {
            EXPECT_TRUE(store().hasKey(std::string(row.key))) << row.key;
        }
    }
}

TEST_F(GameManagerSettings, theSecondLaunchReadsEverythingButResetsTheVideoStampAndTheAverageOnce) {
    GameManager* gm = GameManager::sharedGameManager();
    gm->setNumberOfCoins(500);
    gm->setAverageBetPerHand(25);
    gm->setLastWatchedVideo();  // saves
    gm->setShowUpdate(false);
    gm->saveUserDefaults();

    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 500);
    EXPECT_FALSE(gm->getShowUpdate());
    // The markers were missing at this launch, so the average of 25, its hand count and the video
    // stamp were cleared, while the coins and the update flag came through.
    EXPECT_EQ(gm->getAverageBetPerHand(), 0);
    EXPECT_EQ(gm->getAverageBetHands(), 0);
    EXPECT_EQ(gm->getLastWatchedVideo(), 0.0);
    EXPECT_TRUE(store().getBool("lastWatchedFirstTime"));
    EXPECT_TRUE(store().getBool("averageUsed"));

    gm->setAverageBetPerHand(40);
    // This call saves, which also carries the average of 40 to disk. Both markers now exist, so
    // the next launch keeps the average, its count of 1 hand and the stamp.
    gm->setLastWatchedVideo();
    gm = relaunch();
    EXPECT_EQ(gm->getAverageBetPerHand(), 40);
    EXPECT_EQ(gm->getAverageBetHands(), 1);
    EXPECT_EQ(gm->getLastWatchedVideo(), static_cast<double>(kMarch15Noon));
}

// One row of the load table. stored fills the store before the manager exists, check looks at the
// manager that loaded it, and name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct LoadCase {
    const char* name;
    std::function<void()> stored;
    std::function<void(const GameManager&)> check;
};

class GameManagerLoadRules : public ShellTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GameManagerLoadRules, aStoredValueLoadsRepairedOnlyWhereTheRulesSay) {
    markLaunchedBefore();
    // Without these two markers the load would do its one-time reset, and the LAST_WATCHED rows
    // would read 0 whatever they had stored.
    store().setBool("lastWatchedFirstTime", true);
    store().setBool("averageUsed", true);
    GetParam().stored();
    GetParam().check(*GameManager::sharedGameManager());
}

// The fallback differs by field: a negative TOTAL_SHARES becomes 1, a negative gap between ads 10
// and a negative game total 0, while a negative LARGEST_SINGLE is kept. A missing backup counts as
// 0, which is not negative, so a balance of -1 without a backup loads as 0 and not as 30.
const LoadCase kLoadCases[] = {
    {"negativeBalanceFallsBackToTheBackup",
     [] {
         store().setInt("NUMBER_OF_COINS", -40);
         store().setInt("COINS_BACKUP", 250);
     },
     [](const GameManager& gm) { EXPECT_EQ(gm.getNumberOfCoins(), 250); }},
    {"negativeBalanceWithANegativeBackupBecomes30",
     [] {
         // The backup is consulted because the balance is negative. It is negative as well, so
         // neither figure can be used and the load settles on the fixed 30.
         store().setInt("NUMBER_OF_COINS", -40);
         store().setInt("COINS_BACKUP", -5);
     },
     [](const GameManager& gm) { EXPECT_EQ(gm.getNumberOfCoins(), 30); }},
    {"negativeBalanceWithAMissingBackupTakesTheZeroBackup", [] { store().setInt("NUMBER_OF_COINS", -1); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getNumberOfCoins(), 0); }},
    {"dailyMultipleBelowTenIsRaisedToTen", [] { store().setInt("DAILY_MULTIPLE", 7); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getFreeCoinsMultiple(), 10); }},
    {"dailyMultipleOfTwelveStays", [] { store().setInt("DAILY_MULTIPLE", 12); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getFreeCoinsMultiple(), 12); }},
    {"missingDailyMultipleLoadsAsTen", [] {},
     [](const GameManager& gm) { EXPECT_EQ(gm.getFreeCoinsMultiple(), 10); }},
    {"negativeTotalSharesLoadsAsOne", [] { store().setInt("TOTAL_SHARES", -3); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getTotalShares(), 1); }},
    {"negativeGapBetweenAdsLoadsAsTen", [] { store().setInt("VALUE_BETWEEN_INTER_ADS", -2); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getValueBetweenInterAds(), 10); }},
    {"negativeTotalWinningsLoadAsZero",
     [] {
         // Totals are repaired one by one: the -7 becomes 0 and the 90 beside it is untouched.
         store().setInt("TOTAL_BJ", -7);
         store().setInt("TOTAL_ASP", 90);
     },
     [](const GameManager& gm) {
         EXPECT_EQ(gm.getTotalWinnings(gameBlackjack), 0);
         EXPECT_EQ(gm.getTotalWinnings(gameAsianStud), 90);
     }},
    {"negativeLargestWinIsTakenAsStored", [] { store().setInt("LARGEST_SINGLE", -9); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLargestSingleWin(), -9); }},
    {"missingDisplayBonusLoadsAsTrue", [] {},
     [](const GameManager& gm) { EXPECT_TRUE(gm.getDisplayBonusDownload()); }},
    {"missingFlagsLoadAsTrue", [] {},
     [](const GameManager& gm) {
         // This row stores no flags at all, so what is read here is the fallback for an absent
         // key.
         EXPECT_TRUE(gm.getSoundEffectsOn());
         EXPECT_TRUE(gm.getShowFinger());
         EXPECT_TRUE(gm.getDescribed4C());
     }},
    {"videoStampIsTruncatedTowardZero", [] { store().setDouble("LAST_WATCHED", 900.9); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideo(), 900.0); }},
    {"videoStampPast2038KeepsItsSeconds", [] { store().setDouble("LAST_WATCHED", 4102444800.0); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideo(), 4102444800.0); }},
    {"videoStampThatIsNotANumberLoadsAsZero",
     [] { store().setDouble("LAST_WATCHED", std::numeric_limits<double>::quiet_NaN()); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideo(), 0.0); }},
    {"infiniteSecondStampLoadsAsZero",
     [] { store().setDouble("LAST_WATCHED_BAD", std::numeric_limits<double>::infinity()); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideoBad(), 0.0); }},
    {"videoStampOutOfRangeLoadsAsZero", [] { store().setDouble("LAST_WATCHED", 1e300); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideo(), 0.0); }},
    {"negativeVideoStampLoadsAsZero", [] { store().setDouble("LAST_WATCHED", -5.0); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideo(), 0.0); }},
    {"aBalanceWrittenAsAWholeDoubleReadsAsThatNumber", [] { store().setDouble("NUMBER_OF_COINS", 55.0); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getNumberOfCoins(), 55); }},
    {"aPendingCreditStoredAsAWholeNumberIsPaid",
     [] {
         // Both figures are stored as whole numbers here, although other tests write the credit as
         // a double. The load must accept either form: 100 + 50 = 150, with nothing left pending.
         store().setInt("NUMBER_OF_COINS", 100);
         store().setInt("PENDING_CREDIT", 50);
     },
     [](const GameManager& gm) {
         EXPECT_EQ(gm.getNumberOfCoins(), 150);
         EXPECT_EQ(gm.getPendingCredit(), 0);
     }},
    {"aVideoStampStoredAsAWholeNumberIsRead", [] { store().setInt("LAST_WATCHED", 900); },
     [](const GameManager& gm) { EXPECT_EQ(gm.getLastWatchedVideo(), 900.0); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, GameManagerLoadRules, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerSettings, theLoadWritesTheRepairedValuesBack) {
    markLaunchedBefore();
    store().setInt("NUMBER_OF_COINS", -40);
    store().setInt("COINS_BACKUP", 250);
    store().setInt("DAILY_MULTIPLE", 3);
    store().setInt("TOTAL_SHARES", -3);
    // Building the manager is enough to load, repair and save; the test makes no save call. After
    // the reopen the file holds the backup's 250 as the balance, the daily multiple raised from 3
    // to 10, and 1 in place of -3 shares.
    GameManager::sharedGameManager();
    engine::Settings::instance().open(settingsFile());
    EXPECT_EQ(store().getInt("NUMBER_OF_COINS"), 250);
    EXPECT_EQ(store().getInt("DAILY_MULTIPLE"), 10);
    EXPECT_EQ(store().getInt("TOTAL_SHARES"), 1);
}

// What a file written by hand or by a damaged run holds under the balance; the backup is 5000.
TEST_F(GameManagerSettings, aBalanceThatIsNoWholeNumberLoadsFromTheBackupAndTheFileIsKeptAside) {
    struct Case {
        const char* stored;
        int balance;
    };
    // 5000000000 is a whole number but too large for 32 bits, and 1e-400 is smaller than a double
    // can hold. The -7 differs from the rest: it is a readable whole number that falls back by the
    // rule for negative balances, so the check for a kept copy leaves it out.
    const Case cases[] = {
        {"true", 5000},   {"\"5000\"", 5000},   {"null", 5000}, {"[5000]", 5000}, {"{\"n\": 5000}", 5000},
        {"5000.5", 5000}, {"5000000000", 5000}, {"-7", 5000},   {"1e-400", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameManager::resetForTests();
        // All three markers are present, so neither the new-install defaults nor the one-time
        // reset takes part. Sound is stored as false because a missing flag loads as true; reading
        // false proves that the flag came from this file.
        const std::string bytes =
            std::string(R"({"firstRun": true, "lastWatchedFirstTime": true, "averageUsed": true,)") +
            R"("SOUND_IS_ON": false, "COINS_BACKUP": 5000, "NUMBER_OF_COINS": )" + c.stored + "}";
        std::filesystem::remove(settingsFile());
        std::ofstream(settingsFile(), std::ios::binary) << bytes;
        // The store has to take in the new bytes before the manager is built, since the load reads
        // what the store holds.
        store().open(settingsFile());
        GameManager* gm = GameManager::sharedGameManager();
        EXPECT_EQ(gm->getNumberOfCoins(), c.balance);
        EXPECT_FALSE(gm->getSoundEffectsOn()) << "the rest of the file still loads";
        if (std::string(c.stored) != "-7") {
            const std::string kept = store().keptCopyPath();
            ASSERT_FALSE(kept.empty());
            std::ifstream in(kept, std::ios::binary);
            // The copy must match the original byte for byte, including the value that could not
            // be used. It is removed afterwards so that it is not left over for the next row.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
            std::filesystem::remove(kept);
        }
        store().open(settingsFile());
        EXPECT_EQ(store().getInt("NUMBER_OF_COINS"), c.balance) << "the save wrote the balance back";
        EXPECT_EQ(store().getInt("COINS_BACKUP"), 5000);
    }
}

TEST_F(GameManagerSettings, aBalanceAndABackupThatAreNoWholeNumbersLoadAsThirty) {
    markLaunchedBefore();
    // A bool and a fraction are no more usable than negative numbers: with neither the balance nor
    // the backup readable, the load ends at the same fixed 30.
    store().setBool("NUMBER_OF_COINS", true);
    store().setDouble("COINS_BACKUP", 2.5);
    EXPECT_EQ(GameManager::sharedGameManager()->getNumberOfCoins(), 30);
}

TEST_F(GameManagerSettings, aMarkerOfAnotherKindStillMeansTheAppRanBefore) {
    // The marker is an int here, so its presence has to count and not its value as a bool.
    // Otherwise this launch would pass for a new install and replace the 4321 coins with the
    // defaults.
    store().setInt("firstRun", 1);
    store().setInt("NUMBER_OF_COINS", 4321);
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_EQ(gm->getNumberOfCoins(), 4321) << "not the new install's 120";
    EXPECT_TRUE(store().holdsBool("firstRun")) << "the marker is written again in its own kind";
    EXPECT_TRUE(store().getBool("firstRun"));
}

TEST_F(GameManagerSettings, aFlagOfAnotherKindTakesItsDefaultAndKeepsTheFileAside) {
    markLaunchedBefore();
    // A lenient read would turn this 0 into false. Expecting true below shows that the flag takes
    // its default and is not converted.
    store().setInt("SOUND_IS_ON", 0);
    store().setInt("NUMBER_OF_COINS", 800);
    // Puts the odd flag into the file before the manager loads, so that there is a file to keep
    // aside.
    store().flush();
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_TRUE(gm->getSoundEffectsOn());
    EXPECT_EQ(gm->getNumberOfCoins(), 800);
    EXPECT_FALSE(store().keptCopyPath().empty());
}

// ---------------------------------------------------------------- one write per frame

TEST_F(GameManagerSettings, severalSavesInOneTickMakeOneWrite) {
    GameManager* gm = GameManager::sharedGameManager();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    // Lets the scene start and any write left over from the launch finish before the count is
    // taken, so that the difference below belongs to the next tick alone.
    engine::Director::instance().tick(0);
    const uint64_t before = store().writeCount();
    // Three saves, each after a different change, run inside one callback. All three values are
    // read back from the file afterwards, so the single write has to carry the state after the
    // last save and not after the first.
    scene->scheduleOnce(
        [gm](float) {
            gm->setNumberOfCoins(900);
            gm->saveUserDefaults();
            gm->setNumberOfGamesPlayed(4);
            gm->saveUserDefaults();
            gm->saveTotalWinnings(gameThreeCardPoker, 60);
            gm->saveUserDefaults();
        },
        "round", 0.f);
    engine::Director::instance().tick(1.0 / 60);
    EXPECT_EQ(store().writeCount(), before + 1);
    store().open(settingsFile());
    EXPECT_EQ(store().getInt("NUMBER_OF_COINS"), 900);
    EXPECT_EQ(store().getInt("GAMES_PLAYED"), 4);
    EXPECT_EQ(store().getInt("TOTAL_3C"), 60);
}

// The app is killed right after the tick in which the rules settled a round: the child process
// ends with _exit, so nothing but what that tick wrote can reach the disk.
TEST_F(GameManagerSettings, aKillRightAfterTheSettlingTickFindsTheReturnsOnDisk) {
    GameManager* gm = GameManager::sharedGameManager();
    gm->setNumberOfCoins(1000);
    gm->saveUserDefaults();
    // The child works on its own copy of the manager and the store but on the same settings file.
    // Nothing it changes in memory reaches the parent, so the file is the one way the parent can
    // learn about the round.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        coins::takeStake(40);  // the deal
        gm->saveUserDefaults();
        // The hold falls due after half a second of ticks. The loop below stops at the first tick
        // that leaves something pending, so no later tick can do the writing in its place.
        scene->scheduleOnce([](float) { coins::holdPending(95); }, "settle", 0.5f);
        while (coins::pending() == 0) engine::Director::instance().tick(1.0 / 60);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that crashed or failed an assertion would leave the file in some other state, so its
    // normal end is checked before the balance is judged.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    gm = relaunch();
    // The file holds 1000 - 40 = 960 coins and a pending 95, which this launch pays: 1055.
    EXPECT_EQ(gm->getNumberOfCoins(), 1000 - 40 + 95);
}

// ---------------------------------------------------------------- a store that cannot write

namespace {

// Serves both as the number the finisher is registered under and as the stored table number. The
// two must agree for a launch to find the finisher.
constexpr int kTestTable = 77;

// A finisher that pays the record's only word.
std::optional<shell::FinishedRound> payTheWord(std::span<const int32_t> words) {
    // Any other number of words is refused by returning no round, so a record that was stored or
    // read back with the wrong length would show up as an unpaid round.
    if (words.size() != 1) return std::nullopt;
    shell::FinishedRound round;
    round.returns = words[0];
    return round;
}

// owed is the sum of what the row stores: 500 from the open round's single word, if there is one,
// plus pendingCredit. With both that is 500 + 250 = 750.
struct OwedCase {
    const char* name;
    bool openRound;
    double pendingCredit;
    int owed;
};

const OwedCase kOwedCases[] = {
    {"anOpenRound", true, 0, 500},
    {"aPendingCredit", false, 250, 250},
    {"both", true, 250, 750},
};

}  // namespace

class OwedWhenTheStoreCannotWrite : public GameManagerSettings,
                                    public ::testing::WithParamInterface<OwedCase> {
  protected:
    // A balance of 5000 and what the last run left owed, then two launches on a full disk: each
    // pays nothing, and leaving a table does not drop the round the launch could not pay.
    void launchTwiceOnAFullDisk() {
        const OwedCase& c = GetParam();
        shell::registerRoundFinisher(kTestTable, &payTheWord);
        markLaunchedBefore();
        store().setInt(key(Setting::NumberOfCoins), 5000);
        if (c.openRound) {
            store().setInt(key(Setting::OpenRoundTable), kTestTable);
            store().setInt(key(Setting::OpenRoundWords), 1);
            // Words are stored one per key, the prefix followed by the index counted from 0, and
            // the word count above must match the number of such keys.
            store().setInt(std::string(kOpenRoundWordKey) + "0", 500);
        }
        if (c.pendingCredit > 0) store().setDouble(key(Setting::PendingCredit), c.pendingCredit);
        // The starting state must be on disk before the disk fills up below, otherwise the
        // launches would have nothing to load.
        ASSERT_TRUE(store().flush());
        for (int launch = 0; launch < 2; ++launch) {
            // Declared inside the loop body, so the disk is full for the whole pass, from the load
            // to the save after leaving the table, and is released at the end of the pass.
            testsupport::FullDisk full;
            GameManager* gm = relaunch();
            EXPECT_TRUE(store().writeFailed()) << launch;
            EXPECT_EQ(gm->getNumberOfCoins(), 5000) << launch;
            // Reads 0 even in the rows that stored a credit of 250. What could not be dropped from
            // the file is kept out of the running game's pending amount as well as out of its
            // balance.
            EXPECT_EQ(gm->getPendingCredit(), 0) << launch;
            gm->clearOpenRound();  // a table left
            gm->saveUserDefaults();
            // Leaving a table normally drops the open round. Here the record must stay, because
            // its 500 coins have not been paid and clearing it would lose them.
            EXPECT_EQ(gm->getOpenRound().isOpen(), c.openRound) << launch;
        }
    }
    void expectPaidOnce(int coins) {
        // The first pass pays and the second shows that nothing is left to pay. For the row with
        // both debts the balance is 5000 + 750 = 5750 after either launch.
        for (int launch = 0; launch < 2; ++launch) {
            GameManager* gm = relaunch();
            EXPECT_FALSE(store().writeFailed()) << launch;
            EXPECT_EQ(gm->getNumberOfCoins(), coins) << launch;
            EXPECT_FALSE(gm->getOpenRound().isOpen()) << launch;
            EXPECT_EQ(gm->getPendingCredit(), 0) << launch;
        }
    }
};

// A launch that cannot drop what the last run left owed does not pay it: every launch would pay it
// again. The first launch that can write pays it once.
TEST_P(OwedWhenTheStoreCannotWrite, isPaidOnceByTheFirstLaunchThatCanWrite) {
    launchTwiceOnAFullDisk();
    expectPaidOnce(5000 + GetParam().owed);
}

// The disk frees during a run that could not pay, and a table deals a round of its own: the held
// round is settled into the saved credit beside the new one, and the next launch pays both once.
TEST_P(OwedWhenTheStoreCannotWrite, staysOwedWhenATableDealsAfterTheDiskFrees) {
    launchTwiceOnAFullDisk();
    GameManager* gm = nullptr;
    {
        // The scope ends the full disk while the manager launched under it stays in use. This
        // gives a run that held its debt back at launch but can write from here on.
        testsupport::FullDisk full;
        gm = relaunch();
    }
    // The new round takes the place of the stored record, so a held round has to move into the
    // saved credit first or its 500 coins would be overwritten. This run still shows 5000; for the
    // row with both debts the next launch pays 750 + 40 and reaches 5790.
    gm->setOpenRound({kTestTable, {40}});
    gm->saveUserDefaults();
    EXPECT_EQ(gm->getNumberOfCoins(), 5000);
    expectPaidOnce(5000 + GetParam().owed + 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwedWhenTheStoreCannotWrite, ::testing::ValuesIn(kOwedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerSettings, aSavedVideoStampBeyond32BitsSurvivesARestart) {
    // Just past what a signed 32-bit count of seconds can hold. Narrowed anywhere on the way, it
    // would turn negative, and a negative stamp loads as 0.
    const int64_t after2038 = (int64_t{1} << 31) + 1234;
    engine::Clock::setFixed(after2038);
    GameManager* gm = GameManager::sharedGameManager();
    // Without this extra launch, the one after the stamps would be the launch that does the
    // one-time reset, and the video stamp would be lost for that reason.
    gm = relaunch();  // creates the markers
    gm->setLastWatchedVideo();
    gm->setLastWatchedVideoBad();
    gm->saveUserDefaults();
    gm = relaunch();
    EXPECT_EQ(gm->getLastWatchedVideo(), static_cast<double>(after2038));
    EXPECT_EQ(gm->getLastWatchedVideoBad(), static_cast<double>(after2038));
}

TEST(SettingsTable, everyStoredKeyIsUpperCaseExceptTheThreeMarkers) {
    for (const SettingSpec& row : kSettings) {
        bool upper = true;
        for (char c : row.key) upper = upper && !(c >= 'a' && c <= 'z');
        // The equality works both ways: a key with a lower-case letter fails unless its row is a
        // marker, and a marker without one fails too. Digits and underscores have no effect.
        EXPECT_EQ(upper, row.use != SettingUse::Marker) << row.key;
    }
}

// ---------------------------------------------------------------- bookkeeping

class GameManagerBookkeeping : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        gm = GameManager::sharedGameManager();
    }
    GameManager* gm = nullptr;
};

TEST_F(GameManagerBookkeeping, aNegativeBalanceLeavesTheBackupAtTheLastNonNegativeOne) {
    gm->setNumberOfCoins(80);
    gm->setNumberOfCoins(-15);
    EXPECT_EQ(gm->getNumberOfCoins(), -15);
    EXPECT_EQ(gm->getCoinsBackup(), 80);
    gm->saveUserDefaults();
    // The save stores -15 with the backup of 80. The load rejects the negative balance and takes
    // the backup, so the relaunch shows 80.
    EXPECT_EQ(relaunch()->getNumberOfCoins(), 80);
}

TEST_F(GameManagerBookkeeping, theRunningAverageTruncatesEachStep) {
    gm->setAverageBetPerHand(25);
    EXPECT_EQ(gm->getAverageBetPerHand(), 25);
    EXPECT_EQ(gm->getAverageBetHands(), 1);
    // A hand with no bet still counts as a hand: (25 * 1 + 0) / 2 = 12.5, which is cut to 12.
    gm->setAverageBetPerHand(0);
    EXPECT_EQ(gm->getAverageBetPerHand(), 12);
    EXPECT_EQ(gm->getAverageBetHands(), 2);

    gm->clearAverageBet();
    // The old average is multiplied back by its hand count, so a fraction that was cut stays lost:
    // 5, then (5 + 6) / 2 = 5, then (5 * 2 + 6) / 3 = 5.
    for (int bet : {5, 6, 6}) gm->setAverageBetPerHand(bet);
    EXPECT_EQ(gm->getAverageBetPerHand(), 5);  // drifts below the true mean of 5.67
    EXPECT_EQ(gm->getAverageBetHands(), 3);
}

TEST_F(GameManagerBookkeeping, theAverageOfHugeBetsStaysInRangeInsteadOfWrapping) {
    // By the second bet the sum behind the average is twice INT32_MAX, more than 32 bits hold. The
    // bets after the loop are larger than any balance; the last one, added unclamped to that sum,
    // would overflow 64 bits as well.
    for (int i = 0; i < 3; ++i) gm->setAverageBetPerHand(INT32_MAX);
    EXPECT_EQ(gm->getAverageBetPerHand(), INT32_MAX);
    gm->setAverageBetPerHand(int64_t{1} << 40);
    EXPECT_EQ(gm->getAverageBetPerHand(), INT32_MAX);
    gm->setAverageBetPerHand(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(gm->getAverageBetPerHand(), INT32_MAX);
}

TEST_F(GameManagerBookkeeping, totalWinningsIgnoreUnknownGamesAndSaturate) {
    // Games are numbered 0 to 5, so 6 and -1 are the nearest numbers outside. Saving there must
    // leave all six totals alone, and reading there gives 0.
    gm->saveTotalWinnings(6, 500);
    gm->saveTotalWinnings(-1, 500);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(gm->getTotalWinnings(g), 0);
    EXPECT_EQ(gm->getTotalWinnings(-1), 0);
    EXPECT_EQ(gm->getTotalWinnings(6), 0);

    gm->saveTotalWinnings(gameRedDog, 300);
    // Totals are net figures, so a losing round lowers them: 300 - 120 = 180.
    gm->saveTotalWinnings(gameRedDog, -120);
    EXPECT_EQ(gm->getTotalWinnings(gameRedDog), 180);

    gm->saveTotalWinnings(gameLetItRide, INT32_MAX - 10);
    gm->saveTotalWinnings(gameLetItRide, 100);
    EXPECT_EQ(gm->getTotalWinnings(gameLetItRide), INT32_MAX);
    // A running total may fall below zero and stops at INT32_MIN. Replacing a negative total with
    // 0 is a rule of the load and does not apply here.
    gm->saveTotalWinnings(gameBlackjack, INT32_MIN);
    gm->saveTotalWinnings(gameBlackjack, -1);
    EXPECT_EQ(gm->getTotalWinnings(gameBlackjack), INT32_MIN);
    gm->saveTotalWinnings(gameFourCardPoker, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(gm->getTotalWinnings(gameFourCardPoker), INT32_MAX);
    // Starts from INT32_MAX, left by the line before, and has to cross the whole range and stop at
    // the other end.
    gm->saveTotalWinnings(gameFourCardPoker, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(gm->getTotalWinnings(gameFourCardPoker), INT32_MIN);
}

TEST_F(GameManagerBookkeeping, theDailyBonusIsDueOnAnyOtherDayOfTheMonth) {
    EXPECT_TRUE(gm->showDailyBonus());  // never taken
    // Stores the day of the month alone. With no whole date set, the bonus is judged by whether
    // that number differs from today's.
    gm->setToday(kToday);
    EXPECT_FALSE(gm->showDailyBonus());
    engine::Clock::advance(24 * 3600);
    EXPECT_TRUE(gm->showDailyBonus());
    engine::Clock::setFixed(kMarch15Noon + 31 * 24 * 3600);  // 15 April: the same day number
    EXPECT_FALSE(gm->showDailyBonus());
}

TEST_F(GameManagerBookkeeping, withTheWholeDateStoredTheSameDayOfALaterMonthIsANewDayAndAnEarlierDayIsNot) {
    gm->setToday(kToday);
    // Once a whole date is stored it decides in place of the day number. It is written as year,
    // month and day in one number, so dates compare as plain integers: 20240415 is above 20240315
    // and the bonus is due, while 20240314 is below it and the bonus is not.
    gm->setTodayDate(20240315);
    gm->setLastShareDay(kToday);
    gm->setLastShareDate(20240315);
    gm->saveUserDefaults();
    gm = relaunch();
    EXPECT_EQ(gm->getTodayDate(), 20240315);
    EXPECT_EQ(gm->getLastShareDate(), 20240315);
    EXPECT_FALSE(gm->showDailyBonus());
    EXPECT_FALSE(gm->getShareFB());
    engine::Clock::setFixed(kMarch15Noon + 31 * 24 * 3600);  // 15 April
    EXPECT_TRUE(gm->showDailyBonus());
    EXPECT_TRUE(gm->getShareFB());
    engine::Clock::setFixed(kMarch15Noon - 24 * 3600);  // the clock set back to the 14th
    EXPECT_FALSE(gm->showDailyBonus());
    EXPECT_FALSE(gm->getShareFB());
}

TEST_F(GameManagerBookkeeping, theShareRewardIsDueOnAnyOtherDayOfTheMonth) {
    EXPECT_TRUE(gm->getShareFB());
    gm->setLastShareDay(kToday);
    EXPECT_FALSE(gm->getShareFB());
    engine::Clock::advance(24 * 3600);
    EXPECT_TRUE(gm->getShareFB());
    gm->incrementTotalShares();
    gm->incrementTotalShares();
    EXPECT_EQ(gm->getTotalShares(), 2);
}

TEST_F(GameManagerBookkeeping, theVideoStampIsTheClockInSecondsAndIsSavedAtOnce) {
    gm->setLastWatchedVideo();
    EXPECT_EQ(gm->getLastWatchedVideo(), static_cast<double>(kMarch15Noon));
    // No saveUserDefaults() call stands between the setter and this read, so the setter has to
    // pass the stamp on to the store itself.
    EXPECT_EQ(store().getDouble("LAST_WATCHED"), static_cast<double>(kMarch15Noon));
    gm->setLastWatchedVideoBad();
    EXPECT_EQ(gm->getLastWatchedVideoBad(), gm->getLastWatchedVideo());
}

// ---------------------------------------------------------------- deck

struct CardCase {
    int index;
    PlayingCard card;
};

class MasterDeck : public ShellTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(MasterDeck, cardsRunHeartsSpadesDiamondsClubsAceToKing) {
    EXPECT_EQ(GameManager::sharedGameManager()->getCardAtIndex(GetParam().index), GetParam().card);
}

// The index is (suit - 1) * 13 + (rank - 1), with suits 1 to 4 and ranks 1 to 13. Index 37 is 2 *
// 13 + 11, so suit 3 and rank 12, the queen of diamonds. The third number is the card's value: an
// ace has 1, and a jack, queen or king has 10.
INSTANTIATE_TEST_SUITE_P(Cards, MasterDeck,
                         ::testing::Values(CardCase{0, {1, 1, 1, "hearts_ace.png"}},
                                           CardCase{9, {1, 10, 10, "hearts_10.png"}},
                                           CardCase{12, {1, 13, 10, "hearts_king.png"}},
                                           CardCase{13, {2, 1, 1, "spades_ace.png"}},
                                           CardCase{23, {2, 11, 10, "spades_jack.png"}},
                                           CardCase{37, {3, 12, 10, "diamonds_queen.png"}},
                                           CardCase{51, {4, 13, 10, "clubs_king.png"}}));

TEST_F(GameManagerSettings, anIndexOutsideTheDeckGivesTheDefaultCardAndALogLine) {
    GameManager* gm = GameManager::sharedGameManager();
    // 52 is one past the last card. The log is cleared for each index, so the single line counted
    // below comes from that one call.
    for (int i : {-1, 52, INT32_MIN}) {
        engine::clearLog();
        EXPECT_EQ(gm->getCardAtIndex(i), PlayingCard());
        EXPECT_EQ(engine::logLines().size(), 1u) << i;
    }
}

TEST_F(GameManagerSettings, aCopiedCardIsIndependentOfTheMasterDeck) {
    GameManager* gm = GameManager::sharedGameManager();
    PlayingCard copy = gm->getCardAtIndex(0);
    copy.image = "changed.png";
    EXPECT_EQ(gm->getCardAtIndex(0).image, "hearts_ace.png");
}

// ---------------------------------------------------------------- sound and banner

TEST_F(GameManagerBookkeeping, soundEffectsPlayOnceAtUnitPitchAndGainOnlyWhileTheSwitchIsOn) {
    gm->setSoundEffectsOn(false);
    gm->playSoundEffect("sound/MenuSound1.wav");
    EXPECT_TRUE(engine::Audio::instance().played().empty());
    gm->setSoundEffectsOn(true);
    gm->playSoundEffect("sound/coins.mp3");
    // One entry, not two: the sound asked for while the switch was off is dropped and does not
    // play once the switch is turned on.
    ASSERT_EQ(engine::Audio::instance().played().size(), 1u);
    const auto& p = engine::Audio::instance().played()[0];
    EXPECT_EQ(p.file, "sound/coins.mp3");
    EXPECT_FALSE(p.loop);
    EXPECT_EQ(p.pitch, 1.f);
    EXPECT_EQ(p.pan, 0.f);
    EXPECT_EQ(p.gain, 1.f);
}

TEST_F(GameManagerBookkeeping, bannerCallsUseTheLargePlacementOnTabletsAndTheSmallOneOnPhones) {
    for (bool tablet : {true, false}) {
        const std::string placement = tablet ? "bannerLarge" : "bannerSmall";
        // Clears what the other placement left behind, so that the last cached request and the log
        // lines checked below come from this pass.
        plugins::resetAll();
        engine::clearLog();
        gm->setBannerHeight(tablet);
        gm->cacheAdMobBanner();
        ASSERT_FALSE(plugins::AdMob::cachedRequests().empty());
        EXPECT_EQ(plugins::AdMob::cachedRequests().back(), placement);
        // Two lines are expected, one with the placement and one with the answer added. Either
        // answer is accepted, as long as the log agrees with the returned value.
        const bool available = gm->isBannerAvailable();
        EXPECT_TRUE(logged("QMLOG GameManager -  isBannerAvailable " + placement));
        EXPECT_TRUE(
            logged("QMLOG GameManager -  isBannerAvailable " + placement + (available ? " true" : " false")));
    }
}

// ---------------------------------------------------------------- scene switch

namespace {
int g_built = 0;
std::vector<engine::Scene*> g_scenes;
// A plain function has no fixture to keep its results in, so they go into the two globals, which
// SetUp() clears for each test. The tag carries the requested number, which lets a test tell which
// screen is running.
engine::Scene* countingFactory(int n) {
    ++g_built;
    engine::Scene* s = engine::Scene::create();
    s->setTag(n);
    g_scenes.push_back(s);
    return s;
}
}  // namespace

class SceneSwitch : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Director::instance().setView(std::make_unique<engine::View>("test", engine::Size(1024, 768)));
        gm = GameManager::sharedGameManager();
        gm->setSceneFactory(&countingFactory);
        g_built = 0;
        g_scenes.clear();
        first = engine::Scene::create();
        engine::Director::instance().runWithScene(first);
        // Comes last, so that tests counting log lines do not see those written by the launch and
        // the set-up.
        engine::clearLog();
    }
    GameManager* gm = nullptr;
    engine::Scene* first = nullptr;
};

TEST_F(SceneSwitch, numbersWithoutAScreenLeaveTheRunningSceneAndOnlyLogTheFirstLine) {
    for (int n : {10, 16, 20, 25, -1}) {
        engine::clearLog();
        gm->runScene(n);
        // One second outlasts the longest fade, so a switch started by mistake would have finished
        // and replaced the running scene by now.
        engine::Director::instance().runFor(1.0);
        EXPECT_EQ(engine::Director::instance().getRunningScene(), first) << n;
        ASSERT_EQ(engine::logLines().size(), 1u) << n;
        EXPECT_EQ(engine::logLines()[0], "QMLOG GameManager - runScene 1 ");
    }
    EXPECT_EQ(g_built, 0);
}

TEST_F(SceneSwitch, tablesFadeInThreeTenthsAndMenusInHalfASecond) {
    struct Case {
        int scene;
        double fade;
    };
    for (Case c : {Case{11, 0.3}, Case{6, 0.3}, Case{17, 0.5}, Case{0, 0.5}, Case{19, 0.5}}) {
        engine::Director& d = engine::Director::instance();
        engine::Scene* before = d.getRunningScene();
        gm->runScene(c.scene);
        // Stops 0.02 s short of the fade's end and then steps 0.02 s beyond it. For a table that
        // is 0.28 s, still fading, and 0.32 s, done.
        d.tick(c.fade - 0.02);
        EXPECT_TRUE(d.isInTransition()) << c.scene;
        d.tick(0.04);
        EXPECT_FALSE(d.isInTransition()) << c.scene;
        ASSERT_NE(d.getRunningScene(), before);
        EXPECT_EQ(d.getRunningScene()->getTag(), c.scene);
    }
}

TEST_F(SceneSwitch, theSameNumberTwiceBuildsTwoFreshScreens) {
    gm->runScene(17);
    // Longer than the half-second fade, so the first screen 17 is fully in place before the same
    // number is asked for again. Two builds then mean that the running screen was not reused.
    engine::Director::instance().runFor(0.6);
    gm->runScene(17);
    engine::Director::instance().runFor(0.6);
    ASSERT_EQ(g_built, 2);
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getTag(), 17);
}

TEST_F(SceneSwitch, menusAndTheStatisticsScreenLogAroundTheirBuild) {
    gm->runScene(17);
    // Checked without a tick in between: the lines are written during runScene() itself and not
    // when the fade runs.
    EXPECT_TRUE(logged("QMLOG GameManager - runScene 2 "));
    EXPECT_TRUE(logged("QMLOG GameManager - runScene 3 "));
    engine::clearLog();
    gm->runScene(19);
    EXPECT_TRUE(logged("QMLOG GameManager - runScene 12 "));
    EXPECT_TRUE(logged("QMLOG GameManager - runScene 13 "));
    engine::clearLog();
    gm->runScene(12);
    // Number 12 writes the opening line and nothing around its build.
    EXPECT_EQ(engine::logLines().size(), 1u);
    engine::Director::instance().runFor(1.0);
}

TEST_F(SceneSwitch, theSwitchNeitherSavesNorPlaysASound) {
    gm->setNumberOfCoins(777);
    gm->runScene(11);
    engine::Director::instance().runFor(0.5);
    // The new balance exists only in the manager. A caller that needs it on disk before a switch
    // has to save it first.
    EXPECT_NE(store().getInt("NUMBER_OF_COINS"), 777);
    EXPECT_TRUE(engine::Audio::instance().played().empty());
}

// ---------------------------------------------------------------- a round the last run left open

namespace {

// A finisher that pays what its record's first word says and counts it as a Three Card Poker
// round; it counts its calls.
int finisherCalls = 0;
std::optional<shell::FinishedRound> countedFinisher(std::span<const int32_t> words) {
    ++finisherCalls;
    // An empty record or a negative first word is refused. Tests use a first word of -1 to get a
    // record that reads well but is turned down by its finisher.
    if (words.empty() || words[0] < 0) return std::nullopt;
    shell::FinishedRound f;
    f.returns = words[0];
    f.net = words[0] - 25;
    f.largestWin = words.size() > 1 ? words[1] : 0;
    // -1 says that the round has no separate figure to record, so the judged win itself is stored.
    f.largestWinRecorded = words.size() > 2 ? words[2] : -1;
    f.achievements = {"ach_open_round"};
    return f;
}

class OpenRoundAtLaunch : public GameManagerSettings {
  protected:
    void SetUp() override {
        GameManagerSettings::SetUp();
        finisherCalls = 0;
        shell::registerRoundFinisher(sceneThreeCardPoker, &countedFinisher,
                                     {gameThreeCardPoker, "total_win_3card"});
        // The launch itself unlocks achievements and submits scores, so recording must be on
        // before a test starts one.
        plugins::GameService::setRecording(true);
    }
    void TearDown() override {
        // Registering a null finisher takes this one out again, so that it does not answer for a
        // round stored by a later test.
        shell::registerRoundFinisher(sceneThreeCardPoker, nullptr);
        GameManagerSettings::TearDown();
    }
    static std::vector<std::string> roundWordKeys() {
        std::vector<std::string> out;
        // The word count shares the prefix and is left out by name. The table key, OPEN_ROUND, has
        // no trailing underscore and does not match.
        for (const std::string& k : store().keys())
            if (k.rfind("OPEN_ROUND_", 0) == 0 && k != "OPEN_ROUND_WORDS") out.push_back(k);
        return out;
    }
};

}  // namespace

TEST_F(OpenRoundAtLaunch, aFinishedRoundCountsInTheStatisticsOnce) {
    GameManager* gm =
        launchOver(R"({"firstRun": true, "NUMBER_OF_COINS": 1000, "TOTAL_3C": 100, "LARGEST_SINGLE": 20,)"
                   R"( "OPEN_ROUND": 11, "OPEN_ROUND_WORDS": 2, "OPEN_ROUND_0": 65, "OPEN_ROUND_1": 40})");
    // The first word pays 65 coins: 1000 + 65 = 1065. The net is 65 - 25 = 40, so the game's total
    // goes from 100 to 140, and the second word, 40, beats the largest win of 20. The leaderboard
    // receives the new total and not the round's own result.
    EXPECT_EQ(gm->getNumberOfCoins(), 1065);
    EXPECT_EQ(gm->getTotalWinnings(gameThreeCardPoker), 140);
    EXPECT_EQ(gm->getLargestSingleWin(), 40);
    EXPECT_EQ(plugins::GameService::unlockedAchievements(), std::vector<std::string>{"ach_open_round"});
    ASSERT_FALSE(plugins::GameService::submittedScores().empty());
    EXPECT_EQ(plugins::GameService::submittedScores().back().leaderboard, "total_win_3card");
    EXPECT_EQ(plugins::GameService::submittedScores().back().score, 140);
    gm = relaunch();
    EXPECT_EQ(gm->getNumberOfCoins(), 1065);
    EXPECT_EQ(gm->getTotalWinnings(gameThreeCardPoker), 140) << "counted once";
    EXPECT_EQ(finisherCalls, 1);
}

TEST_F(OpenRoundAtLaunch, theLargestWinIsJudgedByOneFigureAndStoredAsTheOtherWhereTheTableDoes) {
    struct Case {
        int32_t before, judged, recorded, after;
    };
    // The judged figure is compared with the stored record, and when it is larger the recorded
    // figure is stored, or the judged one if that is -1. So 30 against 20 stores 55, while 15
    // against 20 changes nothing although 55 is larger than 20.
    for (const Case c :
         {Case{20, 30, -1, 30}, Case{20, 10, -1, 20}, Case{20, 30, 55, 55}, Case{20, 15, 55, 20}}) {
        SCOPED_TRACE(c.judged);
        GameManager* gm =
            launchOver(R"({"firstRun": true, "LARGEST_SINGLE": )" + std::to_string(c.before) +
                       R"(, "OPEN_ROUND": 11, "OPEN_ROUND_WORDS": 3, "OPEN_ROUND_0": 0, "OPEN_ROUND_1": )" +
                       std::to_string(c.judged) + R"(, "OPEN_ROUND_2": )" + std::to_string(c.recorded) + "}");
        EXPECT_EQ(gm->getLargestSingleWin(), c.after);
    }
}

TEST_F(OpenRoundAtLaunch, aWordOfAnotherKindOrMissingRefusesTheRecordAndLeavesNoWordBehind) {
    // Word 1 is a string, a fraction, a bool or an array, or is missing while a word 2 lies beyond
    // the declared count. Word 0 is a good 400 throughout, so a record accepted in part would show
    // up as extra coins. The finisher must not even be called.
    for (const char* word :
         {R"("OPEN_ROUND_1": "150")", R"("OPEN_ROUND_1": 150.5)", R"("OPEN_ROUND_1": true)",
          R"("OPEN_ROUND_1": [150])", R"("OPEN_ROUND_2": 150)"}) {
        SCOPED_TRACE(word);
        finisherCalls = 0;
        GameManager* gm =
            launchOver(std::string(R"({"firstRun": true, "NUMBER_OF_COINS": 1000, "OPEN_ROUND": 11,)") +
                       R"( "OPEN_ROUND_WORDS": 2, "OPEN_ROUND_0": 400, )" + word + "}");
        EXPECT_EQ(finisherCalls, 0);
        EXPECT_EQ(gm->getNumberOfCoins(), 1000);
        EXPECT_FALSE(gm->getOpenRound().isOpen());
        store().open(settingsFile());
        EXPECT_EQ(roundWordKeys(), std::vector<std::string>{});
        EXPECT_EQ(store().getInt("OPEN_ROUND", -1), 0);
    }
}

TEST_F(OpenRoundAtLaunch, aRefusedRecordTakesEveryWordKeyWithItHoweverLong) {
    // Longer than a record may be, refused by its finisher, and words beyond a shorter record.
    for (const auto& [words, declared] : std::vector<std::pair<int, int>>{{300, 300}, {3, 3}, {40, 2}}) {
        SCOPED_TRACE(words);
        std::string json =
            R"({"firstRun": true, "OPEN_ROUND": 11, "OPEN_ROUND_WORDS": )" + std::to_string(declared);
        // The first word is -1, which the finisher refuses, so even the short record of three good
        // words is turned down. In the last case two words are declared and 38 more lie beyond
        // them.
        for (int i = 0; i < words; ++i)
            json += ", \"OPEN_ROUND_" + std::to_string(i) + "\": " + (i == 0 ? "-1" : "7");
        // Index 7 is normally written as OPEN_ROUND_7. A clean-up that built key names from
        // indexes would miss this spelling.
        json += R"(, "OPEN_ROUND_007": 1})";
        GameManager* gm = launchOver(json);
        EXPECT_FALSE(gm->getOpenRound().isOpen());
        store().open(settingsFile());
        EXPECT_EQ(roundWordKeys(), std::vector<std::string>{});
    }
}

TEST_F(GameManagerSettings, everyKeyOfAnotherKindKeepsOneCopyOverTenLaunches) {
    for (const char* value : {R"("firstRun": 1)", R"("averageUsed": 0)", R"("lastWatchedFirstTime": "yes")",
                              R"("MUSIC_IS_ON": 3)", R"("NUMBER_OF_COINS": true)",
                              R"("TODAY_DATE": "20240315")", R"("OPEN_ROUND_3": "x")"}) {
        SCOPED_TRACE(value);
        // Copies kept for the previous value are removed, so that the count at the end belongs to
        // this one.
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            if (entry.path().filename().string().find(".kept-") != std::string::npos)
                std::filesystem::remove(entry.path());
        std::string json = "{";
        // Writes the markers properly except the one under test, which leaves a single key of the
        // wrong kind and avoids naming the same key twice.
        for (const char* marker : {"firstRun", "averageUsed", "lastWatchedFirstTime"})
            if (std::string(value).find(marker) == std::string::npos)
                json += std::string("\"") + marker + "\": true, ";
        std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << json << value << "}";
        // The first launch has to write the odd key back in its proper kind, so that the nine
        // after it find nothing more to keep aside. If it stayed in the file, up to ten copies
        // would pile up.
        for (int launch = 0; launch < 10; ++launch) {
            relaunch();
            engine::Clock::advance(1);  // each launch would name its copy apart
        }
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            kept += entry.path().filename().string().find(".kept-") != std::string::npos;
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(GameManagerSettings, aDayStampThatIsNoDateOrLiesAheadWithholdsARewardForOneDayAtMost) {
    // Launched on 15 March 2024; the reward was last taken on the 14th (by the day of the month).
    struct Case {
        int32_t stamp;
        bool dueToday;
        int32_t storedAs;
    };
    // A real date ahead of the clock, such as 20991231 or 20240316, is pulled back to today and
    // withholds the reward today. A number that is no date, such as month 13, 30 February or a
    // negative one, becomes 0; the day number then decides, and 14 against 15 means due. The real
    // past date 20240314 is kept and is due as well.
    for (const Case c : {Case{20991231, false, 20240315}, Case{2147483647, true, 0}, Case{20241399, true, 0},
                         Case{20240230, true, 0}, Case{-20240314, true, 0}, Case{20240314, true, 20240314},
                         Case{20240316, false, 20240315}}) {
        SCOPED_TRACE(c.stamp);
        // The previous case ended a day later, so the clock is put back before each launch.
        engine::Clock::setFixed(kMarch15Noon);
        const std::string s = std::to_string(c.stamp);
        GameManager* gm =
            launchOver(R"({"firstRun": true, "TODAY": 14, "LAST_SHARE_DAY": 14, "TODAY_DATE": )" + s +
                       R"(, "LAST_SHARE_DATE": )" + s + "}");
        EXPECT_EQ(gm->showDailyBonus(), c.dueToday);
        EXPECT_EQ(gm->getShareFB(), c.dueToday);
        EXPECT_EQ(gm->getTodayDate(), c.storedAs);
        EXPECT_EQ(gm->getLastShareDate(), c.storedAs);
        // On the 16th a stamp pulled back to 20240315 lies in the past, and for a dropped stamp
        // the day number 14 still differs from 16. Both rewards are due in all cases.
        engine::Clock::advance(24 * 3600);
        gm = relaunch();
        EXPECT_TRUE(gm->showDailyBonus()) << "the next day";
        EXPECT_TRUE(gm->getShareFB()) << "the next day";
    }
}

TEST_F(GameManagerSettings, theClockSetBackPaysNothingAgainOnTheEarlierDay) {
    engine::Clock::setFixed(kMarch15Noon);
    GameManager* gm = launchOver(R"({"firstRun": true})");
    gm->setToday(kToday);
    gm->setTodayDate(20240315);
    gm->setLastShareDay(kToday);
    gm->setLastShareDate(20240315);
    gm->saveUserDefaults();
    engine::Clock::setFixed(kMarch15Noon - 24 * 3600);
    // The day number alone, 15 against 14, would make both rewards due again. The whole date
    // prevents that: 20240315 lies ahead of the clock at this launch, so it counts as taken today.
    gm = relaunch();
    EXPECT_FALSE(gm->showDailyBonus());
    EXPECT_FALSE(gm->getShareFB());
}
