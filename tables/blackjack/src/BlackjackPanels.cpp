// Panels: the top bar's pull-outs and the odds screen, the instructions' last page, the sneak peek
// at the hole card and the shuffle banner.
#include <array>
#include <string>

#include "BlackjackScreenParts.h"
#include "blackjack/Blackjack.h"

using namespace bj::layout;
using bj::screen::kPanelKeys;
using bj::screen::playSound;
using bj::screen::text;
using screen_kit::frameItem;
using screen_kit::frameSprite;
using screen_kit::menuAt;

// Builds and drives the displays around the table: three pull-down panels with their tabs, the
// odds columns, the last instructions page, the sneak peek and the shuffle banner. Panels and tabs
// carry their index plus one as tag, and the touch handlers turn that back into an index for
// panels and panelShown, which records what is pulled down. The odds columns are created once and
// refilled from the shoe when their tab is tapped. The peek shows the next card of the live round
// or of the shoe, and its button then stays closed until showSneakPeak offers it again.
void Blackjack::loadMenuTopOptions() {
    const float w = visibleSize.width, h = visibleSize.height;
    displayPanelsMenu = menuAt(this, kPanelsZ, kPanelsMenuTag);
    for (int p = 0; p < 3; ++p) {
        engine::MenuItem* panel =
            screen_kit::imageItem(text(kPanelKeys[static_cast<size_t>(p)]),
                                  [this](engine::MenuItem* item) { slideOutDisplay(item); });
        panel->setPosition(kPanelUp.x * w, kPanelUp.y * h);
        // Tags start at 1, and slideOutDisplay subtracts that 1 to find the panel again.
        displayPanelsMenu->addItem(panel, kPanelsZ, p + 1);
        panels[static_cast<size_t>(p)] = panel;
    }
    engine::MenuItem* odds = panels[2];
    const engine::Size ps = odds->getContentSize();
    for (int c = 0; c < kOddsColumns; ++c) {
        // The panel's width is split into fifteenths with the first column at the third: c = 0
        // stands at 3/15 = 0.2 of the width and c = 6 at 9/15 = 0.6. populateOddsScreen repeats
        // the formula for the counts, so both must change together.
        const float x = static_cast<float>(c + 3) / 15.f * ps.width;
        engine::Sprite* bar = frameSprite("bj-wrenfold_gp-rectangle.png");
        // Anchored at the middle of its foot, a bar grows upwards from its base line when
        // populateOddsScreen sets its vertical scale.
        bar->setAnchorPoint({0.5f, 0.f});
        bar->setPosition(x, 0.2f * ps.height);
        odds->addChild(bar, 10);
        oddsBars[static_cast<size_t>(c)] = bar;
        // The text is only a start value, and the label gets no position here: populateOddsScreen
        // sets both.
        engine::Label* count = screen_kit::fontLabel("24", 0.035f * h);
        count->setColor(kOddsCountColour);
        odds->addChild(count, kLabelZ);
        oddsCountLabels[static_cast<size_t>(c)] = count;
        engine::Label* rank = screen_kit::fontLabel(kOddsRankNames[static_cast<size_t>(c)], 0.045f * h);
        rank->setColor(kOddsRankColour);
        rank->setPosition(x, 0.166f * ps.height);
        // A rank wider than its column ("ACE") narrows to it, so it never runs into the next.
        const float room = kOddsRankRoom * ps.width / 15.f, wide = rank->getContentSize().width;
        // Only a name that is too wide is scaled: one 50 wide in a room of 40 gets 40 / 50 = 0.8,
        // while a narrower one keeps its full size.
        if (wide > room) rank->setScale(room / wide);
        odds->addChild(rank, kLabelZ);
    }
    // Has to follow the loop, since it writes to each bar and count label through the arrays
    // filled there.
    populateOddsScreen();

    panelTabsMenu = menuAt(this, kTabsZ, kTabsMenuTag);
    for (int t = 0; t < 3; ++t) {
        engine::MenuItem* tab = frameItem("lir_gp-scrolldown_btn1.png", "lir_gp-scrolldown_btn2.png",
                                          [this](engine::MenuItem* item) { topMenuButtonTouched(item); });
        tab->setAnchorPoint({0.5f, 1.f});
        tab->setScale(kTabScale);
        // With its anchor at the top middle, the tab hangs down from the upper edge of the screen.
        tab->setPosition(kTabX[static_cast<size_t>(t)] * w, h);
        const engine::Size s = tab->getContentSize();
        engine::Label* label = screen_kit::fontLabel(std::to_string(t + 1), 0.045f * h);
        label->setColor(kTabLabelColour);
        label->setPosition(0.47f * s.width, 0.8f * s.height);
        tab->addChild(label, kLabelZ);
        addTabCaption(tab, text(kTabCaptionKeys[static_cast<size_t>(t)]));
        panelTabsMenu->addItem(tab, kTabsZ, t + 1);
        panelTabButtons[static_cast<size_t>(t)] = tab;
    }
}

