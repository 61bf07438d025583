/*
 * Joins the screens and tables to the shell: it makes the screen for a scene number and registers
 * the functions that finish a saved round. installSceneList is the entry point; it registers the
 * tables and gives createSceneFor to GameManager, which then asks for screens by number. The scene
 * constants are the shared key: the number that selects a table's screen also names its round
 * finisher.
 */
#include "app/SceneList.h"

#include "asian_stud/AsianStudScene.h"
#include "blackjack/Blackjack.h"
#include "bonus/DailyBonusScene.h"
#include "bonus/LeaderboardScene.h"
#include "bonus/StoreScene.h"
#include "bonus/StoreSceneLIR1Hand.h"
#include "engine/Node.h"
#include "four_card_poker/FourCardPokerGameplayScene.h"
#include "let_it_ride/LetItRide1HandGameplayScene.h"
#include "let_it_ride/LetItRideGameplayScene.h"
#include "red_dog/AceyDeucey.h"
#include "shell/GameManager.h"
#include "shell/GameSelectionScene.h"
#include "shell/MainMenuScene1.h"
#include "shell/MainMenuScene1BJ.h"
#include "shell/MainMenuScene2.h"
#include "shell/OpenRound.h"
#include "shell/OtherGames.h"
#include "shell/Quenmoor.h"
#include "three_card_poker/ThreeCardPokerGameplayScene.h"

namespace app {
namespace {

// Nothing is cached here: each request goes to the class's own createScene. Tagging is left to
// createSceneFor, so that no case can forget it.
engine::Scene* build(int sceneNumber) {
    switch (sceneNumber) {
        case sceneMainMenu1:
            return MainMenuScene1::createScene();
        case sceneMainMenu2:
            return MainMenuScene2::createScene();
        case sceneMainMenu1BJ:
            return MainMenuScene1BJ::createScene();
        case sceneMainMenu2BJ:
            return MainMenuScene2BJ::createScene();
        case sceneStore:
            return StoreScene::createScene();
        case sceneStoreLIR1Hand:
            return StoreSceneLIR1Hand::createScene();
        case sceneDailyBonus:
            return DailyBonusScene::createScene();
        case sceneLetItRide1Hand:
            return LetItRide1HandGameplayScene::createScene();
        case sceneLetItRide:
            return LetItRideGameplayScene::createScene();
        case sceneSplash:
            return Quenmoor::createScene();
        case sceneThreeCardPoker:
            return ThreeCardPokerGameplayScene::createScene();
        case sceneFourCardPoker:
            return FourCardPokerGameplayScene::createScene();
        case sceneRedDog:
            return AceyDeucey::createScene();
        case sceneBlackjack:
            return Blackjack::createScene();
        case sceneAsianStud:
            return AsianStudScene::createScene();
        case sceneGameSelection:
            return GameSelectionScene::createScene();
        case sceneOtherGames:
            return OtherGames::createScene();
        case sceneLeaderboard:
            return LeaderboardScene::createScene();
        // A number without a case gives nullptr, so a new scene constant needs its line above
        // before it can be run.
        default:
            return nullptr;
    }
}

}  // namespace

// A null result, whether from an unknown number or from a createScene that returned none, is
// passed on untagged, so callers have to check for it.
engine::Scene* createSceneFor(int sceneNumber) {
    engine::Scene* scene = build(sceneNumber);
    // The number travels with the scene so the host and tests can tell which screen runs.
    if (scene) scene->setTag(sceneNumber);
    return scene;
}

// Each registration ties a scene number to the function that finishes that table's saved round
// and, where the table has them, to the counters the result goes into. A finisher registered under
// the wrong number would be paired with another table's round.
void registerTables() {
    // A round finished at a launch (or on leaving) counts where its table's settlement counts one.
    const auto countedAs = [](const table_kit::TableConstants& c) {
        return shell::RoundCounters{c.extras.game, c.extras.totalWinningsBoard};
    };
    shell::registerRoundFinisher(sceneThreeCardPoker, &tcp::finishSavedRound,
                                 countedAs(tcp::layout::tableConstants()));
    shell::registerRoundFinisher(sceneBlackjack, &bj::finishSavedRound,
                                 countedAs(bj::layout::tableConstants()));
    // The three-hand table supplies its counters through its scene class, not through table
    // constants as the countedAs tables do.
    shell::registerRoundFinisher(sceneLetItRide, &lir::finishSavedThreeHandRound,
                                 LetItRideGameplayScene::roundCounters());
    // The one-hand table keeps no winnings counter.
    shell::registerRoundFinisher(sceneLetItRide1Hand, &lir::finishSavedOneHandRound);
    shell::registerRoundFinisher(sceneFourCardPoker, &fcp::finishSavedRound,
                                 countedAs(fcp::layout::tableConstants()));
    shell::registerRoundFinisher(sceneRedDog, &red_dog::finishSavedRound,
                                 countedAs(red_dog::layout::tableConstants()));
    shell::registerRoundFinisher(sceneAsianStud, &asp::finishSavedRound,
                                 countedAs(asp::layout::tableConstants()));
}

void installSceneList() {
    // Registration has to come first: the next line may create the GameManager, and that finishes
    // a round left open, for which it needs the finishers. A caller that uses only this function
    // gets the right order this way.
    registerTables();
    GameManager::sharedGameManager()->setSceneFactory(&createSceneFor);
}

}  // namespace app
