/*
 * Drives the director with scripted touches and clock steps, and checks which nodes, menu items
 * and scenes respond. The touch cases run a scene, build a small node tree, send a tap or a began,
 * moved and ended sequence, then read a tap counter, a log or a position. Cases that loop over
 * several settings reset the director first, so each pass starts on a new scene. The later cases
 * cover fades, scene changes, the accumulator and tick hooks, where time moves by explicit steps
 * and expected counts follow from sixty ticks a second.
 */
#include <string>
#include <vector>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A menu item of a given size without any image.
class BoxItem : public MenuItem {
  public:
    static BoxItem* create(Size s, Callback cb) { return createAutoreleased<BoxItem>(s, std::move(cb)); }
    using Node::init;
    // With no image to take a size from, the size passed here is what hit tests go by. The
    // using-declaration above keeps Node::init visible, since this overload would otherwise hide
    // it.
    bool init(Size s, Callback cb) {
        initItem(std::move(cb));
        setContentSize(s);
        return true;
    }
};

// A node whose listener records what reaches it.
Node* listenerNode(std::vector<std::string>& log, const std::string& name, bool claim, bool swallow,
                   Size size = {960, 640}) {
    Node* n = Node::create();
    n->setContentSize(size);
    auto l = std::make_unique<TouchListener>();
    l->swallowTouches = swallow;
    // The name is captured by value because the parameter is gone when a touch arrives. The log is
    // captured by reference, so the vector must outlive any touch sent to the node.
    l->onTouchBegan = [&log, name, claim](Touch*) {
        log.push_back(name + ":began");
        return claim;
    };
    l->onTouchEnded = [&log, name](Touch*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [&log, name](Touch*) { log.push_back(name + ":cancelled"); };
    n->addTouchListener(std::move(l));
    return n;
}

}  // namespace

// The Nothing pass is the control: it proves that this layout does take the tap, so each other
// pass fails to tap because of its one change.
TEST_F(EngineTest, AMenuTakesATouchOnlyOnAVisibleEnabledItem) {
    enum class Off { Nothing, HiddenParent, HiddenMenu, HiddenItem, DisabledItem, DisabledMenu, Outside };
    for (Off off : {Off::Nothing, Off::HiddenParent, Off::HiddenMenu, Off::HiddenItem, Off::DisabledItem,
                    Off::DisabledMenu, Off::Outside}) {
        Director::instance().reset();
        Scene* scene = runScene();
        std::vector<std::string> heard;
        // This listener claims and swallows over the whole 960 by 640 area, so it logs two
        // entries, began and ended, when a touch gets past the menu. The holder's order of 1 keeps
        // the menu above it.
        scene->addChild(listenerNode(heard, "below", true, true));
        Node* holder = Node::create();
        scene->addChild(holder, 1);
        Menu* menu = Menu::create();
        holder->addChild(menu);
        int taps = 0;
        BoxItem* item = BoxItem::create({100, 50}, [&](MenuItem*) { ++taps; });
        item->setPosition(200, 200);
        menu->addChild(item);
        Vec2 at{210, 210};
        switch (off) {
            case Off::HiddenParent:
                holder->setVisible(false);
                break;
            case Off::HiddenMenu:
                menu->setVisible(false);
                break;
            case Off::HiddenItem:
                item->setVisible(false);
                break;
            case Off::DisabledItem:
                item->setEnabled(false);
                break;
            case Off::DisabledMenu:
                menu->setEnabled(false);
                break;
            case Off::Outside:
                // The item is 100 by 50 centred on (200, 200), so it spans x 150 to 250 and y 175
                // to 225. The default point (210, 210) is inside, while x 260 misses by 10.
                at = {260, 200};
                break;
            case Off::Nothing:
                break;
        }
        Director::instance().tap(at);
        const bool shouldTap = off == Off::Nothing;
        // A scoped enum has no stream output, so the cast prints the failing pass as its index,
        // from 0 for Nothing to 6 for Outside.
        EXPECT_EQ(taps, shouldTap ? 1 : 0) << static_cast<int>(off);
        // A touch the menu does not claim goes on to what lies below it.
        EXPECT_EQ(heard.size(), shouldTap ? 0u : 2u) << static_cast<int>(off);
    }
}