void Blackjack::addTabCaption(engine::MenuItem* tab, const std::string& caption) {
    // The tab's art names one panel for all three; each tab writes its own on a plate over that word.
    const engine::Size s = tab->getContentSize();
    engine::Sprite* plate = engine::Sprite::create("ms-tintable_speck.jpg");
    // An empty sprite takes the place of a picture that could not be loaded, so the calls below
    // still have an object to work on. The size test further down then keeps a zero size from
    // being a divisor.
    if (!plate) plate = engine::Sprite::createEmpty();
    const engine::Size ps = plate->getContentSize();
    plate->setColor(kTabPlateColour);
    plate->setPosition(0.5f * s.width, kTabCaptionY * s.height);
    if (ps.width > 0 && ps.height > 0)
        plate->setScale(kTabPlate.width * s.width / ps.width, kTabPlate.height * s.height / ps.height);
    // One layer below the caption, which would otherwise be covered by its own plate.
    tab->addChild(plate, kLabelZ - 1);
    engine::Label* label =
        engine::Label::createWithTTF(caption, text("FONT"), kTabCaptionFont * visibleSize.height,
                                     {kTabPlate.width * s.width, kTabPlate.height * s.height},
                                     engine::HAlign::Center, engine::VAlign::Center);
    // Longer languages take a smaller font rather than run out of the plate.
    label->shrinkToFit({kTabPlate.width * s.width, kTabPlate.height * s.height});
    label->setColor(kTabLabelColour);
    label->setPosition(0.5f * s.width, kTabCaptionY * s.height);
    tab->addChild(label, kLabelZ);
}

void Blackjack::loadMenuSneakPeak() {
    const float w = visibleSize.width, h = visibleSize.height;
    sneakPeekMenu = menuAt(this, kSneakPeekMenuZ, kSneakPeekMenuTag);
    sneakPeekButton = frameItem(text("BJ_SNEAK_PEAK1"), text("BJ_SNEAK_PEAK2"),
                                [this](engine::MenuItem* item) { menuShowSneakPeakCard(item); });
    const engine::Size s = sneakPeekButton->getContentSize();
    // The corner is the sound switch's, so the peek hangs below the switch's bottom edge by the same
    // margin it would keep from the frame's top.
    const float soundBottom = (constants.soundToggle.position.y - constants.soundToggle.heightFraction) * h;
    // For a button placed by its centre, 0.57 of its size from an edge leaves 0.07 as margin. With
    // the switch's bottom at 900 and a button 100 high, the centre comes to 843 and the top edge
    // to 893.
    sneakPeekButton->setPosition(w - 0.57f * s.width, soundBottom - 0.57f * s.height);
    sneakPeekMenu->addItem(sneakPeekButton, 10, kSneakPeekTag);
    sneakPeekCard = frameSprite("diamonds_3.png");
    sneakPeekCard->setPosition(kSneakPeekCardStart.x * w, kSneakPeekCardStart.y * h);
    sneakPeekCard->setScale(gameManager->getWideBanner() ? 0.75f : 0.85f);
    sneakPeekCard->setRotation(135.f);
    addChild(sneakPeekCard, kSneakPeekCardZ, kSneakPeekCardTag);
}

void Blackjack::onVideoClosed(bool) {
    // The table shows no video and pays its tenth-game award at the settlement itself, so no award is
    // ever waiting for an ad: a video closed elsewhere pays nothing here.
}

void Blackjack::menuUpdateInstructions3(engine::MenuItem* item) {
    // The table's instructions have three pages; the base turns the first and closes after the last.
    if (instructionsPage == 1 && !thirdPageShown) {
        thirdPageShown = true;
        screen_kit::playTapSound();
        if (instructionsLabel) instructionsLabel->setString(text("BJ_INSTRUCTIONS3"));
        return;
    }
    menuUpdateInstructions(item);
    // Read after the base has handled the tap, so the test sees the page as the base left it.
    if (instructionsPage >= 2) gameManager->saveUserDefaults();
}

void Blackjack::displayShuffle() {
    shuffling = true;
    shuffleSprite->setVisible(true);
    shuffleSprite->runAction(engine::sequence(
        engine::scaleTo(1.0, 1.f), engine::delayTime(0.5),
        engine::callFunc([] { playSound("sound/shuffling-cards-2.mp3"); }),
        engine::repeat(engine::sequence(engine::rotateBy(0.275, 3.f), engine::rotateBy(0.55, -6.f),
                                        engine::rotateBy(0.275, 3.f)),
                       2),
        engine::delayTime(0.5), engine::scaleTo(1.0, 0.01f), engine::callFunc([this] {
            if (isLeaving()) return;
            shuffleSprite->setVisible(false);
            // Cleared before openBetting, so that betting opens with the shuffle already over.
            shuffling = false;
            openBetting();
        })));
}

