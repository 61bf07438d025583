#include "shell/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "bonus/BonusRules.h"
#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/GameService.h"
#include "shell/CardText.h"
#include "shell/SettingsKeys.h"

GameManager* GameManager::m_mySingleton = nullptr;

namespace {

engine::Settings& store() { return engine::Settings::instance(); }
std::string keyOf(Setting s) { return std::string(settingKey(s)); }

// A key that holds a value of another kind is not a missing key: the file is kept aside before the
// next save replaces the value, and the caller decides what the value becomes.
bool unreadable(Setting s, bool readable) {
    const std::string k = keyOf(s);
    if (readable || !store().hasKey(k)) return false;
    engine::log("QMLOG GameManager - %s holds no value of its kind", k.c_str());
    store().keepCopyAside(k + " holds no value of its kind");
    return true;
}

bool readBool(Setting s) {
    const bool missing = settingSpec(s).whenMissing != 0;
    if (unreadable(s, store().holdsBool(keyOf(s)))) return missing;
    return store().getBool(keyOf(s), missing);
}

// A marker of another kind was still written by an earlier launch: it counts as set, and is written
// again in its own kind (no save writes markers), so the next launch keeps no second copy.
bool readMarker(Setting s) {
    if (unreadable(s, store().holdsBool(keyOf(s)))) {
        store().setBool(keyOf(s), true);
        return true;
    }
    return store().getBool(keyOf(s), false);
}

int32_t readInt(Setting s, int32_t whenUnreadable) {
    if (unreadable(s, store().holdsInt(keyOf(s)))) return whenUnreadable;
    return store().getInt(keyOf(s), static_cast<int>(settingSpec(s).whenMissing));
}

int32_t readInt(Setting s) { return readInt(s, static_cast<int32_t>(settingSpec(s).whenMissing)); }

double readDouble(Setting s) {
    if (unreadable(s, store().holdsNumber(keyOf(s)))) return settingSpec(s).whenMissing;
    return store().getDouble(keyOf(s), settingSpec(s).whenMissing);
}

// Largest whole number a double holds exactly; a stored stamp beyond it (or not finite, or
// negative) is not a time this app wrote.
constexpr double kMaxExactSeconds = 9007199254740992.0;

/// A stored time stamp in whole seconds, truncated toward zero; 0 when it cannot be one.
int64_t readSeconds(Setting s) {
    const double v = readDouble(s);
    if (!std::isfinite(v) || v < 0 || v > kMaxExactSeconds) return 0;
    return static_cast<int64_t>(v);
}

// Pending credit is whole coins; anything else in the store is not an amount this app wrote.
int64_t readPendingCredit() {
    const double v = readDouble(Setting::PendingCredit);
    if (!std::isfinite(v) || v <= 0) return 0;
    if (v > kMaxExactSeconds) return static_cast<int64_t>(kMaxExactSeconds);
    return static_cast<int64_t>(v);
}

// A stored day stamp as the day gates take it: 0 (absent) when it is no calendar date, and today
// when it lies after today, so a damaged or future stamp withholds a reward for one day at most.
int32_t settledStamp(int32_t stamp) {
    if (!bonus::isCalendarDate(stamp)) return 0;
    return std::min(stamp, bonus::dateStamp(GameManager::localDay()));
}

std::string openRoundWordKey(std::size_t i) { return std::string(kOpenRoundWordKey) + std::to_string(i); }

// A stored word key ("OPEN_ROUND_" and digits) that lies beyond a record of `words` words.
bool strayRoundWord(const std::string& key, std::size_t words) {
    const std::size_t n = kOpenRoundWordKey.size();
    if (key.size() <= n || key.compare(0, n, kOpenRoundWordKey) != 0) return false;
    std::size_t index = 0;
    for (std::size_t at = n; at < key.size(); ++at) {
        if (key[at] < '0' || key[at] > '9') return false;
        index = std::min<std::size_t>(10 * index + static_cast<std::size_t>(key[at] - '0'), words);
    }
    // A word of the record is written under its own key only ("OPEN_ROUND_07" is not word 7).
    return index >= words || key != openRoundWordKey(index);
}

// The round a table saved and did not settle, read back as it was written; an empty round when
// nothing is open or the record is not one the app wrote (a word missing or of another kind).
shell::OpenRound readOpenRound() {
    shell::OpenRound round;
    const int table = readInt(Setting::OpenRoundTable);
    const int words = readInt(Setting::OpenRoundWords);
    if (table == 0 || words <= 0 || static_cast<std::size_t>(words) > shell::kMaxOpenRoundWords) return round;
    for (std::size_t i = 0; i < static_cast<std::size_t>(words); ++i) {
        const std::string key = openRoundWordKey(i);
        if (!store().holdsInt(key)) {
            if (store().hasKey(key)) store().keepCopyAside(key + " holds no value of its kind");
            engine::log("QMLOG GameManager - the open round of scene %d lacks word %zu; it is dropped", table,
                        i);
            return {};
        }
        round.words.push_back(store().getInt(key, 0));
    }
    round.table = table;
    return round;
}

}  // namespace