TEST_F(EngineTest, TheHitTestUsesTheItemsFullTransform) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    holder->setPosition(300, 300);
    holder->setScale(2.f);
    holder->setRotation(90.f);
    scene->addChild(holder);
    Menu* menu = Menu::create();
    holder->addChild(menu);
    int taps = 0;
    BoxItem* item = BoxItem::create({40, 10}, [&](MenuItem*) { ++taps; });
    item->setPosition(0, 0);  // centred on the holder's origin
    menu->addChild(item);
    // Scaled by 2 and turned a quarter clockwise: 20 wide, 80 tall on screen around (300, 300).
    Director::instance().tap({305, 335});
    // From the centre this point is 5 along x and 35 along y, within the half sizes of 10 and 40.
    EXPECT_EQ(taps, 1);
    // The offsets are now swapped to 35 and 5. A hit test that ignored the rotation would see a
    // box 80 wide and 20 tall and accept this point, so the count must stay at 1.
    Director::instance().tap({335, 305});
    EXPECT_EQ(taps, 1);
}

TEST_F(EngineTest, TheTopmostListenerHearsFirstAndASwallowedTouchStopsThere) {
    struct Case {
        bool swallow;
        std::vector<std::string> expect;
    };
    for (const Case& c : {Case{true, {"child:began", "child:ended"}},
                          Case{false,
                               {"child:began", "parent:began", "sibling:began", "child:ended", "parent:ended",
                                "sibling:ended"}}}) {
        Director::instance().reset();
        Scene* scene = runScene();
        std::vector<std::string> heard;
        Node* parent = listenerNode(heard, "parent", true, c.swallow);
        Node* sibling = listenerNode(heard, "sibling", true, c.swallow);
        Node* child = listenerNode(heard, "child", true, c.swallow);
        // The sibling is added first but has the lowest order, so hearing last shows that draw
        // order decides, not the order of adding.
        scene->addChild(sibling, -1);  // below the parent
        scene->addChild(parent, 0);
        parent->addChild(child, 0);  // children draw above their parent
        Director::instance().tap({10, 10});
        EXPECT_EQ(heard, c.expect) << c.swallow;
    }
}

TEST_F(EngineTest, AHiddenListenerNodeHearsNothing) {
    Scene* scene = runScene();
    std::vector<std::string> heard;
    // The top node would claim and swallow the tap if it were visible, so the lower node hears it
    // only if the hidden one is skipped.
    Node* top = listenerNode(heard, "top", true, true);
    Node* under = listenerNode(heard, "under", true, true);
    scene->addChild(under, 0);
    scene->addChild(top, 1);
    top->setVisible(false);
    Director::instance().tap({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"under:began", "under:ended"}));
}

TEST_F(EngineTest, PressingShowsTheSelectedLookAndMovingOffCancelsTheTap) {
    Scene* scene = runScene();
    Menu* menu = Menu::create();
    scene->addChild(menu);
    int taps = 0;
    BoxItem* item = BoxItem::create({100, 100}, [&](MenuItem*) { ++taps; });
    item->setPosition(100, 100);
    menu->addChild(item);
    Director& d = Director::instance();
    d.touchBegan(1, {100, 100});
    EXPECT_TRUE(item->isSelected());
    d.touchMoved(1, {400, 400});
    EXPECT_FALSE(item->isSelected());
    d.touchEnded(1, {400, 400});
    EXPECT_EQ(taps, 0);
    // This gesture leaves the item and comes back before the release. The item spans 50 to 150 on
    // both axes, so (110, 110) is inside again and the release there counts as a tap.
    d.touchBegan(1, {100, 100});
    d.touchMoved(1, {400, 400});
    d.touchMoved(1, {110, 110});
    EXPECT_TRUE(item->isSelected());
    d.touchEnded(1, {110, 110});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(EngineTest, ADragInAScrollViewCancelsTheTapAndScrolls) {
    Scene* scene = runScene();
    ScrollView* sv = ScrollView::create();
    sv->setContentSize({960, 640});
    sv->setInnerContainerSize({3000, 640});
    scene->addChild(sv);
    Menu* menu = Menu::create();
    sv->addToContainer(menu);
    int taps = 0;
    BoxItem* item = BoxItem::create({200, 200}, [&](MenuItem*) { ++taps; });
    item->setPosition(480, 320);
    menu->addChild(item);
    Director& d = Director::instance();
    // A short wobble stays a tap.
    d.touchBegan(1, {480, 320});
    // Half the threshold keeps the wobble below the limit whatever value the constant has, and the
    // container must not move at all.
    d.touchMoved(1, {480 - ScrollView::kDragThreshold / 2, 320});
    d.touchEnded(1, {480 - ScrollView::kDragThreshold / 2, 320});
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), 0.f);
    // A longer move becomes a drag: the container follows and no tap fires.
    d.touchBegan(2, {480, 320});
    // At x 460 the finger is still on the item, which spans 380 to 580. The selection is therefore
    // lost to the drag itself, not to leaving the item.
    d.touchMoved(2, {460, 320});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(sv->isDragging());
    d.touchMoved(2, {380, 320});
    d.touchEnded(2, {380, 320});
    EXPECT_EQ(taps, 1);
    // The offset is 380 - 480 = -100, measured from where the finger went down, so the distance
    // used up in reaching the threshold is not lost.
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), -100.f);
}

