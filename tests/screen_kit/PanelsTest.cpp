/*
 * Drives the table's side panels through the functions their buttons call: the sound toggle, the
 * pay table that slides in from above, and the instructions that turn a page and then close. The
 * caller keeps the state between taps, a flag for the pay table and a page number for the
 * instructions, and passes it in by reference. The last tests check that text shrinks to fit its
 * box.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "KitFixture.h"
#include "screen_kit/PanelText.h"
#include "screen_kit/Panels.h"

namespace {

class PanelsTest : public kit_test::KitFixture {
  protected:
    // Counts recorded plays of one file. The fixture clears the record and turns recording on
    // before each test, so counts start from zero.
    size_t played(const std::string& file) const {
        const auto& p = engine::Audio::instance().played();
        return static_cast<size_t>(
            std::count_if(p.begin(), p.end(), [&](const auto& e) { return e.file == file; }));
    }
};

TEST_F(PanelsTest, onlyTurningTheSoundOnPlaysTheTapSound) {
    gm->setSoundEffectsOn(true);
    engine::Sprite* mark = engine::Sprite::createEmpty();
    layer->addChild(mark);
    // The mark shows that sound is off, so it starts hidden to agree with the setting above.
    mark->setVisible(false);
    // Turning the sound off plays nothing; the tap is heard only once the setting is on again, so
    // two taps give one sound.
    screen_kit::toggleSound(mark);
    EXPECT_FALSE(gm->getSoundEffectsOn());
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(played("sound/MenuSound1.wav"), 0u);
    screen_kit::toggleSound(mark);
    EXPECT_TRUE(gm->getSoundEffectsOn());
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(played("sound/MenuSound1.wav"), 1u);
}

TEST_F(PanelsTest, thePayTablePanelLowersAndRisesOnTheButtonAndOnItself) {
    bool showing = false;
    const auto panel = screen_kit::buildPayoutsPanel(layer, kit_test::kVisible, {"lir-payout.png", 115, 7},
                                                     nullptr, nullptr);
    ASSERT_NE(panel.showPayoutsButton, nullptr);
    EXPECT_EQ(panel.payoutsMenu->getLocalZOrder(), 115);
    EXPECT_EQ(panel.showPayoutsButton->getPosition(), engine::Vec2(0.7f * 1024.f, 768.f));
    // The picture is a file that this test bed does not have: the panel is simply missing.
    EXPECT_EQ(panel.payoutsPanel, nullptr);

    // An empty sprite takes the place of the picture. It starts at y 1152, which is one screen
    // height of 768 above the centre at 384.
    engine::Sprite* picture = engine::Sprite::createEmpty();
    auto* item = engine::SpriteMenuItem::create(picture, nullptr, nullptr);
    item->setPosition(512.f, 1152.f);
    panel.payoutsMenu->addItem(item);
    // The toggle flips the flag at once, while the item needs time to slide; 0.55 s is enough for
    // it to arrive.
    screen_kit::togglePayouts(item, kit_test::kVisible, showing);
    EXPECT_TRUE(showing);
    run(0.55);
    EXPECT_EQ(item->getPosition(), engine::Vec2(512.f, 384.f));
    // The same call with the flag now true sends the item back to where it began, so the panel can
    // be opened again.
    screen_kit::togglePayouts(item, kit_test::kVisible, showing);
    EXPECT_FALSE(showing);
    run(0.55);
    EXPECT_EQ(item->getPosition(), engine::Vec2(512.f, 1152.f));
    // Opening and closing each play the tap sound once.
    EXPECT_EQ(played("sound/MenuSound1.wav"), 2u);
}

TEST_F(PanelsTest, theInstructionsTurnOnePageThenShrinkAway) {
    const auto pull = screen_kit::buildPullOut(
        layer, kit_test::kVisible, {"lir_gp-pullout.png", {0.5f, 0.5f}, 1.f, 115}, "page one", nullptr);
    ASSERT_NE(pull.panel, nullptr);
    ASSERT_NE(pull.label, nullptr);
    EXPECT_EQ(pull.menu->getLocalZOrder(), 115);
    EXPECT_EQ(pull.label->getString(), "page one");
    EXPECT_EQ(pull.label->getColor(), (engine::Color3B{238, 201, 0}));
    // Page 0 is the text the panel was built with. The first turn writes the second page and
    // returns false; the second turn returns true and closes the panel.
    int page = 0;
    EXPECT_FALSE(screen_kit::turnInstructionsPage(page, pull.panel, pull.label, "page two"));
    EXPECT_EQ(pull.label->getString(), "page two");
    EXPECT_TRUE(screen_kit::turnInstructionsPage(page, pull.panel, pull.label, "page two"));
    // The panel is hidden only at the end of its shrinking, which stops at 0.01 and not at zero.
    run(0.35);
    EXPECT_FALSE(pull.panel->isVisible());
    EXPECT_NEAR(pull.panel->getScale(), 0.01f, 1e-4);
}

TEST_F(PanelsTest, eachInstructionsPageShrinksItsTextUntilItFitsThePanelsTextBox) {
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    const auto pull = screen_kit::buildPullOut(
        layer, kit_test::kVisible, {"lir_gp-pullout.png", {0.5f, 0.5f}, 1.f, 115}, "short", nullptr);
    ASSERT_NE(pull.label, nullptr);
    // Box and font size are read before the page turns, since the turn changes the size. The
    // panel's frame is 40 high, so the full size is 0.06 * 40 = 2.4.
    const engine::Size box = pull.label->getDimensions();
    const float fullSize = pull.label->getFontSize();
    EXPECT_FLOAT_EQ(fullSize, 0.06f * pull.panel->getContentSize().height)
        << "a text that fits keeps its size";
    int page = 0;
    // The long text arrives with the page turn and not when the panel is built, so the fitting has
    // to run for each page.
    screen_kit::turnInstructionsPage(page, pull.panel, pull.label, words + "\n\n" + words);
    const engine::Size text = pull.label->getTextExtent();
    EXPECT_LT(pull.label->getFontSize(), fullSize);
    EXPECT_LE(text.height, box.height);
    EXPECT_LE(text.width, box.width);
}

// The texts written on the video offer's panel and the free-coins button keep to their box however
// long their language writes them.
TEST_F(PanelsTest, aPanelTextShrinksUntilItFitsItsBox) {
    // Forty words are far too much for a 200 x 60 box at size 20, so the label has to shrink to
    // pass.
    std::string words;
    for (int i = 0; i < 40; ++i) words += "Wort ";
    const engine::Size box{200, 60};
    engine::Label* label =
        screen_kit::addPanelText(layer, words, "fonts/arial.ttf", 20.f, box, {100, 100}, 5);
    ASSERT_NE(label, nullptr);
    // The size must really have dropped; without this, a text that was short enough would pass the
    // two checks below.
    EXPECT_LT(label->getFontSize(), 20.f);
    EXPECT_LE(label->getTextExtent().height, box.height);
    EXPECT_LE(label->getTextExtent().width, box.width);
}

}  // namespace