GameManager* GameManager::sharedGameManager() {
    if (!m_mySingleton) m_mySingleton = new GameManager();
    return m_mySingleton;
}

void GameManager::resetForTests() {
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

GameManager::GameManager() : adTestDevices_(settingSpec(Setting::AdTestDevices).text) {
    initDeckOfCards();
    loadUserDefaults();
    saveUserDefaults();
}

void GameManager::initDeckOfCards() {
    const auto deck = shell::standardDeck();
    std::copy(deck.begin(), deck.end(), deckOfCards_.begin());
}

PlayingCard GameManager::getCardAtIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(deckOfCards_.size())) {
        engine::log("QMLOG GameManager - getCardAtIndex %d is outside the deck", i);
        return PlayingCard();
    }
    return deckOfCards_[static_cast<std::size_t>(i)];
}

void GameManager::loadUserDefaults() {
    if (!readMarker(Setting::FirstRun)) {
        // First launch: the constructor's defaults stand and its save writes them.
        store().setBool(keyOf(Setting::FirstRun), true);
        store().save();
        return;
    }

    musicOn_ = readBool(Setting::MusicOn);
    soundEffectsOn_ = readBool(Setting::SoundEffectsOn);
    showFacebook_ = readBool(Setting::ShowFacebook);
    displayBonusDownload_ = readBool(Setting::DisplayBonusDownload);
    today_ = readInt(Setting::Today);
    todayDate_ = settledStamp(readInt(Setting::TodayDate));
    lastShareDay_ = readInt(Setting::LastShareDay);
    lastShareDate_ = settledStamp(readInt(Setting::LastShareDate));
    totalShares_ = readInt(Setting::TotalShares);
    if (totalShares_ < 0) totalShares_ = 1;

    if (readMarker(Setting::LastWatchedFirstTime)) {
        lastWatchedVideo_ = readSeconds(Setting::LastWatchedVideo);
        lastWatchedVideoBad_ = readSeconds(Setting::LastWatchedVideoBad);
    } else {
        store().setBool(keyOf(Setting::LastWatchedFirstTime), true);
        lastWatchedVideo_ = 0;
    }

    showUpdate_ = readBool(Setting::ShowUpdate);
    show10Hands_ = readBool(Setting::Show10Hands);
    showFinger_ = readBool(Setting::ShowFinger);

    valueBetweenInterAds_ = readInt(Setting::ValueBetweenInterAds);
    if (valueBetweenInterAds_ < 0) valueBetweenInterAds_ = 10;

    if (readMarker(Setting::AverageUsed)) {
        averageBetHands_ = readInt(Setting::AverageBetHands);
        averageBetPerHand_ = readInt(Setting::AverageBetPerHand);
    } else {
        store().setBool(keyOf(Setting::AverageUsed), true);
        averageBetHands_ = 0;
        averageBetPerHand_ = 0;
    }

    // A balance that cannot be read as a whole number falls back as a negative one does.
    numberOfCoins_ = readInt(Setting::NumberOfCoins, -1);
    freeCoinsMultiple_ = readInt(Setting::FreeCoinsMultiple);
    if (freeCoinsMultiple_ < 10) freeCoinsMultiple_ = 10;

    static constexpr Setting kTotals[6] = {Setting::TotalLIR, Setting::Total3C,  Setting::Total4C,
                                           Setting::TotalBJ,  Setting::TotalRDP, Setting::TotalASP};
    for (std::size_t g = 0; g < 6; ++g) {
        totalWinnings_[g] = readInt(kTotals[g]);
        if (totalWinnings_[g] < 0) totalWinnings_[g] = 0;
    }

    coinsBackup_ = readInt(Setting::CoinsBackup, -1);
    if (numberOfCoins_ < 0) numberOfCoins_ = coinsBackup_ >= 0 ? coinsBackup_ : 30;

    largestSingleWin_ = readInt(Setting::LargestSingleWin);

    // A round dealt in the last run and never settled is finished now, with the decisions that risk
    // no more coins, and counted as played. A table whose finisher is not registered keeps its
    // record for a later launch.
    openRound_ = readOpenRound();
    // What the last run left owed is paid only where this launch can write: a store that cannot
    // would pay it again at every launch, and the round stays open until a write can drop it.
    const bool owesSomething = readPendingCredit() > 0 || openRound_.isOpen();
    const bool canPay = !owesSomething || store().flush();
    int64_t finished = 0;
    if (canPay && openRound_.isOpen() && shell::roundFinisher(openRound_.table)) finished = finishOpenRound();

    // A round settled in the last run but not credited before it ended is paid now; the
    // constructor's save then writes the balance and the cleared amount together.
    constexpr int64_t kOwedCap = int64_t{1} << 53;
    if (const int64_t owed = std::min(readPendingCredit() + finished, kOwedCap); owed > 0 && canPay) {
        engine::log("QMLOG GameManager - crediting %lld coins settled in the last run",
                    static_cast<long long>(owed));
        setNumberOfCoins(addSaturating(numberOfCoins_, owed));
    }
    pendingCredit_ = 0;
    unpaid_ = canPay ? Unpaid{} : Unpaid{openRound_.isOpen(), readPendingCredit()};

    handsDealt_ = readInt(Setting::HandsDealt);
    describedAP_ = readBool(Setting::DescribedAP);
    describedAD_ = readBool(Setting::DescribedAD);
    describedBJ_ = readBool(Setting::DescribedBJ);
    describedLIR_ = readBool(Setting::DescribedLIR);
    described3C_ = readBool(Setting::Described3C);
    described4C_ = readBool(Setting::Described4C);
    numberOfGamesPlayed_ = readInt(Setting::NumberOfGamesPlayed);

    store().save();
}

