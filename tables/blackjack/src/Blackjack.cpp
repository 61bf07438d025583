// The Blackjack table's build: the felt, the cards and their boxes, the totals and labels.
#include "blackjack/Blackjack.h"

#include <algorithm>
#include <climits>

#include "BlackjackScreenParts.h"

using namespace bj::layout;
using bj::screen::text;
using screen_kit::frameSprite;

// Builds the table's nodes once and leaves betting closed. The order matters: loadMenuBettingAreas
// fills boxButtons, which the side spots, layoutHands and loadLabels read for positions, sizes and
// parents, and loadCards makes the total backgrounds on which loadLabels puts the totals. Hands
// are addressed throughout by the table-wide index from bj::handIndex, so cardSprites,
// totalBackgrounds, cardPositions and betPositions line up entry for entry. Card positions are
// kept in table coordinates, bet positions in the coordinates of their box.
void Blackjack::loadTable() {
    // The shoe's stream is drawn from the engine's source once per visit, so a seeded run deals the same.
    const auto high = static_cast<uint64_t>(engine::Random::intRange(0, INT_MAX));
    // A second named draw fixes which value comes first; two calls inside one expression could run
    // in either order and break a seeded run. Each gives 31 bits, so the stream starts from a
    // 62-bit value.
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
    // An empty sprite stands in when the image fails to load, so the calls below still have a node
    // to work on.
    if (!shuffleSprite) shuffleSprite = engine::Sprite::createEmpty();
    shuffleSprite->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    shuffleSprite->setScale(0.01f);
    shuffleSprite->setVisible(false);
    addChild(shuffleSprite, kShuffleBannerZ, kShuffleBannerTag);
    // Runs last because it walks boxButtons and sideButtons; the spots stay disabled until
    // openBetting.
    disableAllBettingAreas();
}

void Blackjack::loadCards() {
    const engine::Vec2 waiting{kCardWaitingPoint.x * visibleSize.width,
                               kCardWaitingPoint.y * visibleSize.height};
    // One node at the origin holds the card sprites, so their tags (hand id + slot) stay apart from
    // the tags of the menus.
    cardsNode = engine::Node::create();
    addChild(cardsNode, kCardsZ, kCardsNodeTag);
    for (int i = 0; i < bj::kAllHands; ++i) {
        // All cards are created up front and hidden. Hand ids lie 1000 apart, so adding the slot
        // cannot run into the next hand: the dealer's twelve cards take tags 40000 to 40011.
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
        // With the anchor at the top centre, this puts the background's right edge on the card's
        // left edge and their tops level. A background 40 wide is centred at -20 and spans -40 to
        // 0.
        background->setPosition(-0.5f * background->getContentSize().width, first->getContentSize().height);
        background->setVisible(false);
        first->addChild(background, 1001, kTotalBackgroundTag);
        totalBackgrounds[static_cast<size_t>(i)] = background;
    }
    // Has to follow the loop, since onScreen measures the first card and the first total
    // background.
    layoutHands();
}

// Works out where each hand's first card and bet stack go. One box's unscaled size serves for all
// three, as they share one frame.
void Blackjack::layoutHands() {
    const engine::Size b = boxButtons[0]->getContentSize();
    for (int k = 0; k < bj::kBoxes; ++k) {
        const engine::Vec2 box = boxButtons[static_cast<size_t>(k)]->getPosition();
        for (int j = 0; j < bj::kHandsPerBox; ++j) {
            const engine::Vec2 o = kHandCardOffsets[static_cast<size_t>(j)];
            cardPositions[static_cast<size_t>(bj::handIndex(k, j))] =
                onScreen({box.x + o.x * b.width, box.y + o.y * b.height});
            const engine::Vec2 s = kBetStackPositions[static_cast<size_t>(j)];
            // No box position is added here, unlike above, because the stacks are built as
            // children of the box.
            betPositions[static_cast<size_t>(bj::handIndex(k, j))] = {s.x * b.width, s.y * b.height};
        }
    }
}

// Clamps at the left and bottom edges only. With a card 100 wide, a focus scale of 1.2 and a
// background 40 wide, the limit is 60 + 40 = 100, so an x of 80 becomes 100.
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
        engine::Label* label = screen_kit::fontLabel("$5", kLabelFont * h);
        label->setColor(screen_kit::kBlack);
        label->setPosition(p.x * s.width, p.y * s.height);
        label->setVisible(false);
        // The tag carries the table-wide hand index, so box 1 holds offsets 4 to 7. Side labels
        // further down share one tag, which works because each has its own parent.
        box->addChild(label, kLabelZ, kBetLabelTag + i);
        betLabels[static_cast<size_t>(i)] = label;
    }
    for (size_t s = 0; s < sideButtons.size(); ++s) {
        const engine::Size size = sideButtons[s]->getContentSize();
        engine::Label* label = screen_kit::fontLabel("$5", kLabelFont * h);
        label->setColor(screen_kit::kBlack);
        label->setPosition(kSideLabelPosition.x * size.width, kSideLabelPosition.y * size.height);
        label->setVisible(false);
        sideButtons[s]->addChild(label, kLabelZ, kBetLabelTag);
        sideBetLabels[s] = label;
    }
    for (int i = 0; i < bj::kAllHands; ++i) {
        engine::Sprite* background = totalBackgrounds[static_cast<size_t>(i)];
        engine::Label* label = screen_kit::fontLabel("21", kTotalFont * h);
        label->setColor(kTotalLabelColour);
        const engine::Size s = background->getContentSize();
        label->setPosition(0.5f * s.width, 0.5f * s.height);
        background->addChild(label, kLabelZ, kTotalLabelTag);
        totalLabels[static_cast<size_t>(i)] = label;
    }
}
