#pragma once
// The base of every table screen. It owns what every table has: the top bar (back, balance panel
// with its coins button, sound toggle, pay-table panel), the instructions, the balance count-up and
// the tenth-game award, the plug-in listeners (registered in init, removed in the destructor, the
// call-backs no table uses answered here), leaving by back and coins through
// RoundCoins::leaveTable, the clearing lock, the round phase and the saved open round.
//
// How a table uses it:
//   - Its constants header returns a TableConstants with `scene`, `atlases`, `extras`, `topBar`,
//     `tags` and `instructionsText` filled besides the kit styles; the constructor takes it.
//   - It fills the hooks below. init() is final: it registers the listeners, loads the atlases and
//     the background, builds the back button, sound toggle and balance panel, calls loadTable(),
//     then builds the pay-table panel and (when due) the instructions, then calls openBetting().
//   - Its round goes through the phase the base keeps:
//       betting --requestDeal()--> dealing --enterPhase(deciding)--> deciding
//       --enterPhase(revealing)--> revealing --settleRound(returns)--> settling
//       --finishRound()--> betting --beginClearing()--> clearing --endClearing()--> betting
//     requestDeal() checks the phase and the lock, asks prepareDeal() and dealRound(shoe), saves
//     the round value with the committed stakes, counts the game and calls onDeal(). A deal asked
//     while the cards are being cleared waits for endClearing(); queueDeal() (REBET) holds DEAL
//     until its own deal runs. Every decision calls recordRound() so the saved round is current.
//     settleRound() holds the returns and drops the saved round in one save.
//   - With `playButtons.built` the base also owns DEAL and REBET: DEAL calls menuDealCards (by
//     default requestDeal), REBET calls onRebet, DEAL follows canDeal() whenever the phase changes,
//     and offerRebet / withdrawRebet move them at the end and the start of a round.
//   - Nothing of a round goes on once the player leaves: every step checks isLeaving().
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "plugins/GameService.h"
#include "shell/OpenRound.h"
#include "shell/SceneSupport.h"
#include "shell/Shoe.h"
#include "table_kit/TableKit.h"

class GameManager;