TEST_F(EngineTest, AScrollViewStaysInBoundsOrBouncesBack) {
    for (bool bounce : {false, true}) {
        Director::instance().reset();
        Scene* scene = runScene();
        ScrollView* sv = ScrollView::create();
        sv->setContentSize({960, 640});
        sv->setInnerContainerSize({2000, 640});
        sv->setBounceEnabled(bounce);
        scene->addChild(sv);
        Director& d = Director::instance();
        // The container may lie between 960 - 2000 = -1040 and 0. It starts at 0, so a pull of 200
        // to the right asks for a position out of range.
        d.touchBegan(1, {500, 300});
        d.touchMoved(1, {700, 300});  // pulling right past the left edge
        const float during = sv->getInnerContainer()->getPositionX();
        d.touchEnded(1, {700, 300});
        if (bounce) {
            EXPECT_GT(during, 0.f);
            // The overshoot is undone by ticks after the release, so the clock has to run before
            // the final check.
            d.runFor(1.0);
        } else {
            EXPECT_FLOAT_EQ(during, 0.f);
        }
        EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), 0.f) << bounce;
    }
}

TEST_F(EngineTest, ScrollToPercentMovesTheContainerOverTheGivenTime) {
    Scene* scene = runScene();
    ScrollView* sv = ScrollView::create();
    sv->setContentSize({1000, 640});
    sv->setInnerContainerSize({3000, 640});
    scene->addChild(sv);
    // The container can travel 3000 - 1000 = 2000, so 100 percent is -2000 and 50 percent is
    // -1000. Halfway through, the position is checked only to lie between the ends, which leaves
    // the easing open.
    sv->scrollToPercentHorizontal(100.f, 0.5f);
    Director::instance().runFor(0.25);
    const float mid = sv->getInnerContainer()->getPositionX();
    EXPECT_LT(mid, 0.f);
    EXPECT_GT(mid, -2000.f);
    Director::instance().runFor(0.25);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), -2000.f);  // right edge shown
    EXPECT_FLOAT_EQ(sv->getScrolledPercentHorizontal(), 100.f);
    // A duration of zero takes effect at once: no tick runs before the check.
    sv->scrollToPercentHorizontal(50.f, 0.f);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), -1000.f);
}

TEST_F(EngineTest, AnItemScrolledOutOfTheViewCannotBeTapped) {
    Scene* scene = runScene();
    ScrollView* sv = ScrollView::create();
    sv->setContentSize({500, 640});
    sv->setInnerContainerSize({2000, 640});
    scene->addChild(sv);
    Menu* menu = Menu::create();
    sv->addChild(menu);  // goes into the container
    EXPECT_EQ(menu->getParent(), sv->getInnerContainer());
    int taps = 0;
    BoxItem* item = BoxItem::create({100, 100}, [&](MenuItem*) { ++taps; });
    item->setPosition(700, 300);  // beyond the 500-wide window
    menu->addChild(item);
    // The item spans x 650 to 750, so the tap hits its box; it is the view's 500-wide window that
    // must refuse it.
    Director::instance().tap({700, 300});
    EXPECT_EQ(taps, 0);
}

