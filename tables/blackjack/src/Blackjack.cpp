#include "blackjack/Blackjack.h"

#include <algorithm>
#include <climits>
#include <new>
#include <optional>
#include <string>

#include "plugins/GameService.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SceneSupport.h"

using namespace bj::layout;
using bj::EventKind;
using table_kit::frameItem;
using table_kit::frameSprite;
using table_kit::menuAt;
using table_kit::whole;

namespace {

constexpr int kPlaybackActionTag = 77;
constexpr std::array<const char*, 3> kSideKeys{"BJ_SB_SUITED", "BJ_SB_PAIR", "BJ_SB_MIRROR"};
constexpr std::array<const char*, 3> kPanelKeys{"BJ_DISPLAY_BJ", "BJ_DISPLAY_SB", "BJ_DISPLAY_ODDS"};

std::string text(const char* key) { return LanguageManager::getString(key); }

void playSound(const char* file) { GameManager::sharedGameManager()->playSoundEffect(file); }

/// Offers a button (shown and enabled) or takes it away (hidden and disabled).
void offer(engine::MenuItem* b, bool on) {
    b->setEnabled(on);
    b->setVisible(on);
}

template <class Move>
struct TagMove {
    int tag;
    Move move;
};
constexpr std::array<TagMove<bj::Decision>, 4> kDecisions{{{kHitTag, bj::Decision::hit},
                                                           {kStandTag, bj::Decision::stand},
                                                           {kDoubleTag, bj::Decision::doubleDown},
                                                           {kSplitTag, bj::Decision::split}}};
constexpr std::array<TagMove<bj::InsuranceAnswer>, 4> kInsuranceAnswers{
    {{kInsuranceYesTag, bj::InsuranceAnswer::yes},
     {kInsuranceNoTag, bj::InsuranceAnswer::no},
     {kInsuranceYesToAllTag, bj::InsuranceAnswer::yesToAll},
     {kInsuranceNoToAllTag, bj::InsuranceAnswer::noToAll}}};

template <class Move, size_t N>
std::optional<Move> moveForTag(const std::array<TagMove<Move>, N>& moves, int tag) {
    for (const auto& m : moves)
        if (m.tag == tag) return m.move;
    return std::nullopt;
}

}  // namespace

// ====================================================================== construction

void Blackjack::loadTable() {
    // The shoe's stream is drawn from the engine's source once per visit, so a seeded run deals the same.
    const auto high = static_cast<uint64_t>(engine::Random::intRange(0, INT_MAX));
    const auto low = static_cast<uint64_t>(engine::Random::intRange(0, INT_MAX));
    shoe = bj::SixDeckShoe(shell::RandomStream(high << 31 | low));
    engine::Audio::instance().preloadEffect("sound/deal.mp3");
    chipMenu = table_kit::loadChipButtons(this, visibleSize, constants.chipRow, chipButtons,
                                          [this](engine::MenuItem* item) { menuPlaceBet(item); });
    chipMenu->setTag(kChipsMenuTag);
    loadMenuBettingAreas();
    loadMenuSideBettingAreas();
    loadMenuGameplay();
    loadMenuPlayOptions();
    loadMenuInsuranceOptions();
    loadCards();
    loadLabels();
    loadMenuTopOptions();
    loadMenuSneakPeak();
    shuffleSprite = engine::Sprite::create(text("BJ_SHUFFLE"));
    if (!shuffleSprite) shuffleSprite = engine::Sprite::createEmpty();
    shuffleSprite->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    shuffleSprite->setScale(0.01f);
    shuffleSprite->setVisible(false);
    addChild(shuffleSprite, kShuffleBannerZ, kShuffleBannerTag);
    disableAllBettingAreas();
}

void Blackjack::loadMenuBettingAreas() {
    const float w = visibleSize.width, h = visibleSize.height;
    const bool tablet = gameManager->getWideBanner();
    bettingAreaMenu = menuAt(this, kBoxesZ, kBoxesMenuTag);
    for (int k = 0; k < bj::kBoxes; ++k) {
        engine::MenuItem* box = frameItem("bj_gp-circle.png", "bj_gp-circle.png",
                                          [this](engine::MenuItem* item) { menuBettingAreaTouched(item); });
        engine::Vec2 p = kBoxPositionsTablet[static_cast<size_t>(k)];
        if (!tablet && k != 1) p.y = kOuterBoxYPhone;
        if (!tablet && k == 1) box->setScale(kMiddleBoxScalePhone);
        box->setPosition(p.x * w, p.y * h);
        bettingAreaMenu->addItem(box, 9, boxTag(k));
        boxButtons[static_cast<size_t>(k)] = box;
    }
    const engine::Size b = boxButtons[0]->getContentSize();
    dealerCardX = 0.5f * w - kDealerCardSpread * b.width;
    holeCardX = 0.5f * w + kDealerCardSpread * b.width;
    dealerCardY = kDealerCardY * h;
}

void Blackjack::loadMenuSideBettingAreas() {
    const float h = visibleSize.height;
    const bool tablet = gameManager->getWideBanner();
    sideBettingMenu = menuAt(this, kSideSpotsZ, kSideSpotsMenuTag);
    // Z-orders within the menu: the middle box's spots above the right box's, the left box's on top.
    constexpr std::array<std::array<int, 3>, 3> kZ{{{3, 3, 1}, {6, 5, 4}, {9, 8, 7}}};
    for (int k = 0; k < bj::kBoxes; ++k) {
        const engine::Vec2 box = boxButtons[static_cast<size_t>(k)]->getPosition();
        const bool middle = k == 1;
        const float rise = tablet ? kSideRiseTablet : (middle ? kMiddleSideRisePhone : kSideRisePhone);
        for (int t = 0; t < bj::kSideBets; ++t) {
            const std::string frame = text(kSideKeys[static_cast<size_t>(t)]);
            engine::MenuItem* spot =
                frameItem(frame, frame, [this](engine::MenuItem* item) { menuSideBettingAreaTouched(item); });
            sideButtons[static_cast<size_t>(3 * k + t)] = spot;
        }
        engine::MenuItem* suited = sideButtons[static_cast<size_t>(3 * k)];
        const float spacing =
            (!tablet && middle ? kMiddleSideSpacingPhone : kSideSpacing) * suited->getContentSize().width;
        const float y = box.y + rise * h;
        const std::array<float, 3> xs{box.x + spacing, box.x, box.x - spacing};
        for (int t = 0; t < bj::kSideBets; ++t) {
            engine::MenuItem* spot = sideButtons[static_cast<size_t>(3 * k + t)];
            spot->setPosition(xs[static_cast<size_t>(t)], y);
            if (!tablet && middle) spot->setScale(kMiddleSideScalePhone);
            spot->setEnabled(false);
            spot->setColor(kDisabledSpotTint);
            sideBettingMenu->addItem(spot, kZ[static_cast<size_t>(k)][static_cast<size_t>(t)],
                                     sideSpotTag(k, t));
        }
    }
}

void Blackjack::loadMenuGameplay() {
    const float w = visibleSize.width, h = visibleSize.height;
    gameplayMenu = menuAt(this, kGameplayMenuZ, kGameplayMenuTag);
    auto onTap = [this](engine::MenuItem* item) { menuGameplayButtonTouched(item); };
    dealButton = frameItem(text("BJ_DEAL1"), text("BJ_DEAL2"), onTap);
    clearButton = frameItem(text("BJ_CLEAR1"), text("BJ_CLEAR2"), onTap);
    rebetButton = frameItem(text("BJ_REBET1"), text("BJ_REBET2"), onTap);
    const float dealWidth = dealButton->getContentSize().width * dealButton->getScaleX();
    dealButton->setPosition(kDealPosition.x * w, kDealPosition.y * h);
    rebetButton->setPosition(kDealPosition.x * w, kDealPosition.y * h);
    clearButton->setPosition(kDealPosition.x * w - kClearGap * dealWidth, kDealPosition.y * h);
    const std::array<std::pair<engine::MenuItem*, int>, 3> items{
        {{dealButton, kDealTag}, {clearButton, kClearTag}, {rebetButton, kRebetTag}}};
    for (auto [item, tag] : items) {
        item->setAnchorPoint({1.f, 0.f});
        item->setEnabled(false);
        item->setVisible(false);
        gameplayMenu->addItem(item, 10, tag);
    }
}