void GameManager::saveUserDefaults() {
    for (const SettingSpec& row : kSettings) {
        if (row.use != SettingUse::Saved) continue;
        const std::string key(row.key);
        // clang-format off
        switch (row.id) {
            case Setting::MusicOn:
                store().setBool(key, musicOn_);
                break;
            case Setting::SoundEffectsOn:
                store().setBool(key, soundEffectsOn_);
                break;
            case Setting::ShowFacebook:
                store().setBool(key, showFacebook_);
                break;
            case Setting::DisplayBonusDownload:
                store().setBool(key, displayBonusDownload_);
                break;
            case Setting::Today:
                store().setInt(key, today_);
                break;
            case Setting::LastShareDay:
                store().setInt(key, lastShareDay_);
                break;
            case Setting::TotalShares:
                store().setInt(key, totalShares_);
                break;
            case Setting::LargestSingleWin:
                store().setInt(key, largestSingleWin_);
                break;
            case Setting::LastWatchedVideo:
                store().setDouble(key, static_cast<double>(lastWatchedVideo_));
                break;
            case Setting::LastWatchedVideoBad:
                store().setDouble(key, static_cast<double>(lastWatchedVideoBad_));
                break;
            case Setting::Show10Hands:
                store().setBool(key, show10Hands_);
                break;
            case Setting::ShowUpdate:
                store().setBool(key, showUpdate_);
                break;
            case Setting::ShowFinger:
                store().setBool(key, showFinger_);
                break;
            case Setting::NumberOfCoins:
                store().setInt(key, numberOfCoins_);
                break;
            case Setting::FreeCoinsMultiple:
                store().setInt(key, freeCoinsMultiple_);
                break;
            case Setting::CoinsBackup:
                store().setInt(key, coinsBackup_);
                break;
            case Setting::HandsDealt:
                store().setInt(key, handsDealt_);
                break;
            case Setting::DescribedAP:
                store().setBool(key, describedAP_);
                break;
            case Setting::DescribedAD:
                store().setBool(key, describedAD_);
                break;
            case Setting::DescribedBJ:
                store().setBool(key, describedBJ_);
                break;
            case Setting::DescribedLIR:
                store().setBool(key, describedLIR_);
                break;
            case Setting::Described3C:
                store().setBool(key, described3C_);
                break;
            case Setting::Described4C:
                store().setBool(key, described4C_);
                break;
            case Setting::NumberOfGamesPlayed:
                store().setInt(key, numberOfGamesPlayed_);
                break;
            case Setting::ValueBetweenInterAds:
                store().setInt(key, valueBetweenInterAds_);
                break;
            case Setting::AverageBetPerHand:
                store().setInt(key, averageBetPerHand_);
                break;
            case Setting::AverageBetHands:
                store().setInt(key, averageBetHands_);
                break;
            case Setting::TotalLIR:
                store().setInt(key, totalWinnings_[gameLetItRide]);
                break;
            case Setting::Total3C:
                store().setInt(key, totalWinnings_[gameThreeCardPoker]);
                break;
            case Setting::Total4C:
                store().setInt(key, totalWinnings_[gameFourCardPoker]);
                break;
            case Setting::TotalBJ:
                store().setInt(key, totalWinnings_[gameBlackjack]);
                break;
            case Setting::TotalRDP:
                store().setInt(key, totalWinnings_[gameRedDog]);
                break;
            case Setting::TotalASP:
                store().setInt(key, totalWinnings_[gameAsianStud]);
                break;
            case Setting::TodayDate:
                store().setInt(key, todayDate_);
                break;
            case Setting::LastShareDate:
                store().setInt(key, lastShareDate_);
                break;
            case Setting::PendingCredit:
                store().setDouble(key, static_cast<double>(addSaturating64(pendingCredit_, unpaid_.credit)));
                break;
            case Setting::OpenRoundTable:
                store().setInt(key, openRound_.table);
                break;
            case Setting::OpenRoundWords:
                store().setInt(key, static_cast<int>(openRound_.words.size()));
                break;
            default:
                engine::log("QMLOG GameManager - no field saved for key %s", key.c_str());
                break;
        }
        // clang-format on
    }
    for (std::size_t i = 0; i < openRound_.words.size(); ++i)
        store().setInt(openRoundWordKey(i), openRound_.words[i]);
    // Every word beyond the record goes, however many an earlier or a damaged record left.
    for (const std::string& key : store().keys())
        if (strayRoundWord(key, openRound_.words.size())) store().remove(key);
    // Written now, or once at the end of the frame when called inside one.
    store().save();
}