TEST_F(EngineTest, AFadeKeepsTheOldSceneUntilItEndsAndTakesNoTouches) {
    Director& d = Director::instance();
    Scene* oldScene = runScene();
    int oldTicks = 0;
    oldScene->schedule([&](float) { ++oldTicks; }, "t", 0.f);
    Menu* oldMenu = Menu::create();
    oldScene->addChild(oldMenu);
    int oldTaps = 0;
    BoxItem* held = BoxItem::create({100, 100}, [&](MenuItem*) { ++oldTaps; });
    held->setPosition(100, 100);
    oldMenu->addChild(held);
    d.touchBegan(7, {100, 100});  // a finger already down when the fade starts
    ASSERT_TRUE(held->isSelected());

    // This reference keeps the old scene alive after the director lets go of it, so its state and
    // count can still be read.
    RefPtr<Scene> watch(oldScene);
    Scene* next = Scene::create();
    Menu* menu = Menu::create();
    next->addChild(menu);
    int taps = 0;
    BoxItem* item = BoxItem::create({100, 100}, [&](MenuItem*) { ++taps; });
    item->setPosition(100, 100);
    menu->addChild(item);
    d.replaceSceneWithFade(next, 1.0f);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_FALSE(held->isSelected());  // the held touch is cancelled
    EXPECT_TRUE(next->isRunning());    // entered at the start of the fade

    d.runFor(0.5);
    EXPECT_EQ(d.getRunningScene(), oldScene);
    EXPECT_TRUE(oldScene->isRunning());
    // An interval of 0 runs the callback on each tick, so half a second gives 30: the old scene
    // keeps updating during the fade.
    EXPECT_EQ(oldTicks, 30);
    EXPECT_NEAR(d.getTransitionProgress(), 0.5f, 1e-4f);
    d.tap({100, 100});
    // Finger 7 lifts over the held item, but its touch was cancelled when the fade began, so no
    // tap may follow.
    d.touchEnded(7, {100, 100});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(oldTaps, 0);

    d.runFor(0.5);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_EQ(watch->referenceCount(), 1);  // only this test holds it now
    const int ticksAtEnd = oldTicks;
    d.runFor(0.5);
    EXPECT_EQ(oldTicks, ticksAtEnd);
    d.tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(EngineTest, ASceneChangeAskedDuringATickWaitsForItsEnd) {
    Director& d = Director::instance();
    Scene* first = runScene();
    Scene* second = Scene::create();
    Scene* third = Scene::create();
    bool sawFirstAfterAsk = false;
    first->scheduleOnce(
        [&](float) {
            d.replaceScene(second);
            d.replaceScene(third);  // the later request wins
            sawFirstAfterAsk = d.getRunningScene() == first;
        },
        "go", 0.f);
    d.tick(1.0 / 60.0);
    EXPECT_TRUE(sawFirstAfterAsk);
    EXPECT_EQ(d.getRunningScene(), third);
}

TEST_F(EngineTest, ASecondFadeDuringAFadeReplacesTheIncomingScene) {
    Director& d = Director::instance();
    Scene* first = runScene();
    // Held by reference because the second fade drops this scene while the test still queries it.
    RefPtr<Scene> second(Scene::create());
    d.replaceSceneWithFade(second.get(), 1.f);
    d.runFor(0.5);
    Scene* third = Scene::create();
    d.replaceSceneWithFade(third, 1.f);
    EXPECT_FALSE(second->isRunning());
    EXPECT_EQ(d.getIncomingScene(), third);
    // The first fade was half done, so 0.5 + 0.5 completes its one second, although the later
    // request also asked for a full second.
    d.runFor(0.5);  // the fade keeps its own clock
    EXPECT_EQ(d.getRunningScene(), third);
    EXPECT_NE(d.getRunningScene(), first);
}

TEST_F(EngineTest, AdvanceRunsWholeTicksFromACappedAccumulator) {
    Director& d = Director::instance();
    runScene();
    EXPECT_EQ(d.advance(1.0 / 120.0), 0);
    EXPECT_EQ(d.advance(1.0 / 120.0), 1);
    // The cap gives 0.25 * 60 = 15 ticks instead of the 300 that five seconds would hold.
    EXPECT_EQ(d.advance(5.0), 15);  // a stall buys at most a quarter second
    d.stopAnimation();
    EXPECT_EQ(d.advance(1.0), 0);
    // Animation is started again before the end, so the last zero comes from the ended state and
    // not from the stop.
    d.startAnimation();
    d.end();
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.advance(1.0), 0);
}

TEST_F(EngineTest, TickHooksRunAtTheEndOfEveryTickUntilRemoved) {
    Director& d = Director::instance();
    runScene();
    int calls = 0;
    d.setTickHook("h", [&](double) { ++calls; });
    d.runFor(0.1);
    d.setTickHook("h", nullptr);
    d.runFor(0.1);
    // The first 0.1 seconds hold six ticks; the second adds none, because setting a null function
    // removed the hook.
    EXPECT_EQ(calls, 6);
}
