// The scripted headless host plays a round at this table by tag paths and prints cards and balance.
#include <gtest/gtest.h>

#include <sstream>

#include "TableFixture.h"
#include "desktop/ScriptHost.h"
#include "shell/NumberFormat.h"

using namespace tcp_test;

namespace {

class TableApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        GameManager::sharedGameManager()->setSceneFactory(&testScenes);
        engine::Director::instance().runWithScene(ThreeCardPokerGameplayScene::createScene());
        return true;
    }
};

// The example script of the table: instructions, two Antes, DEAL, PLAY and FOLD, then the cards
// (their face frames) and the balance.
constexpr const char* kRoundScript = R"(
launch
advance 0.5
tap 9010            # the instructions: second page
tap 9010            # closed
advance 0.5
tap 9002/100        # hand 1's Ante
tap 9001/1025       # a 25 chip
tap 9002/300        # hand 3's Ante
tap 9001/1005       # a 5 chip
tap 9003/4          # DEAL
advance 6
tap 9004/1          # PLAY on hand 1
advance 1.5
tap 9004/2          # FOLD on hand 3
advance 9
echo cards
find 9013           # the twelve cards with their faces
echo balance
find 9012
settings
quit
)";

class ThreeCardPokerScript : public TableFixture {};

TEST_F(ThreeCardPokerScript, TheHeadlessHostPlaysARoundByTagPathAndPrintsCardsAndBalance) {
    gm->setDescribed3C(true);
    TableApp app;
    std::ostringstream out, err;
    desktop::HostOptions options;
    options.quiet = true;
    desktop::ScriptHost host(app, options, out, err);
    std::istringstream script(kRoundScript);
    ASSERT_EQ(host.run(script, "round.script"), 0) << err.str();

    const std::string text = out.str();
    const auto* scene = engine::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ThreeCardPokerGameplayScene* t = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<ThreeCardPokerGameplayScene*>(child)) t = found;
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isRoundInProgress());
    ASSERT_EQ(t->getPlayerCards(0).size(), 3u);
    EXPECT_TRUE(t->isFolded(2));
    for (const auto& card : t->getPlayerCards(0))
        EXPECT_NE(text.find(card.image), std::string::npos) << card.image;
    for (const auto& card : t->getDealerCards())
        EXPECT_NE(text.find(card.image), std::string::npos) << card.image;
    EXPECT_NE(text.find("\"" + formatThousands(balance()) + "\""), std::string::npos) << "the balance label";
    EXPECT_NE(text.find("\"NUMBER_OF_COINS\":" + std::to_string(balance())), std::string::npos) << text;
    EXPECT_EQ(balance(), 1000 - 25 - 25 - 5 + t->getTotalReturned(0));
}

}  // namespace