engine::Menu* Blackjack::decisionRow(int menuTag, int z, const std::array<const char*, 4>& keys,
                                     const std::array<int, 4>& tags, std::array<engine::MenuItem*, 4>& out,
                                     engine::MenuItem::Callback onTap) {
    // Keys and tags in the order: right button, its outer twin, left button, its outer twin.
    const float w = visibleSize.width, h = visibleSize.height;
    engine::Menu* menu = menuAt(this, z, menuTag);
    for (size_t i = 0; i < 4; ++i) {
        const std::string normal = LanguageManager::getString(std::string(keys[i]) + "1");
        const std::string pressed = LanguageManager::getString(std::string(keys[i]) + "2");
        out[i] = frameItem(normal, pressed, onTap);
        out[i]->setAnchorPoint({0.5f, 0.f});
        out[i]->setScale(kDecisionButtonScale);
        out[i]->setEnabled(false);
        out[i]->setVisible(false);
    }
    out[0]->setPosition(kRightButtonX * w, kButtonRowY * h);
    out[1]->setPosition(kRightButtonX * w + kOuterButtonGap * out[0]->getContentSize().width,
                        kButtonRowY * h);
    out[2]->setPosition(kLeftButtonX * w, kButtonRowY * h);
    out[3]->setPosition(kLeftButtonX * w - kOuterButtonGap * out[3]->getContentSize().width, kButtonRowY * h);
    for (size_t i = 0; i < 4; ++i) menu->addItem(out[i], 100, tags[i]);
    return menu;
}

void Blackjack::loadMenuPlayOptions() {
    std::array<engine::MenuItem*, 4> row{};
    playOptionsMenu = decisionRow(kPlayMenuTag, kPlayMenuZ, {"BJ_STAND", "BJ_HIT", "BJ_SPLIT", "BJ_DOUBLE"},
                                  {kStandTag, kHitTag, kSplitTag, kDoubleTag}, row,
                                  [this](engine::MenuItem* item) { menuPlayButtonTouched(item); });
    standButton = row[0];
    hitButton = row[1];
    splitButton = row[2];
    doubleButton = row[3];
}

void Blackjack::loadMenuInsuranceOptions() {
    insuranceBanner = frameSprite(text("BJ_INSURANCE"));
    insuranceBanner->setPosition(kInsuranceBannerPosition.x * visibleSize.width,
                                 kInsuranceBannerPosition.y * visibleSize.height);
    insuranceBanner->setScale(0.01f);
    insuranceBanner->setVisible(false);
    addChild(insuranceBanner, kInsuranceBannerZ, kInsuranceBannerTag);
    std::array<engine::MenuItem*, 4> row{};
    insuranceMenu = decisionRow(
        kInsuranceMenuTag, kPlayMenuZ, {"BJ_INS_YES", "BJ_INS_YES_TO_ALL", "BJ_INS_NO", "BJ_INS_NO_TO_ALL"},
        {kInsuranceYesTag, kInsuranceYesToAllTag, kInsuranceNoTag, kInsuranceNoToAllTag}, row,
        [this](engine::MenuItem* item) { insuranceButtonTouched(item); });
    insuranceYesButton = row[0];
    insuranceYesToAllButton = row[1];
    insuranceNoButton = row[2];
    insuranceNoToAllButton = row[3];
}

engine::MenuItem* Blackjack::getInsuranceButton(int tag) const {
    switch (tag) {
        case kInsuranceYesTag:
            return insuranceYesButton;
        case kInsuranceNoTag:
            return insuranceNoButton;
        case kInsuranceYesToAllTag:
            return insuranceYesToAllButton;
        case kInsuranceNoToAllTag:
            return insuranceNoToAllButton;
        default:
            return nullptr;
    }
}

void Blackjack::loadCards() {
    const engine::Vec2 waiting{kCardWaitingPoint.x * visibleSize.width,
                               kCardWaitingPoint.y * visibleSize.height};
    // One node at the origin holds the card sprites, so their tags (hand id + slot) stay apart from
    // the tags of the menus.
    cardsNode = engine::Node::create();
    addChild(cardsNode, kCardsZ, kCardsNodeTag);
    for (int i = 0; i < bj::kAllHands; ++i) {
        const int slots = i == bj::kDealer ? bj::kMaxDealerCards : kPlayerCardSlots;
        for (int s = 0; s < slots; ++s) {
            engine::Sprite* card = frameSprite("lir_gp-card.png");
            card->setPosition(waiting);
            card->setScale(kRestingCardScale);
            card->setVisible(false);
            cardsNode->addChild(card, 0, bj::handId(i) + s);
            cardSprites[static_cast<size_t>(i)].push_back(card);
        }
        engine::Sprite* first = cardSprites[static_cast<size_t>(i)][0];
        engine::Sprite* background = engine::Sprite::create("background_black.png");
        if (!background) background = engine::Sprite::createEmpty();
        background->setAnchorPoint({0.5f, 1.f});
        background->setPosition(-0.5f * background->getContentSize().width, first->getContentSize().height);
        background->setVisible(false);
        first->addChild(background, 1001, kTotalBackgroundTag);
        totalBackgrounds[static_cast<size_t>(i)] = background;
    }
    layoutHands();
}

void Blackjack::layoutHands() {
    const engine::Size b = boxButtons[0]->getContentSize();
    for (int k = 0; k < bj::kBoxes; ++k) {
        const engine::Vec2 box = boxButtons[static_cast<size_t>(k)]->getPosition();
        for (int j = 0; j < bj::kHandsPerBox; ++j) {
            const engine::Vec2 o = kHandCardOffsets[static_cast<size_t>(j)];
            cardPositions[static_cast<size_t>(bj::handIndex(k, j))] =
                onScreen({box.x + o.x * b.width, box.y + o.y * b.height});
            const engine::Vec2 s = kBetStackPositions[static_cast<size_t>(j)];
            betPositions[static_cast<size_t>(bj::handIndex(k, j))] = {s.x * b.width, s.y * b.height};
        }
    }
}

engine::Vec2 Blackjack::onScreen(engine::Vec2 firstCard) const {
    // A hand in play, its total label at its left, must not leave the screen: the left box's split
    // hands and the middle box's lower hands would on a phone.
    const engine::Sprite* card = cardSprites[0][0];
    const engine::Size c = card->getContentSize();
    const float left = 0.5f * c.width * focusScale() + totalBackgrounds[0]->getContentSize().width;
    const float bottom = 0.5f * c.height * focusScale();
    return {std::max(firstCard.x, left), std::max(firstCard.y, bottom)};
}

void Blackjack::loadLabels() {
    const float h = visibleSize.height;
    for (int i = 0; i < bj::kPlayerHands; ++i) {
        engine::MenuItem* box = boxButtons[static_cast<size_t>(bj::boxOf(i))];
        const engine::Size s = box->getContentSize();
        const engine::Vec2 p = kBetLabelPositions[static_cast<size_t>(bj::handInBox(i))];
        engine::Label* label = table_kit::fontLabel("$5", kLabelFont * h);
        label->setColor(table_kit::kBlack);
        label->setPosition(p.x * s.width, p.y * s.height);
        label->setVisible(false);
        box->addChild(label, kLabelZ, kBetLabelTag + i);
        betLabels[static_cast<size_t>(i)] = label;
    }
    for (size_t s = 0; s < sideButtons.size(); ++s) {
        const engine::Size size = sideButtons[s]->getContentSize();
        engine::Label* label = table_kit::fontLabel("$5", kLabelFont * h);
        label->setColor(table_kit::kBlack);
        label->setPosition(kSideLabelPosition.x * size.width, kSideLabelPosition.y * size.height);
        label->setVisible(false);
        sideButtons[s]->addChild(label, kLabelZ, kBetLabelTag);
        sideBetLabels[s] = label;
    }
    for (int i = 0; i < bj::kAllHands; ++i) {
        engine::Sprite* background = totalBackgrounds[static_cast<size_t>(i)];
        engine::Label* label = table_kit::fontLabel("21", kTotalFont * h);
        label->setColor(kTotalLabelColour);
        const engine::Size s = background->getContentSize();
        label->setPosition(0.5f * s.width, 0.5f * s.height);
        background->addChild(label, kLabelZ, kTotalLabelTag);
        totalLabels[static_cast<size_t>(i)] = label;
    }
}