void GameManager::clearOpenRound() {
    if (!unpaid_.roundHeld) openRound_ = {};
}

int64_t GameManager::finishOpenRound() {
    if (unpaid_.roundHeld) return 0;
    const shell::OpenRound round = std::exchange(openRound_, {});
    const shell::RoundFinisher finish = shell::roundFinisher(round.table);
    if (!round.isOpen() || !finish) return 0;
    const std::optional<shell::FinishedRound> finished = finish(round.words);
    if (!finished || finished->returns < 0) {
        engine::log("QMLOG GameManager - the open round of scene %d cannot be read; it is dropped",
                    round.table);
        return 0;
    }
    countFinishedRound(*finished, shell::roundCounters(round.table));
    engine::log("QMLOG GameManager - finished the open round of scene %d: %lld coins", round.table,
                static_cast<long long>(finished->returns));
    return finished->returns;
}

void GameManager::countFinishedRound(const shell::FinishedRound& finished, shell::RoundCounters counters) {
    if (counters.game >= 0) {
        saveTotalWinnings(counters.game, finished.net);
        if (counters.winningsBoard)
            plugins::GameService::submitScore(counters.winningsBoard, getTotalWinnings(counters.game));
    }
    if (finished.largestWin > largestSingleWin_)
        largestSingleWin_ = saturateToInt32(finished.largestWinRecorded >= 0 ? finished.largestWinRecorded
                                                                             : finished.largestWin);
    for (std::string_view achievement : finished.achievements)
        plugins::GameService::unlockAchievement(std::string(achievement));
}

void GameManager::setOpenRound(shell::OpenRound round) {
    // A table deals over the round the launch could not pay: that round is settled into the unpaid
    // credit, saved with the new round and paid by the next launch that can write.
    if (std::exchange(unpaid_.roundHeld, false) && shell::roundFinisher(openRound_.table))
        unpaid_.credit = addSaturating64(unpaid_.credit, finishOpenRound());
    if (round.words.size() > shell::kMaxOpenRoundWords) {
        engine::log("QMLOG GameManager - a round of %zu words is too long to keep", round.words.size());
        openRound_ = {};
        return;
    }
    openRound_ = std::move(round);
}

