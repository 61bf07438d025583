#pragma once
// Stand-in for the online game service: leaderboards and achievements. Records every request;
// tests and the desktop host answer. Call-backs arrive on the engine's thread at a later frame, to the
// listener registered when they are delivered (none: dropped with a log line). signin() sets the
// state from setSigninSucceeds and reports onConnectionStatusChanged; submitScore() reports
// onScoreSubmitted (the flags tell whether it beats the best submitted so far); unlockAchievement()
// reports onAchievementUnlocked (newly unlocked the first time only).
#include <map>
#include <string>
#include <vector>

namespace plugins {

class GameServiceListener {
  public:
    virtual ~GameServiceListener() = default;
    virtual void onConnectionStatusChanged(int /*status*/) {}
    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, long /*score*/,
                                  bool /*maxScoreAllTime*/, bool /*maxScoreWeek*/, bool /*maxScoreToday*/) {}
    virtual void onMyScore(const std::string& /*leaderboard*/, int /*time*/, int /*collection*/,
                           long /*score*/) {}
    virtual void onMyScoreError(const std::string& /*leaderboard*/, int /*time*/, int /*collection*/,
                                int /*errorCode*/, const std::string& /*error*/) {}
    virtual void onPlayerCenteredScores(const std::string& /*leaderboard*/, int /*time*/, int /*collection*/,
                                        const std::string& /*json*/) {}
    virtual void onPlayerCenteredScoresError(const std::string& /*leaderboard*/, int /*time*/,
                                             int /*collection*/, int /*errorCode*/,
                                             const std::string& /*error*/) {}
    virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/) {}
    virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, double /*step*/) {}
    virtual void onIncrementalAchievementStepError(const std::string& /*name*/, double /*steps*/,
                                                   int /*errorCode*/, const std::string& /*error*/) {}
    virtual void onAchievementUnlocked(const std::string& /*achievement*/, bool /*newlyUnlocked*/) {}
    virtual void onAchievementUnlockError(const std::string& /*achievement*/, int /*errorCode*/,
                                          const std::string& /*error*/) {}
    virtual void onAchievementsLoaded(bool /*reloadForced*/, const std::string& /*json*/) {}
    virtual void onSetSteps(const std::string& /*name*/, double /*steps*/) {}
    virtual void onSetStepsError(const std::string& /*name*/, double /*steps*/, int /*errorCode*/,
                                 const std::string& /*error*/) {}
    virtual void onReveal(const std::string& /*name*/) {}
    virtual void onRevealError(const std::string& /*name*/, int /*errorCode*/, const std::string& /*error*/) {
    }
};

class GameService {
  public:
    /// Values of onConnectionStatusChanged.
    static constexpr int kStatusDisconnected = 0;
    static constexpr int kStatusConnected = 1;
    static constexpr int kStatusConnectionFailed = 2;

    static void init();
    /// The one listener (replaces the previous one).
    static void setListener(GameServiceListener* l);
    /// Clears the registration if `l` is still the listener (a screen calls it when destroyed).
    static void removeListener(GameServiceListener* l);
    static GameServiceListener* getListener();
    static void signin();
    static bool isSignedIn();
    static void submitScore(const std::string& leaderboard, long score);
    static void showLeaderboard(const std::string& leaderboard);
    static void showAllLeaderboards();
    static void unlockAchievement(const std::string& achievement);
    static void showAchievements();

    // --- what was asked (tests, desktop host)
    struct Score {
        std::string leaderboard;
        long score;
    };
    /// Every score submitted, while recording (tests ask for it; the app never does, so play does not grow
    /// it).
    static const std::vector<Score>& submittedScores();
    /// Every achievement unlock asked for, repeats included, while recording.
    static const std::vector<std::string>& unlockedAchievements();
    /// Keeps (true) or stops keeping and forgets (false) the lists above; off at start, reset() keeps it.
    static void setRecording(bool on);
    /// The last score of each board, in the order the boards were first used (the leaderboard list).
    static const std::vector<Score>& lastScores();
    /// Each achievement unlocked, once, in the order of first unlock.
    static const std::vector<std::string>& achievementsUnlocked();
    static const std::vector<std::string>& shownLeaderboards();
    static int achievementsShownCount();
    static int allLeaderboardsShownCount();
    static int signinRequests();
    /// Whether sign-in succeeds (default true).
    static void setSigninSucceeds(bool ok);
    /// Forgets everything (tests).
    static void reset();
};

}  // namespace plugins