void Blackjack::loadMenuTopOptions() {
    const float w = visibleSize.width, h = visibleSize.height;
    displayPanelsMenu = menuAt(this, kPanelsZ, kPanelsMenuTag);
    for (int p = 0; p < 3; ++p) {
        engine::MenuItem* panel =
            table_kit::imageItem(text(kPanelKeys[static_cast<size_t>(p)]),
                                 [this](engine::MenuItem* item) { slideOutDisplay(item); });
        panel->setPosition(kPanelUp.x * w, kPanelUp.y * h);
        displayPanelsMenu->addItem(panel, kPanelsZ, p + 1);
        panels[static_cast<size_t>(p)] = panel;
    }
    engine::MenuItem* odds = panels[2];
    const engine::Size ps = odds->getContentSize();
    for (int c = 0; c < kOddsColumns; ++c) {
        const float x = static_cast<float>(c + 3) / 15.f * ps.width;
        engine::Sprite* bar = frameSprite("bj-wrenfold_gp-rectangle.png");
        bar->setAnchorPoint({0.5f, 0.f});
        bar->setPosition(x, 0.2f * ps.height);
        odds->addChild(bar, 10);
        oddsBars[static_cast<size_t>(c)] = bar;
        engine::Label* count = table_kit::fontLabel("24", 0.035f * h);
        count->setColor(kOddsCountColour);
        odds->addChild(count, kLabelZ);
        oddsCountLabels[static_cast<size_t>(c)] = count;
        engine::Label* rank = table_kit::fontLabel(kOddsRankNames[static_cast<size_t>(c)], 0.045f * h);
        rank->setColor(kOddsRankColour);
        rank->setPosition(x, 0.166f * ps.height);
        // A rank wider than its column ("ACE") narrows to it, so it never runs into the next.
        const float room = kOddsRankRoom * ps.width / 15.f, wide = rank->getContentSize().width;
        if (wide > room) rank->setScale(room / wide);
        odds->addChild(rank, kLabelZ);
    }
    populateOddsScreen();

    panelTabsMenu = menuAt(this, kTabsZ, kTabsMenuTag);
    for (int t = 0; t < 3; ++t) {
        engine::MenuItem* tab = frameItem("lir_gp-scrolldown_btn1.png", "lir_gp-scrolldown_btn2.png",
                                          [this](engine::MenuItem* item) { topMenuButtonTouched(item); });
        tab->setAnchorPoint({0.5f, 1.f});
        tab->setScale(kTabScale);
        tab->setPosition(kTabX[static_cast<size_t>(t)] * w, h);
        const engine::Size s = tab->getContentSize();
        engine::Label* label = table_kit::fontLabel(std::to_string(t + 1), 0.045f * h);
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
    if (!plate) plate = engine::Sprite::createEmpty();
    const engine::Size ps = plate->getContentSize();
    plate->setColor(kTabPlateColour);
    plate->setPosition(0.5f * s.width, kTabCaptionY * s.height);
    if (ps.width > 0 && ps.height > 0)
        plate->setScale(kTabPlate.width * s.width / ps.width, kTabPlate.height * s.height / ps.height);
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
    sneakPeekButton->setPosition(w - 0.57f * s.width, soundBottom - 0.57f * s.height);
    sneakPeekMenu->addItem(sneakPeekButton, 10, kSneakPeekTag);
    sneakPeekCard = frameSprite("diamonds_3.png");
    sneakPeekCard->setPosition(kSneakPeekCardStart.x * w, kSneakPeekCardStart.y * h);
    sneakPeekCard->setScale(gameManager->getWideBanner() ? 0.75f : 0.85f);
    sneakPeekCard->setRotation(135.f);
    addChild(sneakPeekCard, kSneakPeekCardZ, kSneakPeekCardTag);
}

// ====================================================================== betting

void Blackjack::onVideoClosed(bool) {
    // The table shows no video and pays its tenth-game award at the settlement itself, so no award is
    // ever waiting for an ad: a video closed elsewhere pays nothing here.
}

void Blackjack::menuUpdateInstructions3(engine::MenuItem* item) {
    // The table's instructions have three pages; the base turns the first and closes after the last.
    if (instructionsPage == 1 && !thirdPageShown) {
        thirdPageShown = true;
        table_kit::playTapSound();
        if (instructionsLabel) instructionsLabel->setString(text("BJ_INSTRUCTIONS3"));
        return;
    }
    menuUpdateInstructions(item);
    if (instructionsPage >= 2) gameManager->saveUserDefaults();
}

void Blackjack::openBetting() {
    if (instructionsPanel && !thirdPageShown)
        instructionsPanel->setCallback([this](engine::MenuItem* item) { menuUpdateInstructions3(item); });
    // Betting stays closed while the instructions are up; their last page opens it.
    if (isRoundInProgress() || shuffling || playingBack ||
        (instructionsPanel && gameManager->getDescribedBJ()))
        return;
    bettingOpen = true;
    activateBettingAreas();
    for (engine::MenuItem* box : boxButtons) box->setColor(kWhite);
    determineAvailableCoins();
    determineGamePlayButtons();
    showSneakPeak();
}

bool Blackjack::hasDealtBet() const {
    return std::any_of(bets.begin(), bets.end(),
                       [](const bj::BoxBets& b) { return b.bet >= bj::kMinDealtBet; });
}

int64_t& Blackjack::stakeOf(int spot) {
    if (spot >= kFirstSideSpotTag) {
        const int s = spot - kFirstSideSpotTag;
        return bets[static_cast<size_t>(s / 3)].side[static_cast<size_t>(s % 3)];
    }
    return bets[static_cast<size_t>(spot - kFirstBoxTag)].bet;
}

void Blackjack::menuBettingAreaTouched(engine::MenuItem* item) {
    if (!bettingOpen || !item) return;
    selectedSpot = item->getTag();
    for (engine::MenuItem* box : boxButtons) box->setColor(box == item ? kSelectedSpotTint : kWhite);
    for (engine::MenuItem* spot : sideButtons) spot->setColor(spot->isEnabled() ? kWhite : kDisabledSpotTint);
    rebets = {};  // selecting a spot forgets the REBET amounts
    determineGamePlayButtons();
    determineAvailableCoins();
}

void Blackjack::menuSideBettingAreaTouched(engine::MenuItem* item) {
    if (!bettingOpen || !item) return;
    selectedSpot = item->getTag();
    for (engine::MenuItem* box : boxButtons) box->setColor(kWhite);
    for (engine::MenuItem* spot : sideButtons)
        spot->setColor(spot == item ? kSelectedSpotTint : spot->isEnabled() ? kWhite : kDisabledSpotTint);
    rebets = {};
    determineGamePlayButtons();
    determineAvailableCoins();
}

void Blackjack::menuPlaceBet(engine::MenuItem* item) {
    if (!bettingOpen || !item || selectedSpot == kNoSpot) return;
    const int value = table_kit::chipValueForTag(item->getTag());
    if (value <= 0 || !roundCoins.placeStake(value)) return;
    placeStake(selectedSpot, value);
}

void Blackjack::placeStake(int spot, int64_t amount) {
    stakeOf(spot) += amount;
    arrangeCoins(spot);
    determineEnabledSideButtons();
    determineAvailableCoins();
    determineGamePlayButtons();
    updateCoinBalance();
}

void Blackjack::arrangeCoins(int spot) {
    const float h = chipHeight();
    const int64_t amount = stakeOf(spot);
    if (spot >= kFirstSideSpotTag) {
        const int s = spot - kFirstSideSpotTag;
        engine::MenuItem* button = sideButtons[static_cast<size_t>(s)];
        const engine::Size size = button->getContentSize();
        table_kit::StackStyle style = constants.betStack;
        style.tagBase = sideStackTag(s % 3);
        sideStacks[static_cast<size_t>(s)].build(
            button, amount, style,
            table_kit::uniformStackLayout(kSideStackX * size.width, whole(kSideStackBaseY * size.height),
                                          kStackStep * h));
        if (amount > 0)
            table_kit::popBetLabel(sideBetLabels[static_cast<size_t>(s)], amount, constants.betLabelPop);
        return;
    }
    const int hand = bj::handIndex(spot - kFirstBoxTag, 0);
    engine::MenuItem* box = boxButtons[static_cast<size_t>(bj::boxOf(hand))];
    const engine::Vec2 p = betPositions[static_cast<size_t>(hand)];
    table_kit::StackStyle style = constants.betStack;
    style.tagBase = betStackTag(bj::boxOf(hand), 0);
    betStacks[static_cast<size_t>(hand)].build(
        box, amount, style, table_kit::uniformStackLayout(p.x, whole(p.y), kStackStep * h));
    if (amount > 0)
        table_kit::popBetLabel(betLabels[static_cast<size_t>(hand)], amount, constants.betLabelPop);
}

void Blackjack::determineAvailableCoins() {
    if (!bettingOpen || selectedSpot == kNoSpot) {
        table_kit::disableAllChips(chipButtons);
        return;
    }
    table_kit::enableChips(chipButtons, table_kit::ChipRule{});
}

void Blackjack::determineEnabledSideButtons() {
    for (int k = 0; k < bj::kBoxes; ++k) {
        const bool open = bettingOpen && bets[static_cast<size_t>(k)].bet > bj::kMaxBetWithoutSideSpots;
        for (int t = 0; t < bj::kSideBets; ++t) {
            engine::MenuItem* spot = sideButtons[static_cast<size_t>(3 * k + t)];
            if (spot->getTag() == selectedSpot && open) continue;
            spot->setEnabled(open);
            spot->setColor(open ? kWhite : kDisabledSpotTint);
        }
    }
    const bool anyDealt = hasDealtBet();
    setLeaveButtonsEnabled(!anyDealt && !isRoundInProgress());
}

void Blackjack::setLeaveButtonsEnabled(bool enabled) {
    for (engine::MenuItem* b : {backButton, buyCoinsButton}) {
        if (!b) continue;
        b->setEnabled(enabled);
        b->setColor(enabled ? kWhite : kLeaveButtonsGrey);
    }
}

void Blackjack::determineGamePlayButtons() {
    if (!bettingOpen) {
        for (engine::MenuItem* b : {dealButton, clearButton, rebetButton}) offer(b, false);
        return;
    }
    const bool anyBet = std::any_of(bets.begin(), bets.end(), [](const bj::BoxBets& b) { return b.bet > 0; });
    if (anyBet) {
        offer(rebetButton, false);
        // DEAL needs a box the deal gives cards to; a smaller box bet goes back at DEAL.
        offer(dealButton, canDeal());
        const bool selectedHasStake = selectedSpot != kNoSpot && stakeOf(selectedSpot) > 0;
        offer(clearButton, selectedHasStake);
        return;
    }
    offer(dealButton, false);
    offer(clearButton, false);
    int64_t rebetTotal = 0;
    bool anyRebet = false;
    for (const bj::BoxBets& b : rebets) {
        rebetTotal += b.total();
        anyRebet = anyRebet || b.bet > 0;
    }
    if (anyRebet && gameManager->getNumberOfCoins() > rebetTotal) offer(rebetButton, true);
}

void Blackjack::menuGameplayButtonTouched(engine::MenuItem* item) {
    if (!bettingOpen || !item) return;
    switch (item->getTag()) {
        case kDealTag:
            if (canDeal()) requestDeal();
            break;
        case kClearTag: {
            if (selectedSpot == kNoSpot) break;
            if (selectedSpot < kFirstSideSpotTag) {
                const int k = selectedSpot - kFirstBoxTag;
                for (int t = 0; t < bj::kSideBets; ++t) {
                    int64_t& side = bets[static_cast<size_t>(k)].side[static_cast<size_t>(t)];
                    if (side > 0 && roundCoins.refundStake(side)) side = 0;
                    arrangeCoins(sideSpotTag(k, t));
                }
            }
            int64_t& stake = stakeOf(selectedSpot);
            if (stake > 0 && roundCoins.refundStake(stake)) stake = 0;
            arrangeCoins(selectedSpot);
            determineEnabledSideButtons();
            determineAvailableCoins();
            determineGamePlayButtons();
            updateCoinBalance();
            break;
        }
        case kRebetTag: {
            int64_t total = 0;
            for (const bj::BoxBets& b : rebets) total += b.total();
            if (gameManager->getNumberOfCoins() <= total || !roundCoins.placeStake(total)) break;
            bets = rebets;
            for (int spot = kFirstBoxTag; spot < kFirstSideSpotTag + 9; ++spot) arrangeCoins(spot);
            selectedSpot = kNoSpot;
            for (engine::MenuItem* box : boxButtons) box->setColor(kWhite);
            determineAvailableCoins();
            determineEnabledSideButtons();
            determineGamePlayButtons();
            updateCoinBalance();
            break;
        }
        default:
            determineGamePlayButtons();
            break;
    }
}

void Blackjack::activateBettingAreas() {
    for (engine::MenuItem* box : boxButtons) box->setEnabled(true);
    determineEnabledSideButtons();
}

void Blackjack::disableAllBettingAreas() {
    for (engine::MenuItem* box : boxButtons) {
        box->setEnabled(false);
        box->setColor(kWhite);
    }
    for (engine::MenuItem* spot : sideButtons) {
        spot->setEnabled(false);
        spot->setColor(kWhite);
    }
}

void Blackjack::onPhaseChanged() {
    if (!dealButton) return;
    if (!bettingOpen) return;
    determineAvailableCoins();
    determineGamePlayButtons();
}

// ====================================================================== the deal

bool Blackjack::prepareDeal() {
    if (!hasDealtBet()) return false;
    // A box below the minimum gets no cards: its bet and its side bets go back before the deal.
    for (int k = 0; k < bj::kBoxes; ++k) {
        bj::BoxBets& box = bets[static_cast<size_t>(k)];
        if (box.bet >= bj::kMinDealtBet || box.total() == 0) continue;
        if (!roundCoins.refundStake(box.total())) continue;
        box = {};
        arrangeCoins(boxTag(k));
        for (int t = 0; t < bj::kSideBets; ++t) arrangeCoins(sideSpotTag(k, t));
    }
    bettingOpen = false;
    table_kit::disableAllChips(chipButtons);
    disableAllBettingAreas();
    determineGamePlayButtons();
    updateCoinBalance();
    return true;
}

// The shoe lasts across rounds, so the base's fresh deck of the round is not used.
std::vector<int32_t> Blackjack::dealRound(shell::Shoe&) {
    round.emplace(shoe, bets);
    shoeInRound = true;
    heldReturns = 0;
    roundSettled = false;
    settlementShown = false;
    averageBetRecorded = false;
    eventsPlayed = 0;
    initialCardCount = 0;
    while (initialCardCount < round->events().size() &&
           round->events()[initialCardCount].kind == EventKind::card)
        ++initialCardCount;
    return round->save(0);
}

void Blackjack::onDeal() {
    setLeaveButtonsEnabled(false);
    if (sneakPeekButton->isEnabled()) sneakPeekButton->runAction(engine::fadeOut(0.3));
    if (shoe.cardsDealt() < kOddsTabMinimumDealt) {
        panelTabButtons[2]->setEnabled(false);
        panelTabButtons[2]->setColor(kLeaveButtonsGrey);
    }
    afterRulesMoved();
}

// The rules moved on (DEAL, an answer, a decision): a finished round is settled at once, the new
// events are played back.
void Blackjack::afterRulesMoved() {
    if (round->phase() == bj::Phase::finished && !roundSettled) {
        roundSettled = true;
        // The dealer's hand was played out by the rules with the last decision.
        if (round->end() == bj::RoundEnd::settled) enterPhase(table_kit::RoundPhase::revealing);
        const int64_t owed = round->returned() - heldReturns;
        heldReturns = round->returned();
        settleRound(owed > 0 ? owed : 0);
    } else if (!roundSettled) {
        recordRound(true);
    }
    playEvents();
}

// ====================================================================== playback

void Blackjack::step(std::function<void()> fn) {
    steps.push_back(engine::callFunc([this, fn = std::move(fn)] {
        if (!isLeaving()) fn();
    }));
}

void Blackjack::wait(double seconds) { steps.push_back(engine::delayTime(seconds)); }

void Blackjack::playEvents() {
    const auto& events = round->events();
    steps.clear();
    for (; eventsPlayed < events.size(); ++eventsPlayed) {
        const bj::Event* next = eventsPlayed + 1 < events.size() ? &events[eventsPlayed + 1] : nullptr;
        queueEvent(events[eventsPlayed], next);
    }
    step([this] { playbackDone(); });
    playingBack = true;
    disablePlayButtons();
    engine::ActionPtr sequence = engine::sequenceOf(std::move(steps));
    sequence->setTag(kPlaybackActionTag);
    runAction(std::move(sequence));
    steps.clear();
}

void Blackjack::queueEvent(const bj::Event& e, const bj::Event* next) {
    const bool dealing = eventsPlayed < initialCardCount;
    switch (e.kind) {
        case EventKind::card: {
            const bool initial = dealing;
            if (!initial && e.hand == bj::kDealer && e.slot == 2) {
                // Before his first draw the dealer slides the hole card aside.
                wait(kDealerDrawWait);
                step([this] {
                    engine::Sprite* up = cardSprites[bj::kDealer][0];
                    engine::Sprite* hole = cardSprites[bj::kDealer][1];
                    const engine::Size s = up->getContentSize();
                    const engine::Vec2 p0 = up->getPosition();
                    hole->runAction(engine::sequence(
                        engine::moveTo(0.2,
                                       {p0.x + 0.333f * s.width - 0.1f * s.width, p0.y + 0.05f * s.height}),
                        engine::moveTo(0.2, {p0.x + 0.333f * s.width, p0.y})));
                });
                wait(0.4 + 0.5);
            }
            step([this, e] { showCard(e); });
            if (initial) {
                wait(kDealSpacing);
                if (!next || next->kind != EventKind::card) wait(kSideBetSpacing);
            } else if (e.hand == bj::kDealer) {
                wait(kCardFlight + kCardSettle + kDealerCardPause);
            } else {
                wait(kCardFlight + kCardSettle + kAfterHitPause);
            }
            break;
        }
        case EventKind::sideBetWon:
            step([this, e] { showSidePayout(e.box, e.side, e.amount); });
            wait(kSideBetSpacing);
            break;
        case EventKind::sideBetLost:
            step([this, e] { takeAwaySideLosses(e.box, e.side); });
            wait(kSideBetSpacing);
            break;
        case EventKind::sideBetWouldHaveWon:
            step([this, e] {
                sideButtons[static_cast<size_t>(3 * e.box + e.side)]->runAction(engine::blink(1.6, 4));
            });
            break;
        case EventKind::sideBetsCredited:
            step([this, e] { creditStep(e.amount); });
            wait(kSideBetSpacing);
            break;
        case EventKind::blackjack:
            step([this, e] {
                showPayout(e.hand, e.amount, false);
                totalBackgrounds[static_cast<size_t>(e.hand)]->setVisible(false);
                engine::Sprite* first = cardSprites[static_cast<size_t>(e.hand)][0];
                engine::Sprite* badge = frameSprite("bj_gp-special_bj.png");
                badge->setAnchorPoint({0.f, 0.5f});
                badge->setPosition(first->getPositionX() - 0.5f * first->getContentSize().width,
                                   first->getPositionY());
                addChild(badge, kBadgeZ, blackjackBadgeTag(e.box));
            });
            wait(kBlackjackSpacing);
            break;
        case EventKind::blackjacksCredited:
            step([this, e] { creditStep(e.amount); });
            wait(kBlackjackSpacing);
            step([this] {
                for (int k = 0; k < bj::kBoxes; ++k) {
                    if (!round->isBlackjackHand(bj::handIndex(k, 0)) || !round->dealt(k)) continue;
                    removeChildByTag(blackjackBadgeTag(k));
                    takeAwayCards(bj::handIndex(k, 0));
                }
            });
            wait(kBlackjackSpacing);
            break;
        case EventKind::insuranceAsked:
            step([this, e] { showInsurancePrompt(e.box, e.flag); });
            break;
        case EventKind::insuranceTaken:
            step([this, e] {
                const engine::MenuItem* box = boxButtons[static_cast<size_t>(e.box)];
                const engine::Size s = box->getContentSize();
                engine::Vec2 a = kInsuranceStacks[static_cast<size_t>(e.box)];
                if (e.box == 1 && gameManager->getWideBanner()) a.y = kMiddleInsuranceBaseYTablet;
                table_kit::StackStyle style = constants.betStack;
                style.tagBase = kInsuranceStackTag;
                insuranceStacks[static_cast<size_t>(e.box)].build(
                    boxButtons[static_cast<size_t>(e.box)], e.amount, style,
                    table_kit::uniformStackLayout(a.x * s.width, whole(a.y * s.height),
                                                  kStackStep * chipHeight()));
                table_kit::playBettingSound();
                updateCoinBalance();
            });
            break;
        case EventKind::peek:
            step([this] { hideInsurance(); });
            wait(kPeekWait);
            step([this] { moveHoleCard(-0.2f, 0.05f); });
            wait(kPeekHold);
            if (e.flag) step([this] { flipHoleCard(); });
            step([this] { moveHoleCard(0.2f, -0.05f); });
            wait(kPeekWait);
            break;
        case EventKind::insuranceWon:
            step([this, e] { takeAwayWinnings(bj::handIndex(e.box, 0)); });
            wait(kInsuranceSpacing);
            break;
        case EventKind::boxLost:
            step([this, e] { takeAwayLosses(bj::handIndex(e.box, 0)); });
            wait(kInsuranceSpacing);
            break;
        case EventKind::insuranceLost:
            step([this, e] { takeAwayInsurance(e.box); });
            wait(kInsuranceSpacing);
            break;
        case EventKind::dealerBlackjackCredited:
            step([this, e] { creditStep(e.amount); });
            wait(kRoundEndSpacing);
            break;
        case EventKind::handStarted:
            if (e.hand == bj::kDealer) {
                step([this] {
                    if (focusedHand >= 0) shrinkHand(focusedHand);
                    focusedHand = -1;
                    disablePlayButtons();
                    if (sneakPeekButton->isEnabled()) sneakPeekButton->runAction(engine::fadeOut(0.3));
                    sneakPeekButton->setEnabled(false);
                });
                if (next && next->kind == EventKind::holeCardTurned) wait(kDealerHandOver);
            } else {
                step([this, e] {
                    if (focusedHand >= 0 && focusedHand != e.hand) shrinkHand(focusedHand);
                    growHand(e.hand);
                });
                wait(kFocusGrow);
            }
            break;
        case EventKind::split:
            wait(kSplitSlide);
            step([this, e] {
                const int box = bj::boxOf(e.hand);
                if (bj::handInBox(e.hand) == 0) {
                    const engine::Size s = boxButtons[static_cast<size_t>(box)]->getContentSize();
                    betPositions[static_cast<size_t>(e.hand)] = {kSplitFirstBetPosition.x * s.width,
                                                                 kSplitFirstBetPosition.y * s.height};
                    const engine::Vec2 p = betPositions[static_cast<size_t>(e.hand)];
                    betStacks[static_cast<size_t>(e.hand)].slideTo(whole(p.x), whole(p.y),
                                                                   kStackStep * chipHeight(), 0.2);
                }
            });
            wait(kSplitNewBet);
            step([this, e] {
                const engine::Vec2 p = betPositions[static_cast<size_t>(e.other)];
                table_kit::StackStyle style = constants.betStack;
                style.tagBase = betStackTag(bj::boxOf(e.other), bj::handInBox(e.other));
                betStacks[static_cast<size_t>(e.other)].build(
                    boxButtons[static_cast<size_t>(bj::boxOf(e.other))], e.amount, style,
                    table_kit::uniformStackLayout(p.x, whole(p.y), kStackStep * chipHeight()));
                table_kit::popBetLabel(betLabels[static_cast<size_t>(e.other)], e.amount,
                                       constants.betLabelPop);
                updateCoinBalance();
            });
            wait(kSplitCards);
            step([this, e] { showSplit(e.hand, e.other); });
            wait(kSplitSettle);
            break;
        case EventKind::doubled:
            step([this, e] {
                const engine::Vec2 p = betPositions[static_cast<size_t>(e.hand)];
                table_kit::StackStyle style = constants.betStack;
                style.tagBase = doubleStackTag(bj::boxOf(e.hand), bj::handInBox(e.hand));
                style.zBase = 331;
                doubleStacks[static_cast<size_t>(e.hand)].build(
                    boxButtons[static_cast<size_t>(bj::boxOf(e.hand))], e.amount, style,
                    table_kit::uniformStackLayout(p.x, whole(whole(p.y) - kDoubleDrop * chipHeight()),
                                                  kStackStep * chipHeight()));
                updateCoinBalance();
            });
            wait(kDoubleCardDelay);
            break;
        case EventKind::bust:
            step([this, e] { takeAwayLosses(e.hand); });
            wait(kBustCardsAway);
            step([this, e] { takeAwayCards(e.hand); });
            wait(kBustNextHand - kBustCardsAway);
            break;
        case EventKind::charlie:
            step([this, e] {
                totalBackgrounds[static_cast<size_t>(e.hand)]->setVisible(false);
                engine::Sprite* first = cardSprites[static_cast<size_t>(e.hand)][0];
                engine::Sprite* badge = frameSprite("bj_gp-special_6-card.png");
                badge->setAnchorPoint({0.f, 0.5f});
                badge->setScale(1.1f);
                badge->setPosition(first->getPositionX() - 0.55f * first->getContentSize().width,
                                   first->getPositionY());
                addChild(badge, kBadgeZ - 100, kCharlieBadgeTag);
                playSound("sound/winner6card.mp3");
            });
            wait(kCharlieBadge + kCharlieSpacing);
            step([this, e] { showPayout(e.hand, e.amount, false); });
            wait(kCharlieSpacing);
            step([this, e] { creditStep(round->hand(e.hand).stake + e.amount); });
            wait(kCharlieSpacing);
            step([this, e] {
                removeChildByTag(kCharlieBadgeTag);
                takeAwayCards(e.hand);
                if (focusedHand == e.hand) focusedHand = -1;
            });
            wait(kCharlieSpacing);
            break;
        case EventKind::holeCardTurned:
            wait(kPeekWait);
            step([this] { moveHoleCard(-0.2f, 0.05f); });
            wait(kPeekHold);
            step([this] {
                flipHoleCard();
                moveHoleCard(0.2f, -0.05f);
            });
            wait(kPeekHold);
            if (next && next->kind != EventKind::card) wait(kSettleSpacing);
            break;
        case EventKind::handSettled:
            if (!settlementShown) {
                settlementShown = true;
                step([this] {
                    for (int i = 0; i <= bj::kDealer; ++i)
                        if (!shownCards[static_cast<size_t>(i)].empty()) updateTotal(i);
                });
            }
            step([this, e] {
                if (e.result == bj::HandResult::lost) {
                    takeAwayLosses(e.hand);
                    return;
                }
                const bj::Settlement* s = round->settlement();
                const int64_t won = s ? s->handWinnings[static_cast<size_t>(e.hand)] : 0;
                showPayout(e.hand, won, s && s->doubleWinnings[static_cast<size_t>(e.hand)] > 0);
            });
            wait(kSettleSpacing);
            break;
        case EventKind::settled:
            step([this] { recordSettlement(); });
            wait(kRoundEndSpacing);
            step([this] { takeAwayAllCardsOnTable(); });
            wait(kRoundEndSpacing);
            break;
        case EventKind::achievement:
            step([e] { plugins::GameService::unlockAchievement(std::string(e.text)); });
            break;
        case EventKind::roundEnded:
            switch (round->end()) {
                case bj::RoundEnd::noBoxToPlay:
                    step([this] { takeAwayCards(bj::kDealer); });
                    wait(kEarlyEndAfterBlackjacks);
                    step([this] { endRound(bj::RoundEnd::noBoxToPlay); });
                    break;
                case bj::RoundEnd::noLiveHand:
                    step([this] {
                        if (focusedHand >= 0) shrinkHand(focusedHand);
                        takeAwayCards(bj::kDealer);
                    });
                    wait(kEarlyEndNoLiveHand);
                    step([this] { endRound(bj::RoundEnd::noLiveHand); });
                    break;
                case bj::RoundEnd::dealerBlackjack:
                    wait(kRoundEndSpacing);
                    step([this] { takeAwayAllCardsOnTable(); });
                    wait(kRoundEndSpacing);
                    step([this] { endRound(bj::RoundEnd::dealerBlackjack); });
                    break;
                default:
                    step([this] { endRound(bj::RoundEnd::settled); });
                    break;
            }
            break;
    }
}

void Blackjack::playbackDone() {
    playingBack = false;
    if (!round || round->phase() == bj::Phase::finished) return;
    enterPhase(table_kit::RoundPhase::deciding);
    if (round->phase() == bj::Phase::insurance) return;  // the prompt is up
    determinePlayButtons();
}

void Blackjack::creditStep(int64_t amount) {
    // Held and credited in one step, saved with the round that now counts it as paid; once the rules
    // have settled the whole round, its returns were held at once and reach the balance at the end.
    if (!roundSettled && amount > 0) {
        heldReturns += amount;
        recordRound(false);
        roundCoins.holdReturns(amount);
        roundCoins.creditRound();
    }
    updateCoinBalance();
}

void Blackjack::showCard(const bj::Event& e) {
    const size_t h = static_cast<size_t>(e.hand);
    if (static_cast<size_t>(e.slot) >= cardSprites[h].size()) return;
    engine::Sprite* card = cardSprites[h][static_cast<size_t>(e.slot)];
    const float w = visibleSize.width, vh = visibleSize.height;
    const engine::Size wb = boxButtons[0]->getContentSize();
    const float wc = card->getContentSize().width;
    shownCards[h].resize(static_cast<size_t>(e.slot));
    shownCards[h].push_back(e.card);
    card->stopAllActions();
    card->setSpriteFrame("lir_gp-card.png");
    card->setVisible(true);
    card->setColor(kWhite);
    card->setPosition(kCardWaitingPoint.x * w, kCardWaitingPoint.y * vh);
    engine::Vec2 fly, rest;
    if (e.hand == bj::kDealer) {
        if (e.slot == 0) {
            fly = {dealerCardX - 0.1f * w, dealerCardY};
            rest = {dealerCardX, dealerCardY - 0.05f * vh};
        } else if (e.slot == 1) {
            fly = {holeCardX - 0.1f * w, dealerCardY};
            rest = {holeCardX, dealerCardY - 0.05f * vh};
        } else {
            const engine::Vec2 p = cardSprites[bj::kDealer][0]->getPosition();
            const float n = static_cast<float>(e.slot);
            fly = {p.x - 0.1f * wb.width + 0.333f * wc * n, p.y + 0.05f * wc};
            rest = {p.x + kCardStep * wc * n, p.y};
        }
    } else {
        const engine::Vec2 p = cardPositions[h];
        const float n = static_cast<float>(e.slot);
        fly = {p.x - 0.1f * wb.width + 0.333f * wc * n, p.y + 0.05f * wb.height};
        rest = {p.x + kCardStep * wc * n, p.y};
    }
    const bool faceDown = e.hand == bj::kDealer && e.slot == 1;
    const std::string image = e.card.image;
    table_kit::playDealCardSound();
    card->runAction(engine::sequence(engine::moveTo(kCardFlight, fly),
                                     engine::callFunc([this, card, image, faceDown, h] {
                                         if (isLeaving()) return;
                                         if (!faceDown) card->setSpriteFrame(image);
                                         totalBackgrounds[h]->setVisible(true);
                                         updateTotal(static_cast<int>(h));
                                     }),
                                     engine::moveTo(kCardSettle, rest)));
}

void Blackjack::updateTotal(int hand) {
    const auto& cards = shownCards[static_cast<size_t>(hand)];
    engine::Label* label = totalLabels[static_cast<size_t>(hand)];
    if (!label) return;
    if (hand == bj::kDealer) {
        // The hole card counts only once it shows.
        const bool holeShown = cardSprites[bj::kDealer][1]->getFrameName() != "lir_gp-card.png";
        std::vector<PlayingCard> seen(cards.begin(), cards.end());
        if (!holeShown && seen.size() > 1) seen.erase(seen.begin() + 1);
        const bool blackjack = holeShown && bj::isBlackjack(seen, false);
        label->setString(blackjack ? "BJ" : bj::totalLabel(seen, true));
        return;
    }
    label->setString(bj::totalLabel(cards, false));
}

void Blackjack::flipHoleCard() {
    engine::Sprite* hole = cardSprites[bj::kDealer][1];
    if (shownCards[bj::kDealer].size() > 1) hole->setSpriteFrame(shownCards[bj::kDealer][1].image);
    table_kit::playFlipCardSound();
    updateTotal(bj::kDealer);
}

void Blackjack::moveHoleCard(float dx, float dy) {
    engine::Sprite* hole = cardSprites[bj::kDealer][1];
    const engine::Size s = hole->getContentSize();
    const engine::Vec2 p = hole->getPosition();
    hole->runAction(engine::moveTo(kCardLift, {p.x + dx * s.width, p.y + dy * s.height}));
}

float Blackjack::focusScale() const {
    return gameManager->getWideBanner() ? kFocusCardScaleTablet : kFocusCardScalePhone;
}

void Blackjack::growHand(int hand) {
    focusedHand = hand;
    table_kit::disableAllChips(chipButtons);
    const int box = bj::boxOf(hand);
    for (int j = 0; j < bj::kHandsPerBox; ++j) {
        const int z = bj::handIndex(box, j) == hand ? kCurrentHandCardsZ : 0;
        for (engine::Sprite* card : cardSprites[static_cast<size_t>(bj::handIndex(box, j))])
            card->setLocalZOrder(z);
    }
    for (engine::Sprite* card : cardSprites[static_cast<size_t>(hand)]) {
        card->setColor(kWhite);
        card->runAction(engine::scaleTo(kFocusGrow, focusScale()));
    }
}

void Blackjack::shrinkHand(int hand) {
    for (engine::Sprite* card : cardSprites[static_cast<size_t>(hand)]) {
        card->setColor(kPlayedCardTint);
        card->runAction(engine::scaleTo(kFocusShrink, kPlayedCardScale));
    }
}

void Blackjack::showSplit(int hand, int opened) {
    const int box = bj::boxOf(hand);
    if (bj::handInBox(hand) == 0 && round->splitCount(box) >= 1 &&
        shownCards[static_cast<size_t>(opened)].empty()) {
        const engine::Vec2 b = boxButtons[static_cast<size_t>(box)]->getPosition();
        const engine::Size s = boxButtons[0]->getContentSize();
        cardPositions[static_cast<size_t>(hand)] =
            onScreen({b.x + kSplitFirstHandOffset.x * s.width, b.y + kSplitFirstHandOffset.y * s.height});
    }
    auto& from = shownCards[static_cast<size_t>(hand)];
    if (from.size() < 2) return;
    const PlayingCard moved = from[1];
    from.resize(1);
    shownCards[static_cast<size_t>(opened)] = {moved};
    engine::Sprite* second = cardSprites[static_cast<size_t>(hand)][1];
    engine::Sprite* first = cardSprites[static_cast<size_t>(hand)][0];
    // The moved card travels on the opened hand's own first sprite: the hand's second sprite takes
    // the hand's next card at once (after aces with no wait), and a card shown there stops its actions.
    engine::Sprite* target = cardSprites[static_cast<size_t>(opened)][0];
    target->stopAllActions();
    target->setSpriteFrame(moved.image);
    target->setPosition(second->getPosition());
    target->setScale(second->getScale());
    target->setColor(second->getColor());
    target->setVisible(true);
    second->stopAllActions();
    second->setVisible(false);
    second->setPosition(kCardWaitingPoint.x * visibleSize.width, kCardWaitingPoint.y * visibleSize.height);
    first->runAction(engine::moveTo(kSplitCardMove, cardPositions[static_cast<size_t>(hand)]));
    updateTotal(hand);
    target->runAction(
        engine::sequence(engine::moveTo(kSplitCardMove, cardPositions[static_cast<size_t>(opened)]),
                         engine::delayTime(0.2), engine::callFunc([this, hand, opened, target] {
                             if (isLeaving()) return;
                             target->setScale(1.f);
                             target->setColor(kWhite);
                             if (bj::handInBox(hand) < 2) shrinkHand(opened);
                             totalBackgrounds[static_cast<size_t>(opened)]->setVisible(true);
                             updateTotal(opened);
                             updateTotal(hand);
                         })));
}

void Blackjack::takeAwayCards(int hand) {
    totalBackgrounds[static_cast<size_t>(hand)]->setVisible(false);
    const engine::Vec2 to{kCardTakeAwayPoint.x * visibleSize.width,
                          kCardTakeAwayPoint.y * visibleSize.height};
    for (engine::Sprite* card : cardSprites[static_cast<size_t>(hand)])
        if (card->isVisible()) card->runAction(engine::moveTo(kChipMove, to));
}

void Blackjack::takeAwayAllCardsOnTable() {
    for (int i = 0; i < bj::kAllHands; ++i)
        if (!shownCards[static_cast<size_t>(i)].empty()) takeAwayCards(i);
}

float Blackjack::chipHeight() const { return table_kit::chipButtonHeight(chipButtons); }

engine::Vec2 Blackjack::dealerPoint(int box) const {
    engine::Vec2 p = kDealerPoints[static_cast<size_t>(box)];
    p.x = box == 1 ? kMiddleDealerPointX * boxButtons[1]->getContentSize().width : p.x * visibleSize.width;
    return {p.x, p.y * visibleSize.height};
}

void Blackjack::showPayout(int hand, int64_t winnings, bool doubled) {
    const int box = bj::boxOf(hand), j = bj::handInBox(hand);
    engine::MenuItem* button = boxButtons[static_cast<size_t>(box)];
    button->setLocalZOrder(12);
    const float h = chipHeight(), vh = visibleSize.height;
    const engine::Vec2 p = betPositions[static_cast<size_t>(hand)];
    const float x = whole(p.x - 0.1f * button->getContentSize().width);
    const float top =
        whole(whole(p.y) + kStackStep * h * static_cast<float>(betStacks[static_cast<size_t>(hand)].count()));
    table_kit::StackStyle style = constants.payoutStack;
    style.tagBase = payoutStackTag(box, j);
    const table_kit::PayoutLayout drop{x,   whole(1.1f * vh), kStackStep * h, x,
                                       top, kStackStep * h,   kPayoutDrop};
    payoutStacks[static_cast<size_t>(hand)].buildPayout(button, winnings, style, drop);
    if (doubled) {
        table_kit::StackStyle dstyle = style;
        dstyle.tagBase = doublePayoutStackTag(box, j);
        dstyle.zBase = 331;
        table_kit::PayoutLayout d = drop;
        d.dropBaseY = whole(top - kDoubleDrop * h);
        doublePayoutStacks[static_cast<size_t>(hand)].buildPayout(button, winnings, dstyle, d);
    }
    if (winnings > 0) {
        const int64_t shown = doubled ? 2 * winnings : winnings;
        engine::Label* label = betLabels[static_cast<size_t>(hand)];
        runAction(engine::sequence(
            engine::delayTime(kPayoutLabelDelay), engine::callFunc([this, label, shown] {
                if (isLeaving()) return;
                table_kit::popLabel(label, table_kit::dollarText(shown), constants.winLabelPop);
                table_kit::playWinningChipsSound();
            })));
    }
    runAction(engine::sequence(engine::delayTime(kPayoutCollect), engine::callFunc([this, hand] {
                                   if (!isLeaving()) takeAwayWinnings(hand);
                               })));
}

void Blackjack::takeAwayWinnings(int hand) {
    const int box = bj::boxOf(hand);
    const float h = chipHeight();
    const float x = kPlayerExitX[static_cast<size_t>(box)] * visibleSize.width;
    const float base = whole(kPlayerExitY * visibleSize.height);
    const float b = static_cast<float>(betStacks[static_cast<size_t>(hand)].count());
    payoutStacks[static_cast<size_t>(hand)].slideTo(x, base + kStackStep * h * b, kStackStep * h, kChipMove);
    betStacks[static_cast<size_t>(hand)].slideTo(x, base, kStackStep * h, kChipMove);
    if (bj::handInBox(hand) == 0)
        insuranceStacks[static_cast<size_t>(box)].slideTo(x, base, kStackStep * h, kChipMove);
    doublePayoutStacks[static_cast<size_t>(hand)].slideTo(x, base, kStackStep * h, kChipMove);
    doubleStacks[static_cast<size_t>(hand)].slideTo(x, base, kStackStep * h, kChipMove);
}

void Blackjack::takeAwayLosses(int hand) {
    const int box = bj::boxOf(hand);
    engine::Vec2 point = dealerPoint(box);
    if (hand == bj::handIndex(0, 3)) point.y = 1.0f * visibleSize.height;
    betStacks[static_cast<size_t>(hand)].slideAllTo(point, kChipMove);
    doubleStacks[static_cast<size_t>(hand)].slideAllTo(dealerPoint(box), kChipMove);
}

void Blackjack::showSidePayout(int box, int side, int64_t winnings) {
    const int s = 3 * box + side;
    engine::MenuItem* button = sideButtons[static_cast<size_t>(s)];
    button->setLocalZOrder(12);
    const engine::Size size = button->getContentSize();
    const float h = chipHeight();
    table_kit::StackStyle style = constants.payoutStack;
    style.tagBase = sidePayoutStackTag(side);
    const float top = whole(whole(kSideStackBaseY * size.height) +
                            kStackStep * h * static_cast<float>(sideStacks[static_cast<size_t>(s)].count()));
    sidePayoutStacks[static_cast<size_t>(s)].buildPayout(
        button, winnings, style,
        {0.3f * size.width, whole(1.1f * visibleSize.height), kStackStep * h, 0.2f * size.width, top,
         kStackStep * h, kPayoutDrop});
    engine::Label* label = sideBetLabels[static_cast<size_t>(s)];
    runAction(engine::sequence(
        engine::delayTime(kPayoutLabelDelay), engine::callFunc([this, label, winnings] {
            if (isLeaving()) return;
            table_kit::popLabel(label, table_kit::dollarText(winnings), constants.winLabelPop);
            table_kit::playWinningChipsSound();
        }),
        engine::delayTime(kPayoutCollect - kPayoutLabelDelay), engine::callFunc([this, s] {
            if (isLeaving()) return;
            const float x = -0.7f * visibleSize.width, base = whole(-0.7f * visibleSize.height),
                        step = kStackStep * chipHeight();
            const float b = static_cast<float>(sideStacks[static_cast<size_t>(s)].count());
            sidePayoutStacks[static_cast<size_t>(s)].slideTo(x, base + step * b, step, kChipMove);
            sideStacks[static_cast<size_t>(s)].slideTo(x, base, step, kChipMove);
        })));
}

void Blackjack::takeAwaySideLosses(int box, int side) {
    engine::Vec2 point = dealerPoint(box);
    point.y = 0.8f * visibleSize.height;
    sideStacks[static_cast<size_t>(3 * box + side)].slideAllTo(point, kChipMove);
}

void Blackjack::takeAwayInsurance(int box) {
    insuranceStacks[static_cast<size_t>(box)].slideAllTo(dealerPoint(box), kChipMove);
}

// ====================================================================== insurance and decisions

void Blackjack::showInsurancePrompt(int box, bool shortcuts) {
    const int64_t balance = gameManager->getNumberOfCoins();
    insuranceBanner->setVisible(true);
    insuranceBanner->runAction(engine::scaleTo(0.4, 1.f, 0.9f));
    if (focusedHand >= 0) shrinkHand(focusedHand);
    growHand(bj::handIndex(box, 0));
    offer(insuranceNoButton, true);
    offer(insuranceYesButton, balance > round->insuranceCost(bj::InsuranceAnswer::yes));
    offer(insuranceNoToAllButton, shortcuts);
    offer(insuranceYesToAllButton,
          shortcuts && balance > round->insuranceCost(bj::InsuranceAnswer::yesToAll));
}

void Blackjack::hideInsurance() {
    hideInsuranceButtons();
    if (focusedHand >= 0) shrinkHand(focusedHand);
    focusedHand = -1;
    insuranceBanner->runAction(engine::sequence(engine::scaleTo(0.3, 0.01f), engine::hide()));
}

void Blackjack::insuranceButtonTouched(engine::MenuItem* item) {
    if (!item || !round || playingBack || round->phase() != bj::Phase::insurance) return;
    const auto answer = moveForTag<bj::InsuranceAnswer>(kInsuranceAnswers, item->getTag());
    if (!answer) return;
    const int64_t cost = round->insuranceCost(*answer);
    // YES needs more than its stake: the balance cannot be emptied by insurance.
    if (cost > 0 && gameManager->getNumberOfCoins() <= cost) return;
    applyMove(cost, [&] { return round->answerInsurance(*answer); });
}

bool Blackjack::applyMove(int64_t cost, const std::function<bool()>& move) {
    if (cost > 0 && !roundCoins.takeRoundStake(cost)) return false;
    if (!move()) {
        if (cost > 0) roundCoins.returnRoundStake(cost);
        return false;
    }
    hideInsuranceButtons();
    disablePlayButtons();
    updateCoinBalance();
    afterRulesMoved();
    return true;
}

void Blackjack::hideInsuranceButtons() {
    for (engine::MenuItem* b :
         {insuranceYesButton, insuranceNoButton, insuranceYesToAllButton, insuranceNoToAllButton})
        offer(b, false);
}

void Blackjack::determinePlayButtons() {
    if (!round || playingBack) return;
    const bj::Offers offers = round->offers(gameManager->getNumberOfCoins());
    offer(hitButton, offers.hit);
    offer(standButton, offers.stand);
    offer(doubleButton, offers.doubleDown);
    offer(splitButton, offers.split);
    if (offers.hit) showSneakPeak();
}

void Blackjack::disablePlayButtons() {
    for (engine::MenuItem* b : {hitButton, standButton, doubleButton, splitButton}) offer(b, false);
}

void Blackjack::menuPlayButtonTouched(engine::MenuItem* item) {
    if (!item || !round || playingBack || round->phase() != bj::Phase::playing) return;
    const auto decision = moveForTag<bj::Decision>(kDecisions, item->getTag());
    if (!decision) return;
    applyMove(round->decisionCost(*decision), [&] { return round->decide(*decision); });
}

// ====================================================================== the end of a round

void Blackjack::recordSettlement() {
    const bj::Settlement* s = round->settlement();
    if (!s) return;
    if (!averageBetRecorded) {
        gameManager->setAverageBetPerHand(s->averageBet);
        averageBetRecorded = true;
    }
    // Only a round settled against the dealer's hand can bring the tenth-game award.
    constants.extras.tenthGameAward = true;
    finishRound();
    constants.extras.tenthGameAward = false;
    beginClearing();
}

void Blackjack::endRound(bj::RoundEnd end) {
    if (end != bj::RoundEnd::settled) {
        finishRound();
        beginClearing();
    }
    newRound(end == bj::RoundEnd::settled || end == bj::RoundEnd::dealerBlackjack);
}

void Blackjack::newRound(bool report) {
    // The round's playback ends here, with the reset.
    playingBack = false;
    shoeInRound = false;
    if (report) plugins::GameService::submitScore("coin_balance", gameManager->getNumberOfCoins());
    panelTabButtons[2]->setEnabled(true);
    panelTabButtons[2]->setColor(kWhite);
    // The round's box and side stakes are the next REBET, however it ended.
    rebets = round->bets();
    bets = {};
    // Betting reopens with no spot chosen: no chip is live until a spot is tapped.
    selectedSpot = kNoSpot;
    for (auto* stacks : {&betStacks, &doubleStacks, &payoutStacks, &doublePayoutStacks})
        for (auto& s : *stacks) s.clear();
    for (auto& s : insuranceStacks) s.clear();
    for (auto& s : sideStacks) s.clear();
    for (auto& s : sidePayoutStacks) s.clear();
    for (int k = 0; k < bj::kBoxes; ++k) removeChildByTag(blackjackBadgeTag(k));
    removeChildByTag(kCharlieBadgeTag);
    const engine::Vec2 waiting{kCardWaitingPoint.x * visibleSize.width,
                               kCardWaitingPoint.y * visibleSize.height};
    for (int i = 0; i < bj::kAllHands; ++i) {
        for (engine::Sprite* card : cardSprites[static_cast<size_t>(i)]) {
            card->stopAllActions();
            card->setPosition(waiting);
            card->setScale(kRestingCardScale);
            card->setColor(kWhite);
            card->setVisible(false);
            card->setSpriteFrame("lir_gp-card.png");
            card->setLocalZOrder(0);
        }
        totalBackgrounds[static_cast<size_t>(i)]->setVisible(false);
        shownCards[static_cast<size_t>(i)].clear();
    }
    layoutHands();
    focusedHand = -1;
    shoe = round->shoe();
    endClearing();
    // No bet is dealt now, so the player may leave, the shuffle banner included.
    setLeaveButtonsEnabled(true);
    if (shoe.needsShuffle()) {
        shoe.refill();
        displayShuffle();
        return;
    }
    openBetting();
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
            shuffling = false;
            openBetting();
        })));
}