namespace table_kit {

/// Where a table's round stands. Scripts read it through the host's `state` step.
enum class RoundPhase { betting, dealing, deciding, revealing, settling, clearing };
/// "betting", "dealing", ...
const char* roundPhaseName(RoundPhase phase);

class TableScreen : public engine::Layer,
                    public plugins::ChartboostListener,
                    public plugins::AdMobListener,
                    public plugins::GameServiceListener {
  public:
    ~TableScreen() override;
    /// Builds the table (see the header comment); false when the layer cannot be made.
    bool init() final;

    // ---- what tests and the host read
    RoundPhase phase() const { return phase_; }
    /// From DEAL until the end-of-round reset.
    bool isRoundInProgress() const;
    bool isClearingCards() const { return phase_ == RoundPhase::clearing; }
    bool isLeaving() const { return leaving_; }
    /// REBET's deal (or a DEAL asked while the cards were cleared) is on its way.
    bool isDealQueued() const { return dealQueued_ || dealAfterClearing_; }
    /// DEAL may be enabled: betting, no deal queued, not leaving, REBET not on offer, coins staked
    /// this round on some bet the table deals, and DEAL inside the frame.
    bool canDeal() const;
    /// DEAL lies wholly inside the frame (true where the table has no DEAL).
    bool isDealButtonOnScreen() const;
    const screen_kit::RoundCoins& getRoundCoins() const { return roundCoins; }
    bool isAwardInProgress() const { return award.inProgress(); }
    const TableConstants& tableConstants() const { return constants; }
    engine::MenuItem* getBackButton() const { return backButton; }
    engine::MenuItem* getBuyCoinsButton() const { return buyCoinsButton; }
    engine::MenuItem* getInstructionsPanel() const { return instructionsPanel; }
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::MenuItem* getDealButton() const { return dealButton; }
    engine::MenuItem* getRebetButton() const { return rebetButton; }
    /// The next rounds' shoes come from this seed (by default one drawn from the engine's source).
    void setShoeSeed(uint64_t seed) { shoeSeeds_ = shell::RandomStream(seed); }
    /// The next round's shoe gives these cards first (tests, replays).
    void stackDeck(std::vector<PlayingCard> nextCards) { stacked_ = std::move(nextCards); }

    // ---- the top bar, balance and award (the operations every table's Parts name)
    void menuGoBack(engine::MenuItem* item);
    void menuGoBuyCoins(engine::MenuItem* item);
    void menuGoToggleSound(engine::MenuItem* item);
    void menuGoShowPayouts(engine::MenuItem* item);
    void menuGoHidePayouts(engine::MenuItem* item);
    void hidePayouts();
    void menuUpdateInstructions(engine::MenuItem* item);
    void updateCoinBalance();
    void updateCoinBalanceSched(float dt);
    void showCoinWinningsLabelSmall();
    void awardCoins();
    void animateCoins(float dt);
    void removeAnimatedCoin();
    void loadMenuShow10Hands();
    void menuGoHideShow10Hands(engine::MenuItem* item);
    void showBannerAd(float dt);
    void showInterAd(float dt);

    // ---- DEAL and REBET (when the base builds them)
    /// DEAL's tap; by default requestDeal() while DEAL is enabled.
    virtual void menuDealCards(engine::MenuItem* item);
    /// DEAL follows canDeal(): enabled and white, or disabled and greyed.
    void determineAvailablePlayButtons();
    void displayDealButton(float dt);
    void hideRebetButton(float dt);

    // ---- plug-in call-backs: a closed video pays the tenth-game award (onVideoClosed), the rest log
    void adViewDidDismissScreen(const std::string& name) final;
    bool onChartboostShouldDisplay(const std::string& location) final;
    void onChartboostDisplay(const std::string& location) final;
    void onChartboostDismiss(const std::string& location) final;
    void onChartboostClose(const std::string& location) final;
    void onChartboostClick(const std::string& location) override;
    void onChartboostReward(const std::string& location, int reward) final;
    void onChartboostFailedToLoad(const std::string& location, int error) override;
    void onChartboostFailToRecordClick(const std::string& location, int error) final;
    void onChartboostConfirmation() final;
    void onChartboostCompleteStore() final;
    void onScoreSubmitted(const std::string& leaderboard, long score, bool maxScoreAllTime, bool maxScoreWeek,
                          bool maxScoreToday) final;
    void onMyScore(const std::string& leaderboard, int time, int collection, long score) final;
    void onMyScoreError(const std::string& leaderboard, int time, int collection, int errorCode,
                        const std::string& error) final;
    void onPlayerCenteredScores(const std::string& leaderboard, int time, int collection,
                                const std::string& json) final;

  protected:
    explicit TableScreen(TableConstants tableConstants);

    // ---- hooks a table fills
    /// Builds the table's own nodes: chips, areas, buttons, cards, panels.
    virtual void loadTable() = 0;
    /// Betting opens (after init, and when the instructions close outside a round).
    virtual void openBetting() = 0;
    /// Some bet stands that DEAL would deal.
    virtual bool hasDealtBet() const = 0;
    /// Just before the deal: bets that will not be dealt go back. False: nothing is dealt.
    virtual bool prepareDeal() { return hasDealtBet(); }
    /// Makes the round value from the shoe (its cards are all known now) and returns it saved.
    virtual std::vector<int32_t> dealRound(shell::Shoe& shoe) = 0;
    /// The round value as it stands (after a decision), saved.
    virtual std::vector<int32_t> roundRecord() const = 0;
    /// The shoe of a round from its seed: by default the 52 cards.
    virtual shell::Shoe makeShoe(uint64_t seed) const { return shell::Shoe::standard(seed); }
    /// The round is dealt and saved: the cards go out.
    virtual void onDeal() = 0;
    /// The phase or the clearing lock changed: DEAL and the chips follow (by default DEAL alone).
    virtual void onPhaseChanged() { determineAvailablePlayButtons(); }
    /// REBET was tapped while it is on offer.
    virtual void onRebet() {}
    /// An award's coins reached the balance: the chips and buttons follow the new balance (by
    /// default as at a phase change).
    virtual void onCoinsLanded() { onPhaseChanged(); }
    /// A video closed (AdMob or Chartboost). By default: the tenth-game award after an ad.
    virtual void onVideoClosed(bool chartboost);
    /// The coins button: true when the table shows its coin screen itself (an overlay); by
    /// default the table is left for the coin screen.
    virtual bool onBuyCoins() { return false; }

    // ---- the round phase (the non-virtual flow)
    /// DEAL: false when the phase, the lock or the bets do not allow it (a deal during clearing
    /// waits for endClearing and returns false).
    bool requestDeal();
    /// REBET took the bets: DEAL stays off until `deal()` (the table's delayed step) runs requestDeal.
    void queueDeal() { dealQueued_ = true; }
    void enterPhase(RoundPhase phase);
    /// A decision was taken: the saved round follows it (with a save when `save`).
    void recordRound(bool save);
    /// The rules settled the round: returns held (saved) with the open round dropped.
    void settleRound(int64_t returns);
    /// End-of-round reset: the tenth-game award when due, the returns credited (saved), betting.
    /// `beforeCredit` runs between the two (statistics saved with the credit).
    void finishRound(const std::function<void()>& beforeCredit = {});
    /// The last round's cards start leaving; DEAL waits.
    void beginClearing();
    /// They have left; a deal asked meanwhile runs now.
    void endClearing();
    /// Back or coins: undealt bets back, the open round finished as a launch finishes it, held
    /// credit paid, nothing goes on.
    void leaveTable();
    /// The tenth-game award (also after an ad): decided and held now, credited when its last coin lands.
    void giveFreeCoins(double flightDelay, std::function<void()> cacheAd);
    /// Where the table's rounds count besides the balance (its game's total winnings, its leaderboard).
    shell::RoundCounters statisticsCounters() const {
        return {constants.extras.game, constants.extras.totalWinningsBoard};
    }
    /// A button slides to a height (fraction of h) in 0.3 s.
    void slideButton(engine::Node* button, float yFraction);
    /// End of a round: REBET slides in enabled when `offered`, else DEAL slides in greyed.
    void offerRebet(bool offered);
    /// The first tap of a new round while REBET is on offer: REBET leaves, DEAL comes back greyed.
    void withdrawRebet();
    bool isRebetOffered() const { return rebetButton && rebetButton->isEnabled(); }

    // ---- fields every table shares (names as the tables' Parts give them)
    TableConstants constants;
    GameManager* gameManager = nullptr;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    screen_kit::RoundCoins roundCoins;
    screen_kit::Award award;
    engine::Menu* backMenu = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::Menu* buyCoinsMenu = nullptr;
    engine::MenuItem* buyCoinsButton = nullptr;
    engine::Sprite* balancePanel = nullptr;
    engine::Label* balanceLabel = nullptr;
    engine::Label* coinWinningsLabel = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::MenuItem* soundButton = nullptr;
    engine::Sprite* soundOffMark = nullptr;
    engine::Menu* showPayoutsMenu = nullptr;
    engine::MenuItem* showPayoutsButton = nullptr;
    engine::Menu* payoutsMenu = nullptr;
    engine::MenuItem* payoutsPanel = nullptr;
    bool payoutsShowing = false;
    engine::Menu* instructionsMenu = nullptr;
    engine::MenuItem* instructionsPanel = nullptr;
    engine::Label* instructionsLabel = nullptr;
    int instructionsPage = 0;
    engine::Menu* tenHandsMenu = nullptr;
    engine::MenuItem* tenHandsPanel = nullptr;
    engine::Label* tenHandsLabel = nullptr;
    engine::Menu* playButtonsMenu = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* rebetButton = nullptr;

  private:
    void loadMenuBack();
    void loadMenuSound();
    void loadCoinBalance();
    void loadMenuTopOptions();
    void loadMenuInstructions();
    void loadMenuPlayButtons();
    void hidePlayButtonsForDeal();
    void leaveTo(int scene);
    shell::Shoe nextShoe();

    RoundPhase phase_ = RoundPhase::betting;
    bool leaving_ = false;
    bool dealQueued_ = false;  ///< REBET's deal, or a DEAL asked while the cards were cleared
    bool dealAfterClearing_ = false;
    bool listening_ = false;
    shell::RandomStream shoeSeeds_;
    std::vector<PlayingCard> stacked_;
};

/// The screen of table `Table` over `Base` (the table screen base or one built on it): every table
/// and the scene that holds it are made the same way.
template <class Table, class Base = TableScreen>
class Screen : public Base {
  public:
    /// A new scene whose only child is the table (the scene stays empty when the table cannot be built).
    static engine::Scene* createScene() { return shell::createSceneWith<Table>(); }
    /// The table, autoreleased; nullptr when init fails.
    static Table* create() { return shell::createScreen<Table>(); }

  protected:
    using Base::Base;
};

}  // namespace table_kit