// A tap on a tab toggles its own panel and puts the others away, so at most one stays marked as
// shown. The others jump up without a slide.
void Blackjack::topMenuButtonTouched(engine::MenuItem* item) {
    if (!item) return;
    const int tab = item->getTag() - 1;
    if (tab < 0 || tab > 2) return;
    // The shoe may have given out cards since the columns were last filled, so they are refreshed
    // before the panel slides into view.
    if (tab == 2) populateOddsScreen();
    const float w = visibleSize.width, h = visibleSize.height;
    for (int p = 0; p < 3; ++p) {
        if (p == tab || !panelShown[static_cast<size_t>(p)]) continue;
        panelShown[static_cast<size_t>(p)] = false;
        // A slide still running would carry on after setPosition and pull the panel away from its
        // resting place.
        panels[static_cast<size_t>(p)]->stopAllActions();
        panels[static_cast<size_t>(p)]->setPosition(kPanelUp.x * w, kPanelUp.y * h);
    }
    bool& shown = panelShown[static_cast<size_t>(tab)];
    // shown refers to the array entry, so this also stores the new state for the next tap.
    shown = !shown;
    const engine::Vec2 to = shown ? kPanelDown : kPanelUp;
    panels[static_cast<size_t>(tab)]->runAction(engine::moveTo(kPanelSlide, {to.x * w, to.y * h}));
}

// The panel itself is the button here, and a tap on it sends it back up. Clearing its flag makes
// the next tap on its tab pull it down again rather than count as closing it.
void Blackjack::slideOutDisplay(engine::MenuItem* item) {
    if (!item) return;
    const int p = item->getTag() - 1;
    if (p < 0 || p > 2) return;
    panelShown[static_cast<size_t>(p)] = false;
    item->runAction(
        engine::moveTo(kPanelSlide, {kPanelUp.x * visibleSize.width, kPanelUp.y * visibleSize.height}));
}

void Blackjack::populateOddsScreen() {
    if (!panels[2]) return;
    const std::array<int, 10> columns = getShoe().oddsColumns();
    int total = 0;
    for (int n : columns) total += n;
    const engine::Size ps = panels[2]->getContentSize();
    // A bar's height is its share of the cards left, times three: 24 of 312 gives 24 / 312 * 3 =
    // 0.23 and 96 of 312 gives 0.92. A rank holding more than a third of the cards goes above a
    // scale of 1.
    for (int c = 0; c < kOddsColumns; ++c) {
        const int n = columns[static_cast<size_t>(c)];
        // An empty shoe (every card drawn) shows empty bars rather than dividing by zero.
        const float scale = total > 0 ? static_cast<float>(n) / static_cast<float>(total) * 3.f : 0.f;
        engine::Sprite* bar = oddsBars[static_cast<size_t>(c)];
        bar->setScaleY(scale);
        engine::Label* label = oddsCountLabels[static_cast<size_t>(c)];
        label->setString(std::to_string(n));
        // The bars stand at 0.2 of the panel's height, so 0.23 plus the scaled bar keeps the count
        // 0.03 above the bar's top, and just above the base line when the bar is empty.
        label->setPosition(static_cast<float>(c + 3) / 15.f * ps.width,
                           bar->getContentSize().height * scale + 0.23f * ps.height);
    }
}

void Blackjack::showSneakPeak() {
    // A fade-out may still be running from the last peek or the deal, and it would work against
    // the fade-in.
    sneakPeekButton->stopAllActions();
    sneakPeekButton->setVisible(true);
    sneakPeekButton->setEnabled(true);
    sneakPeekButton->runAction(engine::fadeIn(0.3));
}

// Chooses the source of the card by the state of the table. A live round gives its own next card,
// but only in the playing phase; with no round in progress the shoe is asked directly. In the
// remaining case the tap has no effect and the button stays as it was.
void Blackjack::menuShowSneakPeakCard(engine::MenuItem* item) {
    if (!item || playingBack) return;
    if (round && round->phase() != bj::Phase::finished) {
        if (round->phase() != bj::Phase::playing) return;
        const PlayingCard& next = round->peekNextCard();
        sneakPeekCard->setSpriteFrame(next.image);
        recordRound(true);
    } else if (!isRoundInProgress()) {
        sneakPeekCard->setSpriteFrame(shoe.peek().image);
    } else {
        return;
    }
    // One offer gives one peek: the button stays disabled until showSneakPeak enables it again.
    sneakPeekButton->setEnabled(false);
    sneakPeekButton->runAction(engine::fadeOut(0.2));
    const float w = visibleSize.width, h = visibleSize.height;
    // Any earlier flight is dropped and the card put back at its start, so each peek runs in full:
    // one second in, one second held, one second out.
    sneakPeekCard->stopAllActions();
    sneakPeekCard->setPosition(kSneakPeekCardStart.x * w, kSneakPeekCardStart.y * h);
    sneakPeekCard->runAction(engine::sequence(
        engine::easeBounceIn(engine::moveTo(1.0, {kSneakPeekCardShown.x * w, kSneakPeekCardShown.y * h})),
        engine::delayTime(1.0),
        engine::easeOut(engine::moveTo(1.0, {kSneakPeekCardGone.x * w, kSneakPeekCardGone.y * h}), 2.f)));
}
