/*
 * Simulates a game service that keeps scores, achievements and sign-in state in memory.
 * Submitting, unlocking and signing in update the static state at once and queue a call-back with
 * the outcome worked out at that moment; the show calls are merely recorded. Two kinds of record
 * exist side by side: full request logs kept only while recording, and compact summaries kept
 * regardless. Being signed in is not a condition for any of it.
 */
#include "plugins/GameService.h"

#include <algorithm>
#include <set>

#include "Queue.h"
#include "engine/Platform.h"

namespace plugins {
namespace {

struct GameServiceState {
    GameServiceListener* listener = nullptr;
    bool signedIn = false;
    bool signinSucceeds = true;
    int signinRequests = 0;
    bool recording = false;
    std::vector<GameService::Score> scores;  // only while recording
    // Highest score for each leaderboard, which decides whether a new one counts as best.
    std::map<std::string, long> best;
    // Latest score for each leaderboard, even when it is lower than the best.
    std::vector<GameService::Score> lastScores;
    std::vector<std::string> achievements;  // only while recording
    std::set<std::string> unlocked;
    std::vector<std::string> unlockedInOrder;
    std::vector<std::string> leaderboardsShown;
    int achievementsShown = 0;
    int allLeaderboardsShown = 0;
};

GameServiceState& st() {
    static GameServiceState state;
    return state;
}

void deliver(std::string what, std::function<void(GameServiceListener&)> fn) {
    detail::post([what = std::move(what), fn = std::move(fn)] {
        if (GameServiceListener* l = st().listener)
            fn(*l);
        else
            detail::dropped("GameService", what);
    });
}

}  // namespace

void GameService::init() {
    engine::log("plugins GameService: init");
    detail::ensureHook();
}

void GameService::setListener(GameServiceListener* l) {
    st().listener = l;
    detail::ensureHook();
}

void GameService::removeListener(GameServiceListener* l) {
    if (st().listener == l) st().listener = nullptr;
}

GameServiceListener* GameService::getListener() { return st().listener; }

void GameService::signin() {
    GameServiceState& s = st();
    ++s.signinRequests;
    // A failed attempt signs out a player who was signed in. The status is copied below, so a
    // later change does not alter the queued call-back.
    s.signedIn = s.signinSucceeds;
    const int status = s.signedIn ? kStatusConnected : kStatusConnectionFailed;
    engine::log("plugins GameService: signin %s", s.signedIn ? "connected" : "failed");
    deliver("onConnectionStatusChanged",
            [status](GameServiceListener& l) { l.onConnectionStatusChanged(status); });
}

bool GameService::isSignedIn() { return st().signedIn; }

void GameService::submitScore(const std::string& leaderboard, long score) {
    GameServiceState& s = st();
    // Each submission adds an entry, repeats included, so this list would grow without limit if it
    // were not tied to recording.
    if (s.recording) s.scores.push_back({leaderboard, score});
    auto last = std::find_if(s.lastScores.begin(), s.lastScores.end(),
                             [&](const GameService::Score& k) { return k.leaderboard == leaderboard; });
    // One entry for each leaderboard, in the order of their first submission; later scores
    // overwrite it in place.
    if (last == s.lastScores.end())
        s.lastScores.push_back({leaderboard, score});
    else
        last->score = score;
    auto it = s.best.find(leaderboard);
    // The first score on a leaderboard is a best whatever its value, and an equal one is not.
    // Submitting 50, 80, 80, 60 gives true, true, false, false, leaving 80 as the best and 60 as
    // the last score.
    const bool best = it == s.best.end() || score > it->second;
    if (best) s.best[leaderboard] = score;
    engine::log("plugins GameService: submit %s %ld", leaderboard.c_str(), score);
    // The stand-in keeps no calendar: a new all-time best is also this week's and today's.
    deliver("onScoreSubmitted(" + leaderboard + ")", [leaderboard, score, best](GameServiceListener& l) {
        l.onScoreSubmitted(leaderboard, score, best, best, best);
    });
}

void GameService::showLeaderboard(const std::string& leaderboard) {
    st().leaderboardsShown.push_back(leaderboard);
    engine::log("plugins GameService: show leaderboard %s", leaderboard.c_str());
}

void GameService::showAllLeaderboards() {
    ++st().allLeaderboardsShown;
    engine::log("plugins GameService: show all leaderboards");
}

void GameService::unlockAchievement(const std::string& achievement) {
    GameServiceState& s = st();
    if (s.recording) s.achievements.push_back(achievement);
    // insert reports whether the name was new. A repeated unlock still gets its call-back, with
    // false, but is not added to the ordered list again.
    const bool newly = s.unlocked.insert(achievement).second;
    if (newly) s.unlockedInOrder.push_back(achievement);
    engine::log("plugins GameService: unlock %s", achievement.c_str());
    deliver("onAchievementUnlocked(" + achievement + ")",
            [achievement, newly](GameServiceListener& l) { l.onAchievementUnlocked(achievement, newly); });
}

void GameService::showAchievements() {
    ++st().achievementsShown;
    engine::log("plugins GameService: show achievements");
}

const std::vector<GameService::Score>& GameService::submittedScores() { return st().scores; }
const std::vector<std::string>& GameService::unlockedAchievements() { return st().achievements; }
void GameService::setRecording(bool on) {
    GameServiceState& s = st();
    s.recording = on;
    // Switching off discards what was logged and asks for its memory back; best scores, last
    // scores and unlocked achievements stay. Switching on again therefore starts with empty logs.
    if (!on) {
        s.scores.clear();
        s.scores.shrink_to_fit();
        s.achievements.clear();
        s.achievements.shrink_to_fit();
    }
}
const std::vector<GameService::Score>& GameService::lastScores() { return st().lastScores; }
const std::vector<std::string>& GameService::achievementsUnlocked() { return st().unlockedInOrder; }
const std::vector<std::string>& GameService::shownLeaderboards() { return st().leaderboardsShown; }
int GameService::achievementsShownCount() { return st().achievementsShown; }
int GameService::allLeaderboardsShownCount() { return st().allLeaderboardsShown; }
int GameService::signinRequests() { return st().signinRequests; }
// Takes effect at the next signin; the current state stays as it is.
void GameService::setSigninSucceeds(bool ok) { st().signinSucceeds = ok; }

void GameService::reset() {
    // The recording switch is the one setting that outlives a reset. The logs themselves are
    // emptied, and the listener is dropped.
    const bool recording = st().recording;
    st() = GameServiceState{};
    st().recording = recording;
}

}  // namespace plugins