// ====================================================================== panels and the sneak peek

void Blackjack::topMenuButtonTouched(engine::MenuItem* item) {
    if (!item) return;
    const int tab = item->getTag() - 1;
    if (tab < 0 || tab > 2) return;
    if (tab == 2) populateOddsScreen();
    const float w = visibleSize.width, h = visibleSize.height;
    for (int p = 0; p < 3; ++p) {
        if (p == tab || !panelShown[static_cast<size_t>(p)]) continue;
        panelShown[static_cast<size_t>(p)] = false;
        panels[static_cast<size_t>(p)]->stopAllActions();
        panels[static_cast<size_t>(p)]->setPosition(kPanelUp.x * w, kPanelUp.y * h);
    }
    bool& shown = panelShown[static_cast<size_t>(tab)];
    shown = !shown;
    const engine::Vec2 to = shown ? kPanelDown : kPanelUp;
    panels[static_cast<size_t>(tab)]->runAction(engine::moveTo(kPanelSlide, {to.x * w, to.y * h}));
}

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
    for (int c = 0; c < kOddsColumns; ++c) {
        const int n = columns[static_cast<size_t>(c)];
        // An empty shoe (every card drawn) shows empty bars rather than dividing by zero.
        const float scale = total > 0 ? static_cast<float>(n) / static_cast<float>(total) * 3.f : 0.f;
        engine::Sprite* bar = oddsBars[static_cast<size_t>(c)];
        bar->setScaleY(scale);
        engine::Label* label = oddsCountLabels[static_cast<size_t>(c)];
        label->setString(std::to_string(n));
        label->setPosition(static_cast<float>(c + 3) / 15.f * ps.width,
                           bar->getContentSize().height * scale + 0.23f * ps.height);
    }
}

void Blackjack::showSneakPeak() {
    sneakPeekButton->stopAllActions();
    sneakPeekButton->setVisible(true);
    sneakPeekButton->setEnabled(true);
    sneakPeekButton->runAction(engine::fadeIn(0.3));
}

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
    sneakPeekButton->setEnabled(false);
    sneakPeekButton->runAction(engine::fadeOut(0.2));
    const float w = visibleSize.width, h = visibleSize.height;
    sneakPeekCard->stopAllActions();
    sneakPeekCard->setPosition(kSneakPeekCardStart.x * w, kSneakPeekCardStart.y * h);
    sneakPeekCard->runAction(engine::sequence(
        engine::easeBounceIn(engine::moveTo(1.0, {kSneakPeekCardShown.x * w, kSneakPeekCardShown.y * h})),
        engine::delayTime(1.0),
        engine::easeOut(engine::moveTo(1.0, {kSneakPeekCardGone.x * w, kSneakPeekCardGone.y * h}), 2.f)));
}