void GameManager::setNumberOfCoins(int n) {
    numberOfCoins_ = n;
    if (n >= 0) coinsBackup_ = n;
}

void GameManager::setAverageBetPerHand(int64_t bet) {
    // 64-bit so a long run of large bets cannot wrap the sum; the result saturates into 32 bits.
    const int64_t hands = static_cast<int64_t>(averageBetHands_) + 1;
    const int64_t sum = static_cast<int64_t>(averageBetPerHand_) * averageBetHands_ + saturateToInt32(bet);
    averageBetPerHand_ = saturateToInt32(sum / hands);
    averageBetHands_ = saturateToInt32(hands);
}

void GameManager::saveTotalWinnings(int game, int64_t amount) {
    if (game < 0 || game >= static_cast<int>(totalWinnings_.size())) return;
    auto& total = totalWinnings_[static_cast<std::size_t>(game)];
    total = addSaturating(total, amount);
}

int GameManager::getTotalWinnings(int game) const {
    if (game < 0 || game >= static_cast<int>(totalWinnings_.size())) return 0;
    return totalWinnings_[static_cast<std::size_t>(game)];
}

bonus::CalendarDay GameManager::localDay() {
    const engine::LocalTime t = engine::Clock::localTime();
    return {t.year, t.month, t.mday};
}

bool GameManager::showDailyBonus() const { return bonus::dayIsNew(localDay(), today_, todayDate_); }

bool GameManager::getShareFB() const { return bonus::dayIsNew(localDay(), lastShareDay_, lastShareDate_); }

void GameManager::incrementTotalShares() { totalShares_ = addSaturating(totalShares_, 1); }

void GameManager::setLastWatchedVideo() {
    lastWatchedVideo_ = engine::Clock::now();
    saveUserDefaults();
}

float GameManager::fadeSecondsFor(int scene) {
    switch (scene) {
        case sceneMainMenu1:
        case sceneMainMenu2:
        case sceneMainMenu1BJ:
        case sceneMainMenu2BJ:
        case sceneStore:
        case sceneStoreLIR1Hand:
        case sceneSplash:
        case sceneGameSelection:
        case sceneOtherGames:
        case sceneLeaderboard:
            return 0.5f;
        case sceneDailyBonus:
        case sceneLetItRide1Hand:
        case sceneLetItRide:
        case sceneThreeCardPoker:
        case sceneFourCardPoker:
        case sceneRedDog:
        case sceneBlackjack:
        case sceneAsianStud:
            return 0.3f;
        default:
            return -1.f;
    }
}

void GameManager::runScene(int scene) {
    engine::log("QMLOG GameManager - runScene 1 ");
    const float fade = fadeSecondsFor(scene);
    if (fade < 0) return;
    if (!sceneFactory_) {
        engine::log("QMLOG GameManager - runScene %d without a scene list", scene);
        return;
    }
    const bool menuLog = scene == sceneMainMenu1 || scene == sceneMainMenu1BJ || scene == sceneSplash ||
                         scene == sceneGameSelection || scene == sceneOtherGames;
    const bool statsLog = scene == sceneLeaderboard;
    if (menuLog) engine::log("QMLOG GameManager - runScene 2 ");
    if (statsLog) engine::log("QMLOG GameManager - runScene 12 ");
    engine::Scene* next = sceneFactory_(scene);
    if (menuLog) engine::log("QMLOG GameManager - runScene 3 ");
    if (statsLog) engine::log("QMLOG GameManager - runScene 13 ");
    if (!next) {
        engine::log("QMLOG GameManager - runScene %d built no scene", scene);
        return;
    }
    engine::Director::instance().replaceSceneWithFade(next, fade);
}

void GameManager::playSoundEffect(const std::string& file) const {
    if (!soundEffectsOn_) return;
    engine::Audio::instance().playEffect(file, false, 1.f, 0.f, 1.f);
}

void GameManager::cacheAdMobBanner() const {
    engine::log("QMLOG GameManager - cacheAdMobBanner %s", bannerPlacement());
    plugins::AdMob::cache(bannerPlacement());
}

bool GameManager::isBannerAvailable() const {
    engine::log("QMLOG GameManager -  isBannerAvailable %s", bannerPlacement());
    const bool available = plugins::AdMob::isAvailable(bannerPlacement());
    engine::log("QMLOG GameManager -  isBannerAvailable %s %s", bannerPlacement(),
                available ? "true" : "false");
    return available;
}

void GameManager::showBannerAd() const {}
